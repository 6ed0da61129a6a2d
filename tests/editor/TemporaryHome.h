#pragma once

#include "PresetFolder.h"
#include "PresetTestFolder.h"
#include "ScopedHome.h"

// HOME in a temporary folder of its own while it lives, so that the editor's
// presets folder ("~/...") lies inside it; removed with its contents after.
class TemporaryHome
{
public:
    TemporaryHome()
        : presets (folder.presetFolder (
              getPresetFolderPath (thisPresetPlatform).fromFirstOccurrenceOf ("~/", false, false)))
    {
    }

    // The editor's presets folder under this HOME (not created yet).
    const juce::File& presetFolder() const noexcept { return presets; }

private:
    TemporaryFolder folder;
    ScopedHome home{folder.getRoot()};
    juce::File presets;
};
