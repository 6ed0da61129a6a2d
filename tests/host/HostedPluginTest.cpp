/*
 * Tests the built plug-in as a VST3 host sees it, through the HostedPlugin fixture. The tests
 * cover its description and buses, the seventeen leading parameters checked against a table, the
 * layouts it accepts and its saved state. Each test gets a fresh instance from the suite's one
 * PluginHost. The state tests work on the component's chunk, which PluginHost takes out of or
 * wraps into the host's state, with the expected bytes built by StateChunks. A bad chunk must
 * leave the saved bytes and the parameter values as they were.
 */
#include <gtest/gtest.h>

#include "FactoryPresets.h"
#include "HostedPlugin.h"
#include "StateChunks.h"

namespace
{
// Compared with getNumSteps for every row of the table that has no choices.
constexpr int continuous = 0x7fffffff; // what the host reports for a parameter without steps

struct ExpectedParameter
{
    const char* name;
    // constructedValue is what a new instance holds, which can differ from the default (Gain:
    // default 0.9, but 0.5 on creation).
    float start, end, defaultValue, constructedValue;
    int numSteps;
    juce::StringArray choices;
};

// clang-format off
const ExpectedParameter expectedParameters[] {
    { "Gain",                                 0.0f,   1.0f,    0.9f,  0.5f,         continuous, {} },
    { "Pluck Position",                       0.01f,  0.99f,   0.25f, 0.034785155f, continuous, {} },
    { "Pluck Width",                          0.0f,   0.9f,    0.0f,  0.04f,        continuous, {} },
    { "Pickup Position",                      0.01f,  0.99f,   0.75f, 0.75f,        continuous, {} },
    { "Attack Time",                          0.0f,   5.0f,    0.0f,  0.0f,         continuous, {} },
    { "Decay Time",                           0.1f,   60.0f,   5.0f,  5.0f,         continuous, {} },
    { "Damped Decay Time",                    0.005f, 1.0f,    0.5f,  0.5f,         continuous, {} },
    { "Model Accuracy",                       0.01f,  1.0f,    1.0f,  1.0f,         continuous, {} },
    { "Pickup LFO Amount",                    0.0f,   0.99f,   0.0f,  0.0f,         continuous, {} },
    { "Pickup LFO Frequency",                 0.0f,   2000.0f, 1.0f,  1.0f,         continuous, {} },
    { "Pickup LFO Phase",                     0.0f,   2.0f,    0.0f,  0.0f,         continuous, {} },
    { "Pluck Amplitude Velocity Sensitivity", 0.0f,   1.0f,    0.1f,  0.6f,         continuous, {} },
    { "Pluck Position Velocity Sensitivity",  0.0f,   0.5f,    0.1f,  0.03f,        continuous, {} },
    { "Accuracy Mode",       0.0f, 1.0f, 0.0f, 0.0f, 2, { "Pitch dependent", "Pitch independent" } },
    { "Damping Mode",        0.0f, 2.0f, 0.0f, 0.0f, 3, { "Off", "Piano", "On" } },
    { "Exciter",             0.0f, 1.0f, 0.0f, 0.0f, 2, { "Pluck", "Hammer" } },
    { "Low Note Protection", 0.0f, 2.0f, 0.0f, 0.0f, 3, { "Off", "Mute", "Shift up" } },
};
// clang-format on

// The host's normalised value of a plain value: linear, but for the one skewed parameter.
float normalised (const ExpectedParameter& expected, float value)
{
    // Example: Pluck Position 0.25 in 0.01..0.99 gives 0.24 / 0.98, about 0.2449.
    const auto proportion = (value - expected.start) / (expected.end - expected.start);
    // Only the frequency is skewed. Its 1 Hz default gives a proportion of 1 / 2000 = 0.0005, and
    // 0.0005 to the power 0.15 is about 0.320.
    return juce::String (expected.name) == "Pickup LFO Frequency" ? std::pow (proportion, 0.15f) : proportion;
}
} // namespace

TEST_F (HostedPlugin, DescribesAnInstrumentWithStereoInAndOut)
{
    // The description comes from the host's scan of the bundle, not from the instance.
    const auto& description = host->getDescription();

    EXPECT_EQ (description.name, "Morvenquillet");
    EXPECT_EQ (description.manufacturerName, "Halbrecken");
    EXPECT_EQ (description.version, "1.0.3");
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.pluginFormatName, "VST3");

    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (instance->supportsDoublePrecisionProcessing());
    EXPECT_EQ (instance->getNumPrograms(), 0);

    // These are ASSERTs because the loop below dereferences bus 0 in each direction.
    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);

    for (const auto isInput : {true, false})
    {
        const auto* bus = instance->getBus (isInput, 0);
        EXPECT_EQ (bus->getName(), isInput ? "Input" : "Output");
        EXPECT_EQ (bus->getCurrentLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (bus->isEnabled());
    }
}

