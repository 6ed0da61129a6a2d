#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A headless VST3 host on JUCE's own VST3 hosting: it scans one bundle and
// creates instances of the plug-in in it as a host application does. Use it on
// the message thread (the test's main thread).
class PluginHost
{
public:
    explicit PluginHost (const juce::File& bundle);

    bool hasPlugin() const noexcept { return found; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    // A new instance, set up for the given rate and block size but not yet active:
    // call prepareToPlay before processing. Null (with the reason in getLastError)
    // when the plug-in cannot be created.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0,
                                                               int blockSize = 512);
    const juce::String& getLastError() const noexcept { return lastError; }

    // The plug-in component's own state chunk, as the host stores it inside its
    // state of the instance.
    static juce::MemoryBlock getComponentState (juce::AudioPluginInstance& instance);

    // Hands the given chunk to the plug-in's component (and its controller) as a
    // host does when it loads a project.
    static void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);

private:
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    bool found = false;
    juce::String lastError;
};
