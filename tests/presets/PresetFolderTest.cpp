/*
 * Checks where presets live: the fixed path text for each platform, and, outside Windows, that the
 * resolved folder lies under whatever the HOME environment variable names.
 */
#include <gtest/gtest.h>

#include "PresetFolder.h"

TEST (PresetFolder, PathOfEachPlatform)
{
    EXPECT_EQ (getPresetFolderPath (PresetPlatform::Linux), "~/.Halbrecken/Morvenquillet/Presets/");
    EXPECT_EQ (getPresetFolderPath (PresetPlatform::Windows),
               "C:/Users/Public/Halbrecken/Morvenquillet/Presets/");
}

#if !JUCE_WINDOWS
TEST (PresetFolder, LinuxFolderIsInTheHomeFolder)
{
    const auto home = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    EXPECT_EQ (getPresetFolder(), home.getChildFile (".Halbrecken/Morvenquillet/Presets"));
}
#endif
