#include "AudioProcessor.h"

#include <cmath>

#include "FactoryPresets.h"
#include "ParameterLayout.h"
#include "SafeMath.h"
#include "StateTree.h"

namespace
{
const juce::Identifier stateType{"state"};
const juce::Identifier uiStateType{"uiState"};

constexpr int numVoices = 20;
constexpr int defaultUiWidth = 400;
constexpr int defaultUiHeight = 200;

// The output gain runs from 0 to 4 as "gain" runs from 0 to 1.
constexpr float gainRange = 4.0f;

// Room for a block's MIDI in the rewritten buffer: far more than hosts send in a
// block (the VST3 client itself reserves 2048 bytes).
constexpr size_t preparedMidiBytes = 8192;

// What the curve read-outs give before the first note: a flat string.
const std::vector<float> flatCurve (3, 0.0f);

// A choice parameter's raw value as its index: nearest integer, halves away from zero.
int choiceIndex (const std::atomic<float>& rawValue) noexcept
{
    return truncateToInt (std::round (rawValue.load()));
}

float secondsFromMilliseconds (float milliseconds) noexcept
{
    return static_cast<float> (static_cast<double> (milliseconds) * 0.001);
}

// A new target for a smoothed value, ignored when it is within float tolerance of
// the current target (JUCE 7's SmoothedValue compares exactly, so a host that
// sends back the same value rounded differently would restart the ramp).
void setTargetValueUnlessClose (SynthesisSettings::Smoothed& value, float newTarget) noexcept
{
    if (!juce::approximatelyEqual (value.getTargetValue(), newTarget))
        value.setTargetValue (newTarget);
}
} // namespace

StringSynthAudioProcessor::StringSynthAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, stateType, createParameterLayout()), synth (synthesisSettings)
{
    // Makes the weak-reference token now: taking it later is safe from any thread,
    // making it is not.
    juce::WeakReference<StringSynthAudioProcessor>{this};

    applyDefaultState();
    initialiseSynth();
}

StringSynthAudioProcessor::~StringSynthAudioProcessor() = default;

void StringSynthAudioProcessor::applyDefaultState()
{
    // JUCE 7's link between a parameter and its "value" text in the state tree
    // rewrites the text at the parameter's first change report, even one that
    // leaves the value where it was. The default text holds "pickuplfofreq" as
    // 0.9999999403953552, which the parameter's range takes as its default of 1,
    // so that report would replace the text and no saved state would match the
    // default text any more. One report per parameter now, and the values written
    // out, let every later load (this one included) keep such texts as they came.
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());

    parameters.copyState();

    if (const auto xml = juce::XmlDocument::parse (defaultStateXml))
        applyStateTree (parameters, juce::ValueTree::fromXml (*xml));

    if (!parameters.state.getChildWithName (uiStateType).isValid())
    {
        juce::ValueTree uiState{uiStateType};
        uiState.setProperty ("width", defaultUiWidth, nullptr);
        uiState.setProperty ("height", defaultUiHeight, nullptr);
        parameters.state.appendChild (uiState, nullptr);
    }
}

void StringSynthAudioProcessor::initialiseSynth()
{
    readPlainSettings();
    synthesisSettings.pickupPosition = SynthesisSettings::Smoothed (raw.pickupPosition.load());
    synthesisSettings.pickupLFOAmount = SynthesisSettings::Smoothed (raw.pickupLFOAmount.load());
    synthesisSettings.pickupLFOFrequency = SynthesisSettings::Smoothed (raw.pickupLFOFrequency.load());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new FDTDStringVoice (synthesisSettings));

    synth.addSound (new FDTDStringSound());
}

