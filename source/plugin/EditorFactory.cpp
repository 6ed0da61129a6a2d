// The processor's two links to its editor, kept apart so that the rest of the
// processor sees none of the editor's classes.
#include "AudioProcessor.h"
#include "Editor.h"

juce::AudioProcessorEditor* StringSynthAudioProcessor::createEditor()
{
    return new StringSynthAudioProcessorEditor (*this);
}

void StringSynthAudioProcessor::passTrackPropertiesToEditor()
{
    if (auto* editor = dynamic_cast<StringSynthAudioProcessorEditor*> (getActiveEditor()))
        editor->updateTrackProperties();
}