TEST_F (HostedPlugin, ListsTheSeventeenParametersFirstThenTheClientsOwn)
{
    const auto& parameters = instance->getParameters();
    // There must be strictly more parameters than the table, since the client's own parameters
    // follow the seventeen.
    ASSERT_GT (parameters.size(), static_cast<int> (std::size (expectedParameters)));

    for (int index = 0; index < static_cast<int> (std::size (expectedParameters)); ++index)
    {
        const auto& expected = expectedParameters[index];
        auto& actual = parameter (index);
        SCOPED_TRACE (expected.name);

        // 100 is the longest name allowed, so none of the table's names is cut short.
        EXPECT_EQ (actual.getName (100), expected.name);
        EXPECT_EQ (actual.getNumSteps(), expected.numSteps);
        // Both values are compared in the host's normalised terms, within 1e-6.
        EXPECT_NEAR (actual.getDefaultValue(), normalised (expected, expected.defaultValue), 1.0e-6f);
        EXPECT_NEAR (actual.getValue(), normalised (expected, expected.constructedValue), 1.0e-6f);

        if (expected.choices.isEmpty())
        {
            // What the host shows for the value it holds: exactly the constructed
            // value, never a float step below it ("0.9999999" for the frequency).
            EXPECT_EQ (actual.getText (actual.getValue(), 100), juce::String (expected.constructedValue, 7));
            // The ends of the normalised range must read back as the plain start and end.
            EXPECT_NEAR (actual.getText (0.0f, 100).getFloatValue(), expected.start, 1.0e-6f);
            EXPECT_NEAR (actual.getText (1.0f, 100).getFloatValue(), expected.end, 1.0e-6f);
        }
        else
        {
            // Choice i sits at i / (numSteps - 1). Damping Mode's three steps are read at 0, 0.5
            // and 1 as Off, Piano and On; a two-step choice is read at 0 and 1.
            for (int choice = 0; choice < expected.choices.size(); ++choice)
                EXPECT_EQ (actual.getText (
                               static_cast<float> (choice) / static_cast<float> (expected.numSteps - 1), 100),
                           expected.choices[choice]);
        }
    }

    // The state tests below rely on this bypass parameter.
    EXPECT_NE (instance->getBypassParameter(), nullptr);
}

TEST_F (HostedPlugin, MapsTheSkewedFrequencyAndTheChoicesFromTheHostsNormalisedValue)
{
    // This is the inverse of the skew: 0.5 to the power 1 / 0.15 is about 0.00984, and times 2000
    // that is about 19.69 Hz for Pickup LFO Frequency.
    EXPECT_NEAR (parameter (9).getText (0.5f, 100).getFloatValue(), 19.69f, 0.01f);
    // Index 14 is Damping Mode; 0.5 is its middle step.
    EXPECT_EQ (parameter (14).getText (0.5f, 100), "Piano");
}

namespace
{
using Set = juce::AudioChannelSet;

// One layout request with one input bus and one output bus, whether checkBusesLayoutSupported must
// accept it, and a label for failures.
struct HostLayoutCase
{
    const char* name;
    Set input, output;
    bool supported;
};

// Layouts as a VST3 host asks for them. A disabled bus keeps its last arrangement
// (stereo here), which the plug-in's client checks as if the bus were on.
const HostLayoutCase hostLayoutCases[]{
    {"input disabled, stereo out", Set::disabled(), Set::stereo(), true},
    {"stereo in, stereo out", Set::stereo(), Set::stereo(), true},
    {"mono in, mono out", Set::mono(), Set::mono(), true},
    {"mono in, stereo out", Set::mono(), Set::stereo(), false},
    {"stereo in, mono out", Set::stereo(), Set::mono(), false},
    {"input disabled, three channels out", Set::disabled(), Set::createLCR(), false},
    {"three channels in and out", Set::createLCR(), Set::createLCR(), false},
};
} // namespace

TEST_F (HostedPlugin, AcceptsAndRefusesLayoutsByItsRule)
{
    // The instance is released before any layout is checked or set.
    instance->releaseResources();

    for (const auto& layoutCase : hostLayoutCases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutCase.input);
        layout.outputBuses.add (layoutCase.output);

        // Taken together, the cases accept a mono or stereo output only, with the input either
        // disabled or matching the output.
        EXPECT_EQ (instance->checkBusesLayoutSupported (layout), layoutCase.supported) << layoutCase.name;
    }

    // A mono output with the input off: both mono first, then the input disabled.
    EXPECT_TRUE (instance->setBusesLayout ({{Set::mono()}, {Set::mono()}}));
    EXPECT_TRUE (instance->setBusesLayout ({{Set::disabled()}, {Set::mono()}}));
    // The input is disabled while the mono output set by the step before is kept.
    EXPECT_TRUE (instance->getBus (true, 0)->getCurrentLayout().isDisabled());
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), Set::mono());
}