void StringSynthAudioProcessor::readPlainSettings() noexcept
{
    auto& settings = synthesisSettings;

    settings.pluckPosition = raw.pluckPosition.load();
    settings.pluckWidth = raw.pluckWidth.load();
    settings.minimumAccuracy = raw.accuracy.load();
    settings.accuracyMode = static_cast<AccuracyMode> (choiceIndex (raw.accuracyMode));
    settings.dampingMode = choiceIndex (raw.dampingMode);
    settings.exciterType = choiceIndex (raw.exciter);
    settings.attackTimeSeconds = secondsFromMilliseconds (raw.attackTime.load());
    settings.decayTimeSeconds = raw.decayTime.load();
    settings.dampedDecayTimeSeconds = raw.dampedDecayTime.load();
    settings.pluckAmplitudeVelocitySensitivity = raw.pluckAmplitudeVelocitySensitivity.load();
    settings.pluckPositionVelocitySensitivity = raw.pluckPositionVelocitySensitivity.load();
    settings.pickupLFOPhase = raw.pickupLFOPhase.load();
}

void StringSynthAudioProcessor::readBlockSettings() noexcept
{
    readPlainSettings();

    // The pickup position ramps to a new value; the LFO's frequency and amount
    // follow the parameters block by block without smoothing.
    setTargetValueUnlessClose (synthesisSettings.pickupPosition, raw.pickupPosition.load());
    synthesisSettings.pickupLFOAmount = SynthesisSettings::Smoothed (raw.pickupLFOAmount.load());
    synthesisSettings.pickupLFOFrequency = SynthesisSettings::Smoothed (raw.pickupLFOFrequency.load());
}

const juce::String StringSynthAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void StringSynthAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
    synth.maxBlockSize = maximumExpectedSamplesPerBlock;
    // Measures the string model on this machine for the processing budget.
    synth.prepareToPlay();
    lowNoteProtection.prepare (preparedMidiBytes);
    keyboardState.reset();
    reset();
}

void StringSynthAudioProcessor::releaseResources()
{
    keyboardState.reset();
}

void StringSynthAudioProcessor::reset() {}

void StringSynthAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer,
                                              juce::MidiBuffer& midiMessages)
{
    process (buffer, midiMessages);
}

void StringSynthAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer,
                                              juce::MidiBuffer& midiMessages)
{
    process (buffer, midiMessages);
}

template <typename SampleType>
void StringSynthAudioProcessor::process (juce::AudioBuffer<SampleType>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();
    const auto numOutputChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    const auto gain = raw.gain.load();
    readBlockSettings();

    // Input audio stays in the channels that carry it and is mixed with the voices.
    for (auto channel = getTotalNumInputChannels(); channel < numOutputChannels; ++channel)
        buffer.clear (channel, 0, numSamples);

    // An empty block still takes the on-screen keyboard's notes; they are placed at
    // its start, where the synthesiser handles them, rather than before it.
    keyboardState.processNextMidiBuffer (midi, 0, juce::jmax (1, numSamples), true);
    applyLowNoteProtection (midi, choiceIndex (raw.lowNoteProtection), isNonRealtime());

    const auto renderStart = juce::Time::getHighResolutionTicks();
    synth.renderNextBlock (buffer, midi, 0, numSamples);
    const auto renderSeconds =
        juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - renderStart);

    synth.advancePhantomNotes (numSamples);
    synth.reportBlockRenderTime (renderSeconds, numSamples);
    synth.publishDisplay();

    const auto outputGain = static_cast<SampleType> (gain * gainRange);

    for (int channel = 0; channel < numOutputChannels; ++channel)
    {
        buffer.applyGain (channel, 0, numSamples, outputGain);

        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = std::tanh (samples[i]); // tanhf for float samples
    }

    updateCurrentTimeInfoFromHost();
}

void StringSynthAudioProcessor::applyLowNoteProtection (juce::MidiBuffer& midi, int mode,
                                                        bool renderingOffline)
{
    const auto isActive = mode != LowNoteProtection::off && !renderingOffline;
    lowNoteProtection.process (midi, mode, isActive ? synth.getLowestPlayableNote() : 0);
}

