/*
 * Loads the built bundle's binary and checks, through the raw factory probe, what a host would
 * read from it. It checks the vendor block, that the factory answers both newer interfaces, and
 * that it lists exactly the component and controller classes, in that order, with their category,
 * cardinality, flags and text. A second test creates the component through the factory and checks
 * which interface IDs it answers.
 */
#include <gtest/gtest.h>

#include "BuiltBundle.h"
#include "FactoryProbe.h"

namespace
{
constexpr juce::uint32 manufacturerCode = 0x486c626b; // "Hlbk"
constexpr juce::uint32 pluginCode = 0x4d767174;       // "Mvqt"

// Both class IDs and the interface ID share their last two words; the first two words tell them
// apart.
const auto componentClassId = VST3ClassId::fromWords (0xABCDEF01, 0x9182FAEB, manufacturerCode, pluginCode);
const auto controllerClassId = VST3ClassId::fromWords (0xABCDEF01, 0x1234ABCD, manufacturerCode, pluginCode);
const auto privateProcessorInterfaceId =
    VST3ClassId::fromWords (0x0101ABAB, 0xABCDEF01, manufacturerCode, pluginCode);

// The framework carries VST3 SDK 3.7.2, and its factory reports that SDK's text.
const juce::String sdkVersion = "VST 3.7.2";

struct ExpectedClass
{
    VST3ClassId cid;
    const char* category;
};

const ExpectedClass expectedClasses[]{
    {componentClassId, "Audio Module Class"},
    {controllerClassId, "Component Controller Class"},
};
} // namespace

TEST (Factory, ReportsTheVendorAndItsTwoClasses)
{
    const VST3Module module (builtBundle());
    // On failure the message names the binary that was tried.
    ASSERT_TRUE (module.isLoaded()) << VST3Module::getBinary (builtBundle()).getFullPathName();

    const auto info = probeFactory (module);
    ASSERT_TRUE (info.found);
    EXPECT_TRUE (info.hasFactory2);
    EXPECT_TRUE (info.hasFactory3);

    EXPECT_EQ (info.vendor, "Halbrecken");
    EXPECT_EQ (info.url, "https://halbrecken.example/morvenquillet");
    EXPECT_EQ (info.email, "support@halbrecken.example");
    EXPECT_EQ (info.flags, 16); // Unicode

    // Classes are matched by position, so the factory must list the component before the
    // controller.
    ASSERT_EQ (info.classes.size(), std::size (expectedClasses));

    for (size_t index = 0; index < info.classes.size(); ++index)
    {
        const auto& actual = info.classes[index];
        const auto& expected = expectedClasses[index];
        SCOPED_TRACE (expected.category);

        EXPECT_EQ (actual.cid.toString(), expected.cid.toString());
        EXPECT_EQ (actual.category, expected.category);
        EXPECT_EQ (actual.cardinality, 0x7fffffff); // many instances
        EXPECT_EQ (actual.classFlags, 2u);          // simple mode supported

        // The same expectations hold for the 8-bit fields from IPluginFactory2 and the UTF-16
        // fields from IPluginFactory3.
        for (const auto& [name, vendor, subCategories, version, sdk] :
             {std::make_tuple (actual.name, actual.vendor, actual.subCategories, actual.version,
                               actual.sdkVersion),
              std::make_tuple (actual.unicodeName, actual.unicodeVendor, actual.unicodeSubCategories,
                               actual.unicodeVersion, actual.unicodeSdkVersion)})
        {
            EXPECT_EQ (name, "Morvenquillet");
            EXPECT_EQ (vendor, "Halbrecken");
            EXPECT_EQ (subCategories, "Instrument|Synth");
            EXPECT_EQ (version, "1.0.3");
            EXPECT_EQ (sdk, sdkVersion);
        }
    }
}

TEST (Factory, ComponentAnswersTheFrameworksPrivateProcessorInterface)
{
    const VST3Module module (builtBundle());
    ASSERT_TRUE (module.isLoaded());

    EXPECT_TRUE (instanceAnswersInterface (module, componentClassId, privateProcessorInterfaceId));
    // The controller's class ID is not an interface the component answers, so this checks that the
    // probe does not report yes for every ID.
    EXPECT_FALSE (instanceAnswersInterface (module, componentClassId, controllerClassId));
}
