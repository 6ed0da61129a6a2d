#pragma once

#include <juce_core/juce_core.h>

// The Morvenquillet.vst3 bundle that this build made; the test target passes
// its path in MORVENQUILLET_VST3_BUNDLE.
inline juce::File builtBundle()
{
    return juce::File (MORVENQUILLET_VST3_BUNDLE);
}
