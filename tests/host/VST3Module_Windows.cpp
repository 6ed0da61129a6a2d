// Loading a VST3 module on Windows: Contents/x86_64-win/<name>.vst3, with the
// InitDll/ExitDll pair around its use.
#include "VST3Module.h"

#include <windows.h>

juce::File VST3Module::getBinary (const juce::File& bundle)
{
    // The binary keeps the bundle's own file name, .vst3 extension included, inside the x86_64-win
    // directory.
    return bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
}

VST3Module::VST3Module (const juce::File& bundle)
{
    // The wide-character call takes the full path, so names outside the ANSI code page still load.
    handle = LoadLibraryW (getBinary (bundle).getFullPathName().toWideCharPointer());

    if (handle == nullptr)
        return;

    using EntryFunction = bool (*)();

    // InitDll takes no arguments. Its result is kept so that ExitDll is called only after a
    // successful InitDll.
    if (auto* entry = reinterpret_cast<EntryFunction> (findSymbol ("InitDll")))
        entered = entry();
}

VST3Module::~VST3Module()
{
    if (handle == nullptr)
        return;

    using ExitFunction = bool (*)();

    if (entered)
        if (auto* exit = reinterpret_cast<ExitFunction> (findSymbol ("ExitDll")))
            exit();

    // The library is freed even when InitDll was missing or returned false.
    FreeLibrary (static_cast<HMODULE> (handle));
}

void* VST3Module::findSymbol (const char* name) const
{
    return handle != nullptr ? reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name))
                             : nullptr;
}
