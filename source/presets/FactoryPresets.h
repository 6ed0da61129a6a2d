#pragma once

#include <array>

// The state the processor applies when it is built: the parameter tree "state"
// as XML text, 807 bytes, no XML declaration and no line end after the last line.
extern const char* const defaultStateXml;

namespace FactoryPresets
{
struct Preset
{
    const char* name;
    const char* xml; // the parameter tree "state" as XML text
};

constexpr int numPresets = 16;

// The factory presets in the order in which a fresh presets folder numbers them
// (1 to 16). Entry 1, "Bright pluck", is defaultStateXml itself.
//
// The texts are shipped data, kept exactly as released: the element order differs
// between entries, "Talking synth" and "Tin bass" have an "exciter" PARAM without a
// value, and "Double bass" says gain "2.0" (above the parameter's range) and has
// "lownoteprotect" and "pickuplfophase" without values. Applying such a tree gives
// a valueless parameter its default and clamps the gain to 1.
extern const std::array<Preset, numPresets> presets;
} // namespace FactoryPresets
