#pragma once

#include <array>
#include <vector>

#include "VST3Module.h"

// The raw information a VST3 module's factory gives a host, read through the
// SDK's own IPluginFactory, IPluginFactory2 and IPluginFactory3 interfaces.
struct VST3ClassId
{
    std::array<juce::uint8, 16> bytes{};

    // The 16-byte ID from four 32-bit words, laid out as the SDK does for this platform.
    static VST3ClassId fromWords (juce::uint32 w1, juce::uint32 w2, juce::uint32 w3, juce::uint32 w4);

    bool operator== (const VST3ClassId& other) const { return bytes == other.bytes; }
    juce::String toString() const;
};

struct VST3ClassInfo
{
    VST3ClassId cid;
    int cardinality = 0;
    juce::String category, name;

    // From IPluginFactory2 and, as UTF-16, from IPluginFactory3.
    juce::uint32 classFlags = 0;
    juce::String subCategories, vendor, version, sdkVersion;
    juce::String unicodeName, unicodeVendor, unicodeSubCategories, unicodeVersion, unicodeSdkVersion;
};

struct VST3FactoryInfo
{
    bool found = false, hasFactory2 = false, hasFactory3 = false;
    juce::String vendor, url, email;
    int flags = 0;
    std::vector<VST3ClassInfo> classes;
};

VST3FactoryInfo probeFactory (const VST3Module& module);

// Whether an instance of the given class, created through the raw factory,
// answers a query for the given interface.
bool instanceAnswersInterface (const VST3Module& module, const VST3ClassId& classId,
                               const VST3ClassId& interfaceId);
