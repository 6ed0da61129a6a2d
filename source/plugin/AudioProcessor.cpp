#include "AudioProcessor.h"

#include <cmath>

#include "FactoryPresets.h"
#include "ParameterIDs.h"
#include "ParameterLayout.h"
#include "StateTree.h"

namespace
{
const juce::Identifier stateType{"state"};
const juce::Identifier uiStateType{"uiState"};

constexpr int numVoices = 20;
constexpr int defaultUiWidth = 400;
constexpr int defaultUiHeight = 200;

// A choice parameter's raw value as its index: nearest integer, halves away from zero.
int choiceIndex (float rawValue)
{
    return static_cast<int> (std::round (rawValue));
}
} // namespace

StringSynthAudioProcessor::StringSynthAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, stateType, createParameterLayout()), synth (synthesisSettings)
{
    applyDefaultState();
    initialiseSynth();
}

StringSynthAudioProcessor::~StringSynthAudioProcessor() = default;

void StringSynthAudioProcessor::applyDefaultState()
{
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
    const auto raw = [this] (const char* id) { return parameters.getRawParameterValue (id)->load(); };
    auto& settings = synthesisSettings;

    settings.pluckPosition = raw (ParameterIDs::pluckPosition);
    settings.pluckWidth = raw (ParameterIDs::pluckWidth);
    settings.attackTimeSeconds =
        static_cast<float> (static_cast<double> (raw (ParameterIDs::attackTime)) * 0.001);
    settings.decayTimeSeconds = raw (ParameterIDs::decayTime);
    settings.dampedDecayTimeSeconds = raw (ParameterIDs::dampedDecayTime);
    settings.minimumAccuracy = raw (ParameterIDs::accuracy);
    settings.pluckAmplitudeVelocitySensitivity = raw (ParameterIDs::pluckAmplitudeVelocitySensitivity);
    settings.pluckPositionVelocitySensitivity = raw (ParameterIDs::pluckPositionVelocitySensitivity);
    settings.accuracyMode = static_cast<AccuracyMode> (choiceIndex (raw (ParameterIDs::accuracyMode)));
    settings.dampingMode = choiceIndex (raw (ParameterIDs::dampingMode));
    settings.exciterType = choiceIndex (raw (ParameterIDs::exciter));
    settings.pickupPosition = SynthesisSettings::Smoothed (raw (ParameterIDs::pickupPosition));
    settings.pickupLFOAmount = SynthesisSettings::Smoothed (raw (ParameterIDs::pickupLFOAmount));
    settings.pickupLFOFrequency = SynthesisSettings::Smoothed (raw (ParameterIDs::pickupLFOFrequency));
    settings.pickupLFOPhase = raw (ParameterIDs::pickupLFOPhase);

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new FDTDStringVoice (synthesisSettings));

    synth.addSound (new FDTDStringSound());
}

const juce::String StringSynthAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void StringSynthAudioProcessor::prepareToPlay (double, int)
{
    keyboardState.reset();
}

void StringSynthAudioProcessor::releaseResources()
{
    keyboardState.reset();
}

void StringSynthAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    buffer.clear();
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

juce::AudioProcessorEditor* StringSynthAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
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
    if (const auto xml = getXmlFromBinary (data, sizeInBytes))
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
