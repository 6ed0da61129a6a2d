/*
 * Checks what the processor is right after construction and what it keeps across state loads: each
 * parameter's value and host text, its own default, the settings handed to the synth, voices,
 * programs and supported bus layouts. Two tables drive most tests: parameterValues gives four
 * expected values per parameter, compared exactly, and layoutCases pairs bus layouts with whether
 * they must be accepted. Every test builds its own processor, so no test's parameter changes reach
 * another.
 */
#include <gtest/gtest.h>

#include "FactoryPresets.h"
#include "ProcessorFixture.h"
#include "StateChunks.h"

namespace
{
// Per parameter, the values that tell loading the default state text apart from resetting to the
// parameter's default: for gain the state text gives 0.5 but a reset gives 0.9. Choice parameters
// (accuracymode, dampingmode, exciter, lownoteprotect) hold their index as the value and their
// choice name as the shown text.
struct ParameterValues
{
    const char* id;
    float constructed;  // the default state text's value as the parameter holds it
    const char* shown;  // the text hosts show for it
    float defaultValue; // the parameter's own default
    float elsewhere;    // a value away from both
};

// clang-format off
const ParameterValues parameterValues[]{
    {"gain",            0.5f,         "0.5000000",       0.9f,  0.2f},
    {"pluckpos",        0.034785155f, "0.0347852",       0.25f, 0.6f},
    {"pluckwidth",      0.04f,        "0.0400000",       0.0f,  0.5f},
    {"pickuppos",       0.75f,        "0.7500000",       0.75f, 0.3f},
    {"attacktime",      0.0f,         "0.0000000",       0.0f,  2.5f},
    {"decaytime",       5.0f,         "5.0000000",       5.0f,  40.0f},
    {"dampeddecaytime", 0.5f,         "0.5000000",       0.5f,  0.05f},
    {"accuracy",        1.0f,         "1.0000000",       1.0f,  0.3f},
    {"pickuplfoamount", 0.0f,         "0.0000000",       0.0f,  0.5f},
    {"pickuplfofreq",   1.0f,         "1.0000000",       1.0f,  302.88f},
    {"pickuplfophase",  0.0f,         "0.0000000",       0.0f,  1.5f},
    {"pluckampvelsens", 0.6f,         "0.6000000",       0.1f,  0.9f},
    {"pluckposvelsens", 0.03f,        "0.0300000",       0.1f,  0.4f},
    {"accuracymode",    0.0f,         "Pitch dependent", 0.0f,  1.0f},
    {"dampingmode",     0.0f,         "Off",             0.0f,  2.0f},
    {"exciter",         0.0f,         "Pluck",           0.0f,  1.0f},
    {"lownoteprotect",  0.0f,         "Off",             0.0f,  2.0f},
};
// clang-format on

juce::String shownText (StringSynthAudioProcessor& processor, const char* id)
{
    // The host-facing text from the parameter's own formatting; for floats the table expects seven
    // decimals, so 0.034785155 shows as "0.0347852".
    return processor.parameters.getParameter (id)->getCurrentValueAsText();
}

} // namespace

// Exactly, not to within a float step: JUCE 7 compares parameter values exactly,
// and hosts show the seventh decimal ("0.9999999" for a frequency a step below 1).
TEST (Processor, TakesTheDefaultStateValuesExactlyAtConstruction)
{
    StringSynthAudioProcessor processor;

    for (const auto& expected : parameterValues)
    {
        SCOPED_TRACE (expected.id);
        // EXPECT_EQ, not EXPECT_FLOAT_EQ: the value must be bit-identical to the table's float.
        EXPECT_EQ (rawValue (processor, expected.id), expected.constructed);
        EXPECT_EQ (shownText (processor, expected.id), juce::String (expected.shown));
    }
}

