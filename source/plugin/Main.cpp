#include "AudioProcessor.h"

// The entry point through which the framework's plug-in client creates the instrument.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StringSynthAudioProcessor();
}
