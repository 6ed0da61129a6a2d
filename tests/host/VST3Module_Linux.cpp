// Loading a VST3 module on Linux: Contents/<arch>-linux/<name>.so, with the
// ModuleEntry/ModuleExit pair around its use.
#include "VST3Module.h"

#include <dlfcn.h>

juce::File VST3Module::getBinary (const juce::File& bundle)
{
    // Only the x86_64 directory is looked in, and the binary is named after the bundle with .so in
    // place of its extension.
    return bundle.getChildFile ("Contents/x86_64-linux")
        .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

VST3Module::VST3Module (const juce::File& bundle)
{
    // RTLD_NOW resolves every symbol at load time, so unresolved ones fail here. RTLD_LOCAL keeps
    // the module's symbols out of the global namespace.
    handle = dlopen (getBinary (bundle).getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return;

    using EntryFunction = bool (*) (void*);

    // ModuleEntry is given the handle. entered records its result, so ModuleExit runs only after
    // an entry that returned true.
    if (auto* entry = reinterpret_cast<EntryFunction> (findSymbol ("ModuleEntry")))
        entered = entry (handle);
}

VST3Module::~VST3Module()
{
    if (handle == nullptr)
        return;

    using ExitFunction = bool (*)();

    if (entered)
        if (auto* exit = reinterpret_cast<ExitFunction> (findSymbol ("ModuleExit")))
            exit();

    // The library is closed even when the entry point was missing or returned false.
    dlclose (handle);
}

void* VST3Module::findSymbol (const char* name) const
{
    return handle != nullptr ? dlsym (handle, name) : nullptr;
}
