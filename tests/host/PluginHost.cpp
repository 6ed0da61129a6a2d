/*
 * Drives JUCE's VST3PluginFormat. The constructor scans the bundle once and keeps the first
 * description found, and createInstance builds instances from it, with the reason in lastError
 * when none can be made. The two static functions move the component's chunk in and out of the
 * host's state: binary-wrapped XML whose component child holds the chunk as base64 text.
 */
#include "PluginHost.h"

namespace
{
// How JUCE's VST3 hosting lays out its state of an instance.
const char* const hostStateTag = "VST3PluginState";
const char* const componentStateTag = "IComponent";
} // namespace

PluginHost::PluginHost (const juce::File& bundle)
{
    juce::OwnedArray<juce::PluginDescription> types;
    // Every plug-in type found in the bundle is added to types.
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (!types.isEmpty())
    {
        // Only the first type is kept; any others in the bundle are ignored.
        description = *types.getFirst();
        found = true;
    }
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance (double sampleRate, int blockSize)
{
    // Cleared first so that a failure from an earlier call does not show after a success.
    lastError.clear();

    if (!found)
    {
        lastError = "no plug-in found in the bundle";
        return nullptr;
    }

    return format.createInstanceFromDescription (description, sampleRate, blockSize, lastError);
}

juce::MemoryBlock PluginHost::getComponentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::MemoryBlock chunk;

    // If the state is not binary XML or lacks the component child, the returned chunk is empty.
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(),
                                                                 static_cast<int> (hostState.getSize())))
        if (const auto* component = xml->getChildByName (componentStateTag))
            chunk.fromBase64Encoding (component->getAllSubText());

    return chunk;
}

void PluginHost::setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    // The wrapper holds only the component child, which the instance's setStateInformation
    // unwraps.
    juce::XmlElement hostState (hostStateTag);
    hostState.createNewChildElement (componentStateTag)->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (hostState, block);
    instance.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}