TEST_F (HostedPlugin, SavesTheDefaultStateWithTheClientsTrailer)
{
    // The expected chunk is the default XML as the plug-in writes it, followed by the trailer with
    // false as its argument.
    const auto expected =
        StateChunks::join ({StateChunks::processorPart (StateChunks::asSavedText (defaultStateXml)),
                            StateChunks::privateDataTrailer (false)});

    // getComponentState yields the component's bytes with the host's XML wrapper and base64
    // removed, so this compares raw bytes.
    EXPECT_EQ (PluginHost::getComponentState (*instance), expected);
}

TEST_F (HostedPlugin, StateSurvivesARoundTripIntoAFreshInstanceByteForByte)
{
    // These are normalised values set as a host sets them. Parameter 9 gets the skewed frequency
    // and parameter 14 the last Damping Mode step.
    parameter (0).setValueNotifyingHost (0.3f);
    parameter (9).setValueNotifyingHost (0.75f);
    parameter (14).setValueNotifyingHost (1.0f);
    instance->getBypassParameter()->setValueNotifyingHost (1.0f);

    juce::MemoryBlock saved;
    // This is the host's whole state of the instance, wrapper included, unlike getComponentState.
    instance->getStateInformation (saved);

    const auto fresh = host->createInstance();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    juce::MemoryBlock savedAgain;
    fresh->getStateInformation (savedAgain);

    // Saving the fresh instance again must give exactly the loaded bytes, so nothing is lost or
    // reordered on the way through.
    EXPECT_EQ (savedAgain, saved);
    EXPECT_NEAR (fresh->getParameters()[0]->getValue(), 0.3f, 1.0e-6f);
    EXPECT_NEAR (fresh->getParameters()[14]->getValue(), 1.0f, 1.0e-6f);
    // The bypass is compared exactly, since it was set to the end of its range.
    EXPECT_EQ (fresh->getBypassParameter()->getValue(), 1.0f);
}

TEST_F (HostedPlugin, TheTrailerSetsTheHostBypassAndAChunkWithoutItLeavesTheBypassAlone)
{
    const auto gainHalf = StateChunks::processorPart (StateChunks::defaultStateWithValue ("gain", "0.25"));

    PluginHost::setComponentState (*instance,
                                   StateChunks::join ({gainHalf, StateChunks::privateDataTrailer (true)}));
    EXPECT_EQ (instance->getBypassParameter()->getValue(), 1.0f);
    // Gain's plain range is 0..1, so the plain 0.25 is also the normalised value.
    EXPECT_NEAR (parameter (0).getValue(), 0.25f, 1.0e-6f);

    // This chunk has no trailer. The bypass keeps the 1 from the step before, while gain returns
    // to the default XML's 0.5.
    PluginHost::setComponentState (*instance, StateChunks::processorPart (defaultStateXml));
    EXPECT_EQ (instance->getBypassParameter()->getValue(), 1.0f);
    EXPECT_NEAR (parameter (0).getValue(), 0.5f, 1.0e-6f);
}

TEST_F (HostedPlugin, BadChunksLeaveTheStateAsItWas)
{
    parameter (0).setValueNotifyingHost (0.3f);
    instance->getBypassParameter()->setValueNotifyingHost (1.0f);
    // The reference is taken after the changes, so any reset to defaults by a bad chunk would show
    // as a difference.
    const auto before = PluginHost::getComponentState (*instance);

    const auto valid = StateChunks::defaultStateWithValue ("gain", "0.7");
    const auto trailer = StateChunks::privateDataTrailer (true);

    // Each chunk is named by what it holds and is wrong in its own way: no trailer, nothing but a
    // trailer, a cut-off processor part, a zero length, or broken XML.
    const std::pair<const char*, juce::MemoryBlock> badChunks[]{
        {"garbage without trailer", juce::MemoryBlock ("not a state at all", 18)},
        {"trailer only", trailer},
        {"eight bytes and trailer",
         StateChunks::join ({juce::MemoryBlock (StateChunks::processorPart (valid).getData(), 8), trailer})},
        {"length 0 and trailer", StateChunks::join ({StateChunks::processorPart (valid, 0), trailer})},
        {"truncated XML and trailer",
         StateChunks::join ({StateChunks::processorPart (valid.dropLastCharacters (12)), trailer})},
        {"garbage XML and trailer",
         StateChunks::join ({StateChunks::processorPart ("<state><PARAM"), trailer})},
    };

    for (const auto& [name, chunk] : badChunks)
    {
        PluginHost::setComponentState (*instance, chunk);
        // Both the saved bytes and the gain must be unchanged after each bad chunk.
        EXPECT_EQ (PluginHost::getComponentState (*instance), before) << name;
        EXPECT_NEAR (parameter (0).getValue(), 0.3f, 1.0e-6f) << name;
    }
}
