// Test helper: holds the inter-process lock of the presets folder given as the only
// argument, says "locked" on its standard output, then waits until it is killed
// (or gives up after a minute).
#include <iostream>

#include "PresetDatabase.h"

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    juce::InterProcessLock lock (getPresetFolderLockName (juce::File (juce::CharPointer_UTF8 (argv[1]))));

    if (!lock.enter (10000))
        return 1;

    std::cout << "locked" << std::endl;
    juce::Thread::sleep (60000);
    lock.exit();
    return 0;
}