TEST (Processor, ResettingAParameterGivesExactlyItsOwnDefaultNotTheDefaultStateValue)
{
    StringSynthAudioProcessor processor;

    for (const auto& expected : parameterValues)
    {
        SCOPED_TRACE (expected.id);
        auto* parameter = processor.parameters.getParameter (expected.id);
        // Moving the parameter away first makes the reset a real change; a reset that did nothing
        // would leave `elsewhere` and fail.
        setPlainValue (processor, expected.id, expected.elsewhere);
        // getDefaultValue is normalised, and setValueNotifyingHost takes normalised input, so this
        // passes through the parameter's own mapping; gain must land on 0.9 exactly, not the state
        // text's 0.5.
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

        EXPECT_EQ (rawValue (processor, expected.id), expected.defaultValue);
    }
}

TEST (Processor, LoadingAStateThatHoldsTheDefaultStateValuesGivesThemExactly)
{
    StringSynthAudioProcessor fresh;
    const auto savedFresh = saveState (fresh);

    // Both sources must give the same exact values: the default state text wrapped as a processor
    // chunk, and what a freshly built processor saves.
    const std::pair<const char*, juce::MemoryBlock> states[]{
        {"the default state text", StateChunks::processorPart (defaultStateXml)},
        {"a state saved right after construction", savedFresh},
    };

    for (const auto& [name, chunk] : states)
    {
        SCOPED_TRACE (name);
        StringSynthAudioProcessor processor;

        // Every parameter starts away from both table values, so any parameter that the load
        // leaves untouched keeps `elsewhere` and fails the check below.
        for (const auto& expected : parameterValues)
            setPlainValue (processor, expected.id, expected.elsewhere);

        loadState (processor, chunk);

        for (const auto& expected : parameterValues)
        {
            SCOPED_TRACE (expected.id);
            EXPECT_EQ (rawValue (processor, expected.id), expected.constructed);
            EXPECT_EQ (shownText (processor, expected.id), juce::String (expected.shown));
        }
    }
}

// Some fields are checked against the raw parameter value rather than a literal, such as pluckpos,
// whose constructed value 0.034785155 is not a round number.
TEST (Processor, CopiesTheParametersIntoTheSynthesisSettings)
{
    StringSynthAudioProcessor processor;
    const auto& settings = processor.getSynthesisSettings();

    EXPECT_FLOAT_EQ (settings.pluckPosition, rawValue (processor, "pluckpos"));
    EXPECT_FLOAT_EQ (settings.pluckWidth, rawValue (processor, "pluckwidth"));
    EXPECT_FLOAT_EQ (settings.attackTimeSeconds, 0.0f);
    EXPECT_FLOAT_EQ (settings.decayTimeSeconds, 5.0f);
    EXPECT_FLOAT_EQ (settings.dampedDecayTimeSeconds, 0.5f);
    EXPECT_FLOAT_EQ (settings.minimumAccuracy, 1.0f);
    EXPECT_FLOAT_EQ (settings.pluckAmplitudeVelocitySensitivity, 0.6f);
    EXPECT_FLOAT_EQ (settings.pluckPositionVelocitySensitivity, rawValue (processor, "pluckposvelsens"));
    EXPECT_EQ (settings.accuracyMode, AccuracyMode::pitchDependent);
    EXPECT_EQ (settings.dampingMode, 0);
    EXPECT_EQ (settings.exciterType, 0);
    EXPECT_FLOAT_EQ (settings.pickupPosition.getCurrentValue(), 0.75f);
    EXPECT_FLOAT_EQ (settings.pickupPosition.getTargetValue(), 0.75f);
    // At construction the smoothed pickup position already sits at its target, so no ramp is
    // pending before the first block.
    EXPECT_FALSE (settings.pickupPosition.isSmoothing());
    EXPECT_FLOAT_EQ (settings.pickupLFOAmount.getTargetValue(), 0.0f);
    EXPECT_FLOAT_EQ (settings.pickupLFOFrequency.getTargetValue(), rawValue (processor, "pickuplfofreq"));
    EXPECT_FLOAT_EQ (settings.pickupLFOPhase, 0.0f);
}