void StringSynthAudioProcessor::updateCurrentTimeInfoFromHost()
{
    juce::AudioPlayHead::PositionInfo position;

    if (auto* hostPlayHead = getPlayHead())
        if (const auto hostPosition = hostPlayHead->getPosition())
            position = *hostPosition;

    // The audio thread never waits for this copy: a busy lock drops the block's position.
    const juce::SpinLock::ScopedTryLockType lock (timeInfoLock);

    if (lock.isLocked())
        currentTimeInfo = position;
}

void StringSynthAudioProcessor::updateTrackProperties (const TrackProperties& properties)
{
    {
        const juce::ScopedLock lock (trackPropertiesLock);
        trackProperties = properties;
    }

    // The processor may be gone by the time the message thread gets here.
    juce::MessageManager::callAsync (
        [processor = juce::WeakReference<StringSynthAudioProcessor>{this}]
        {
            if (processor != nullptr)
                processor->passTrackPropertiesToEditor();
        });
}

juce::AudioProcessor::TrackProperties StringSynthAudioProcessor::getTrackProperties() const
{
    const juce::ScopedLock lock (trackPropertiesLock);
    return trackProperties;
}

//==============================================================================
// Read-outs for the editor

std::vector<float> StringSynthAudioProcessor::getLastPlayedStringState()
{
    if (const auto* voice = synth.getLastStartedVoice())
        if (auto state = voice->getStringState(); !state.empty())
            return state;

    return flatCurve;
}

std::vector<float> StringSynthAudioProcessor::getLastPlayedPluckShape()
{
    if (const auto* voice = synth.getLastStartedVoice())
        if (auto shape = voice->getPluckShape(); !shape.empty())
            return shape;

    return flatCurve;
}

float StringSynthAudioProcessor::getLastPlayedNoteAccuracy()
{
    const auto* voice = synth.getLastStartedVoice();
    return voice != nullptr ? voice->getReadout().noteAccuracy : 0.0f;
}

float StringSynthAudioProcessor::getLastPlayedPickupPosition()
{
    if (const auto* voice = synth.getLastStartedVoice())
        if (const auto readout = voice->getReadout(); readout.isActive())
            return readout.pickupPosition;

    return raw.pickupPosition.load();
}

float StringSynthAudioProcessor::getLastPlayedAmplitude()
{
    if (const auto* voice = synth.getLastStartedVoice())
        if (const auto readout = voice->getReadout(); readout.isActive() && readout.peakAmplitude > 0.0f)
            return readout.amplitude / readout.peakAmplitude;

    return 0.0f;
}

int StringSynthAudioProcessor::getLastPlayedNote()
{
    const auto* voice = synth.getLastStartedVoice();
    return voice != nullptr ? voice->getReadout().note : -1;
}

double StringSynthAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool StringSynthAudioProcessor::acceptsMidi() const
{
    return true;
}

bool StringSynthAudioProcessor::producesMidi() const
{
    return false;
}

bool StringSynthAudioProcessor::hasEditor() const
{
    return true;
}

int StringSynthAudioProcessor::getNumPrograms()
{
    return 0;
}

int StringSynthAudioProcessor::getCurrentProgram()
{
    return 0;
}

void StringSynthAudioProcessor::setCurrentProgram (int) {}

const juce::String StringSynthAudioProcessor::getProgramName (int)
{
    return "None";
}

void StringSynthAudioProcessor::changeProgramName (int, const juce::String&) {}

void StringSynthAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void StringSynthAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = readStateChunk (data, sizeInBytes))
        applyStateTree (parameters, juce::ValueTree::fromXml (*xml));
}

bool StringSynthAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto input = layout.getMainInputChannelSet();
    const auto output = layout.getMainOutputChannelSet();

    if (!input.isDisabled() && input != output)
        return false;

    return output.size() <= 2;
}
