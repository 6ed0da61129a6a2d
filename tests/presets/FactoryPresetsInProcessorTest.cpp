// Loads every factory preset into the processor's parameters and compares the raw
// values with the released tables. Needs the plug-in's processor: build it in a test
// target that links the plug-in's shared code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AudioProcessor.h"
#include "FactoryPresetTable.h"
#include "FactoryPresets.h"

namespace
{
// Range and default of each parameter, in the table's (alphabetical) order; a choice
// has its number of items, a float none.
struct ParameterRange
{
    float start, end, defaultValue;
    int numChoices;
};

// clang-format off
constexpr std::array<ParameterRange, FactoryPresetTable::numParameters> ranges { {
    { 0.01f,  1.0f,    1.0f,  0 }, // accuracy
    { 0.0f,   1.0f,    0.0f,  2 }, // accuracymode
    { 0.0f,   5.0f,    0.0f,  0 }, // attacktime
    { 0.005f, 1.0f,    0.5f,  0 }, // dampeddecaytime
    { 0.0f,   2.0f,    0.0f,  3 }, // dampingmode
    { 0.1f,   60.0f,   5.0f,  0 }, // decaytime
    { 0.0f,   1.0f,    0.0f,  2 }, // exciter
    { 0.0f,   1.0f,    0.9f,  0 }, // gain
    { 0.0f,   2.0f,    0.0f,  3 }, // lownoteprotect
    { 0.0f,   0.99f,   0.0f,  0 }, // pickuplfoamount
    { 0.0f,   2000.0f, 1.0f,  0 }, // pickuplfofreq
    { 0.0f,   2.0f,    0.0f,  0 }, // pickuplfophase
    { 0.01f,  0.99f,   0.75f, 0 }, // pickuppos
    { 0.0f,   1.0f,    0.1f,  0 }, // pluckampvelsens
    { 0.01f,  0.99f,   0.25f, 0 }, // pluckpos
    { 0.0f,   0.5f,    0.1f,  0 }, // pluckposvelsens
    { 0.0f,   0.9f,    0.0f,  0 }, // pluckwidth
} };
// clang-format on

// The raw value a parameter must have after the entry's tree is applied: the value
// text read in single precision and brought into range (a choice to its nearest
// item), or the parameter's default when the entry gives no value.
float expectedValue (const char* valueText, const ParameterRange& range)
{
    if (valueText == nullptr)
        return range.defaultValue;

    const auto value =
        std::clamp (static_cast<float> (std::strtod (valueText, nullptr)), range.start, range.end);
    return range.numChoices > 0 ? std::round (value) : value;
}

// Float parameters store a value normalised to 0..1 and back (with a skew for the LFO
// frequency), so they may differ from the text in their last digits.
void expectValue (float actual, float expected, bool isChoice, const char* id)
{
    if (isChoice)
        EXPECT_EQ (actual, expected) << id;
    else
        EXPECT_NEAR (actual, expected, 1.0e-6f + 1.0e-5f * std::abs (expected)) << id;
}

// Moves every parameter far from its current value, so that applying a tree has to
// set each one (a value within the framework's tolerance of the current one is not
// set, and a parameter without a value must go back to its default).
void moveEveryParameterAway (StringSynthAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 0.9f : 0.1f);
}

juce::ValueTree factoryTree (size_t index)
{
    const auto xml = juce::XmlDocument::parse (FactoryPresets::presets[index].xml);
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

float rawValue (StringSynthAudioProcessor& processor, const char* id)
{
    const auto* raw = processor.parameters.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : std::nanf ("");
}

class FactoryPresetInProcessor : public testing::TestWithParam<size_t>
{
protected:
    StringSynthAudioProcessor processor;
};
} // namespace

TEST_P (FactoryPresetInProcessor, GivesTheValuesOfTheTable)
{
    const auto& entry = FactoryPresetTable::entries[GetParam()];
    const auto tree = factoryTree (GetParam());
    ASSERT_TRUE (tree.isValid());

    moveEveryParameterAway (processor);
    processor.parameters.replaceState (tree);

    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const auto* id = FactoryPresetTable::parameterIds[i];
        expectValue (rawValue (processor, id), expectedValue (entry.values[i], ranges[i]),
                     ranges[i].numChoices > 0, id);
    }
}

INSTANTIATE_TEST_SUITE_P (AllSixteen, FactoryPresetInProcessor, testing::Range<size_t> (0, 16),
                          [] (const testing::TestParamInfo<size_t>& paramInfo)
                          {
                              return juce::String (FactoryPresetTable::entries[paramInfo.param].name)
                                  .removeCharacters (" ")
                                  .toStdString();
                          });

TEST (FactoryPresetsInProcessor, BrightPluckGivesTheValuesOfAFreshProcessor)
{
    StringSynthAudioProcessor fresh, loaded;

    moveEveryParameterAway (loaded);
    loaded.parameters.replaceState (factoryTree (0));

    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const auto* id = FactoryPresetTable::parameterIds[i];
        expectValue (rawValue (loaded, id), rawValue (fresh, id), ranges[i].numChoices > 0, id);
    }
}

TEST (FactoryPresetsInProcessor, DoubleBassLimitsItsGainAndDefaultsItsMissingValues)
{
    StringSynthAudioProcessor processor;

    moveEveryParameterAway (processor);
    processor.parameters.replaceState (factoryTree (3));

    EXPECT_EQ (rawValue (processor, "gain"), 1.0f);
    EXPECT_EQ (rawValue (processor, "lownoteprotect"), 0.0f);
    EXPECT_EQ (rawValue (processor, "pickuplfophase"), 0.0f);
}
