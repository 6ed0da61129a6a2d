#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The seventeen host parameters in host order (the order of creation is the
// host's parameter index).
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
