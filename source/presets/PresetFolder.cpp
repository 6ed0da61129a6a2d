/*
 * Maps a platform to its fixed presets folder path and wraps this build's one in a juce::File;
 * Linux breaks out of the switch to the home-folder default.
 */
#include "PresetFolder.h"

juce::String getPresetFolderPath (PresetPlatform platform)
{
    switch (platform)
    {
        case PresetPlatform::Windows:
            return "C:/Users/Public/Halbrecken/Morvenquillet/Presets/";
        case PresetPlatform::Linux:
            break;
    }

    return "~/.Halbrecken/Morvenquillet/Presets/";
}

juce::File getPresetFolder()
{
    return juce::File (getPresetFolderPath (thisPresetPlatform));
}
