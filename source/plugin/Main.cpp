#include "AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StringSynthAudioProcessor();
}