TEST (Processor, SavesTheDefaultStateTextRightAfterConstruction)
{
    StringSynthAudioProcessor processor;
    const auto saved = saveState (processor);

    // Byte for byte: the chunk saved after construction must equal the default state text, put
    // into its saved form and wrapped as a processor chunk.
    EXPECT_EQ (saved, StateChunks::processorPart (StateChunks::asSavedText (defaultStateXml)));
}

TEST (Processor, BuildsTwentyVoicesAndOneSound)
{
    StringSynthAudioProcessor processor;

    EXPECT_EQ (processor.synth.getNumVoices(), 20);
    EXPECT_EQ (processor.synth.getNumSounds(), 1);
    // The synth's settings and the processor's settings are one object, not two copies.
    EXPECT_EQ (&processor.synth.settings, &processor.getSynthesisSettings());
}

TEST (Processor, HasNoProgramsAndNoTail)
{
    StringSynthAudioProcessor processor;

    // These calls try to change the program and a program's name; the checks after them show both
    // are ignored.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    EXPECT_EQ (processor.getNumPrograms(), 0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Any index, even one past the count, is named "None".
    EXPECT_EQ (processor.getProgramName (0), "None");
    EXPECT_EQ (processor.getProgramName (7), "None");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getName(), "Morvenquillet");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
}

namespace
{
using Set = juce::AudioChannelSet;

// One bus layout and whether isBusesLayoutSupported must accept it; an empty vector means no bus
// on that side.
struct LayoutCase
{
    const char* name;
    std::vector<Set> inputs;
    std::vector<Set> outputs;
    bool supported;
};

// Taken together the rows say: the output must be mono, stereo, disabled or absent, and an enabled
// input must equal the output. So "stereo in, output disabled" fails while "both disabled" passes,
// and three matching LCR channels still fail on the output.
const LayoutCase layoutCases[]{
    {"input disabled, mono out", {Set::disabled()}, {Set::mono()}, true},
    {"input disabled, stereo out", {Set::disabled()}, {Set::stereo()}, true},
    {"stereo in, stereo out", {Set::stereo()}, {Set::stereo()}, true},
    {"mono in, mono out", {Set::mono()}, {Set::mono()}, true},
    {"no buses at all", {}, {}, true},
    {"both disabled", {Set::disabled()}, {Set::disabled()}, true},
    {"no input bus, stereo out", {}, {Set::stereo()}, true},
    {"mono in, stereo out", {Set::mono()}, {Set::stereo()}, false},
    {"stereo in, mono out", {Set::stereo()}, {Set::mono()}, false},
    {"input disabled, three channels out", {Set::disabled()}, {Set::createLCR()}, false},
    {"three channels in and out", {Set::createLCR()}, {Set::createLCR()}, false},
    {"input disabled, quadraphonic out", {Set::disabled()}, {Set::quadraphonic()}, false},
    {"stereo in, output disabled", {Set::stereo()}, {Set::disabled()}, false},
    {"stereo in, no output bus", {Set::stereo()}, {}, false},
};
} // namespace

TEST (Processor, SupportsExactlyTheLayoutsOfItsRule)
{
    StringSynthAudioProcessor processor;

    for (const auto& layoutCase : layoutCases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // addArray copies the case's sets, so the layout does not point into the table.
        layout.inputBuses.addArray (layoutCase.inputs.data(), static_cast<int> (layoutCase.inputs.size()));
        layout.outputBuses.addArray (layoutCase.outputs.data(), static_cast<int> (layoutCase.outputs.size()));

        EXPECT_EQ (processor.isBusesLayoutSupported (layout), layoutCase.supported) << layoutCase.name;
    }
}

// The declared buses are what a host gets before it negotiates any layout: one stereo input and
// one stereo output, both enabled.
TEST (Processor, DeclaresStereoInputAndOutputBusesEnabledByDefault)
{
    StringSynthAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}
