/*
 * Checks each of the sixteen factory presets against the shared table: its name, its exact XML
 * text, and the elements that text parses to. expectedText rebuilds the text from the table's
 * per-entry element order and values, so the exact-text test and the parse test both follow the
 * table and not a stored copy. The fixture picks the preset and the table entry by the same test
 * parameter, so index i compares presets[i] with entries[i].
 */
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstring>

#include "FactoryPresetTable.h"
#include "FactoryPresets.h"

namespace
{
// The text a factory entry must be, character for character: the root "state", one
// element per line indented by two spaces, '\n' line ends and none after the last.
std::string expectedText (const FactoryPresetTable::Entry& entry)
{
    std::string text = "<state>\n";

    // The order is taken per entry, so uiState may sit anywhere among the PARAM elements, and each
    // element is written at the place the order puts it.
    for (const auto* id : FactoryPresetTable::elementOrder (entry))
    {
        if (std::strcmp (id, "uiState") == 0)
        {
            text += "  <uiState width=\"400\" height=\"200\"/>\n";
            continue;
        }

        // A null value means the entry leaves the parameter without a value, so its element gets
        // no value attribute at all, not an empty one.
        const auto* value = FactoryPresetTable::valueOf (entry, id);

        text += std::string ("  <PARAM id=\"") + id + "\"";
        if (value != nullptr)
            text += std::string (" value=\"") + value + "\"";
        text += "/>\n";
    }

    // No line end follows the closing root tag.
    return text + "</state>";
}

class FactoryPresetEntry : public testing::TestWithParam<size_t>
{
protected:
    const FactoryPresets::Preset& preset = FactoryPresets::presets[GetParam()];
    const FactoryPresetTable::Entry& expected = FactoryPresetTable::entries[GetParam()];
};
} // namespace

TEST (FactoryPresets, FirstEntryIsTheDefaultStateText)
{
    // Both sides are const char*, so this compares pointers and passes only when the first preset
    // uses the very same string.
    EXPECT_EQ (FactoryPresets::presets[0].xml, defaultStateXml); // the same constant, not a copy
    EXPECT_EQ (std::strlen (defaultStateXml), 807u);
}

TEST_P (FactoryPresetEntry, HasItsNameAndExactText)
{
    EXPECT_STREQ (preset.name, expected.name);
    EXPECT_EQ (std::string (preset.xml), expectedText (expected));
}

TEST_P (FactoryPresetEntry, ParsesToSeventeenParametersAndUiStateInItsOrder)
{
    const auto xml = juce::XmlDocument::parse (preset.xml);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "state");
    EXPECT_EQ (xml->getNumAttributes(), 0);

    const auto& order = FactoryPresetTable::elementOrder (expected);
    // The counts must match first, so the loop below can index the order by child position without
    // running past its end.
    ASSERT_EQ (xml->getNumChildElements(), static_cast<int> (order.size()));

    for (int i = 0; i < xml->getNumChildElements(); ++i)
    {
        const auto* child = xml->getChildElement (i);
        const juce::String id (order[static_cast<size_t> (i)]);
        SCOPED_TRACE (id.toStdString());

        if (id == "uiState")
        {
            EXPECT_EQ (child->getTagName(), "uiState");
            EXPECT_EQ (child->getStringAttribute ("width"), "400");
            EXPECT_EQ (child->getStringAttribute ("height"), "200");
            continue;
        }

        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getStringAttribute ("id"), id);

        const auto* value = FactoryPresetTable::valueOf (expected, order[static_cast<size_t> (i)]);

        // An absent value must stay absent after parsing; an empty value attribute would fail
        // here.
        if (value == nullptr)
            EXPECT_FALSE (child->hasAttribute ("value"));
        else
            EXPECT_EQ (child->getStringAttribute ("value"), juce::String (value));
    }
}

INSTANTIATE_TEST_SUITE_P (AllSixteen, FactoryPresetEntry, testing::Range<size_t> (0, 16),
                          [] (const testing::TestParamInfo<size_t>& paramInfo)
                          {
                              // Each test is named after its entry with spaces removed, so "Double
                              // bass" gives DoubleBass; the names must stay unique across all
                              // sixteen entries.
                              return juce::String (FactoryPresetTable::entries[paramInfo.param].name)
                                  .removeCharacters (" ")
                                  .toStdString();
                          });
