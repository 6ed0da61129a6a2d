#pragma once

#include <juce_core/juce_core.h>

// A VST3 module loaded from its bundle the way a host loads it: the platform's
// binary inside the bundle is opened, its entry point called, and it is closed
// again (after its exit point) when this object goes.
class VST3Module
{
public:
    explicit VST3Module (const juce::File& bundle);
    ~VST3Module();

    bool isLoaded() const noexcept { return handle != nullptr; }

    // An exported function of the module, or null.
    void* findSymbol (const char* name) const;

    // The binary a host opens inside the bundle, for this platform.
    static juce::File getBinary (const juce::File& bundle);

private:
    void* handle = nullptr;
    bool entered = false;

    JUCE_DECLARE_NON_COPYABLE (VST3Module)
};
