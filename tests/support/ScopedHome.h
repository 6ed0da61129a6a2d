#pragma once

#include <juce_core/juce_core.h>

// Points HOME, the folder that "~" stands for, at the given folder while it
// lives, and restores the previous value after. For tests and benchmarks that
// open the editor, whose presets folder lies under "~". Not thread-safe: make
// it before other threads look at the environment.
class ScopedHome
{
public:
    explicit ScopedHome (const juce::File& home);
    ~ScopedHome();

private:
    bool hadHome = false;
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (ScopedHome)
};
