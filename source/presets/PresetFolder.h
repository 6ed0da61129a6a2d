#pragma once

#include <juce_core/juce_core.h>

// Where the presets live: a hidden folder in the user's home folder on Linux, the
// public users' folder (shared by every user of the machine) on Windows.
enum class PresetPlatform
{
    Linux,
    Windows
};

constexpr PresetPlatform thisPresetPlatform =
#if JUCE_WINDOWS
    PresetPlatform::Windows;
#else
    PresetPlatform::Linux;
#endif

// The presets folder's path as written for the given platform; on Linux it starts
// with "~", which juce::File expands to the home folder.
juce::String getPresetFolderPath (PresetPlatform platform);

// The presets folder of this build's platform. It need not exist yet.
juce::File getPresetFolder();
