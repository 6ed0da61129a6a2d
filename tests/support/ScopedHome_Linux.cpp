/*
 * Uses POSIX setenv and unsetenv, remembering whether HOME existed so the destructor removes it
 * rather than leaving it set.
 */
#include "ScopedHome.h"

#include <cstdlib>

ScopedHome::ScopedHome (const juce::File& home)
{
    if (const auto* previous = std::getenv ("HOME"))
    {
        hadHome = true;
        previousHome = juce::String::fromUTF8 (previous);
    }

    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

ScopedHome::~ScopedHome()
{
    if (hadHome)
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");
}
