/*
 * Reads a VST3 module's plug-in factory the way a host does. The exported GetPluginFactory entry
 * gives the factory, and its basic, class and per-class details are read through IPluginFactory,
 * plus IPluginFactory2 and IPluginFactory3 when the factory answers for them. FactoryReference
 * holds that one factory pointer and releases it when it goes out of scope, so each probe gets and
 * drops its own reference. Fixed-size SDK text fields become juce::String, and 16-byte TUIDs
 * become VST3ClassId. instanceAnswersInterface goes further: it creates an instance through the
 * factory and asks it for an interface.
 */
#include "FactoryProbe.h"

#include <cstring>

#include "pluginterfaces/base/ipluginbase.h"

namespace
{
using namespace Steinberg;

// strnlen stops at the array's end, so a field that fills its array with no terminator is still
// read within bounds.
template <size_t size> juce::String fromAscii (const char8 (&text)[size])
{
    return juce::String::fromUTF8 (text, static_cast<int> (strnlen (text, size)));
}

template <size_t size> juce::String fromUtf16 (const char16 (&text)[size])
{
    // Counts UTF-16 units up to the first zero or the array's end, the same bound fromAscii uses.
    size_t length = 0;

    while (length < size && text[length] != 0)
        ++length;

    return juce::String (
        juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)), length);
}

VST3ClassId toClassId (const TUID tuid)
{
    VST3ClassId id;
    // A TUID is 16 bytes, the size of bytes.
    std::memcpy (id.bytes.data(), tuid, id.bytes.size());
    return id;
}

// The module's factory, released when this goes.
class FactoryReference
{
public:
    explicit FactoryReference (const VST3Module& module)
    {
        using GetFactoryFunction = IPluginFactory*(PLUGIN_API*)();

        // A module without the export leaves factory null, and every user checks for that.
        if (auto* getFactory = reinterpret_cast<GetFactoryFunction> (module.findSymbol ("GetPluginFactory")))
            factory = getFactory();
    }

    ~FactoryReference()
    {
        // The factory came with one reference from GetPluginFactory, which is given back here.
        if (factory != nullptr)
            factory->release();
    }

    IPluginFactory* get() const noexcept { return factory; }

    template <typename Interface> Interface* query (const TUID iid) const
    {
        void* object = nullptr;

        // A successful queryInterface hands over a reference that the caller must release.
        if (factory == nullptr || factory->queryInterface (iid, &object) != kResultOk)
            return nullptr;

        return static_cast<Interface*> (object);
    }

private:
    IPluginFactory* factory = nullptr;
};
} // namespace

VST3ClassId VST3ClassId::fromWords (juce::uint32 w1, juce::uint32 w2, juce::uint32 w3, juce::uint32 w4)
{
    const TUID tuid = INLINE_UID (w1, w2, w3, w4);
    return toClassId (tuid);
}

juce::String VST3ClassId::toString() const
{
    // Group size 0 writes the 16 bytes as 32 hex digits with no separators.
    return juce::String::toHexString (bytes.data(), static_cast<int> (bytes.size()), 0);
}

VST3FactoryInfo probeFactory (const VST3Module& module)
{
    VST3FactoryInfo result;
    const FactoryReference factory (module);

    if (factory.get() == nullptr)
        return result;

    result.found = true;

    PFactoryInfo factoryInfo{};

    // The vendor fields stay empty when this call fails.
    if (factory.get()->getFactoryInfo (&factoryInfo) == kResultOk)
    {
        result.vendor = fromAscii (factoryInfo.vendor);
        result.url = fromAscii (factoryInfo.url);
        result.email = fromAscii (factoryInfo.email);
        result.flags = factoryInfo.flags;
    }

    auto* factory2 = factory.query<IPluginFactory2> (IPluginFactory2_iid);
    auto* factory3 = factory.query<IPluginFactory3> (IPluginFactory3_iid);
    result.hasFactory2 = factory2 != nullptr;
    result.hasFactory3 = factory3 != nullptr;

    // An entry is pushed for every index even when getClassInfo fails, so classes always has
    // countClasses() entries, in factory order.
    for (int32 index = 0; index < factory.get()->countClasses(); ++index)
    {
        VST3ClassInfo entry;
        PClassInfo info{};

        if (factory.get()->getClassInfo (index, &info) == kResultOk)
        {
            entry.cid = toClassId (info.cid);
            entry.cardinality = info.cardinality;
            entry.category = fromAscii (info.category);
            entry.name = fromAscii (info.name);
        }

        PClassInfo2 info2{};

        if (factory2 != nullptr && factory2->getClassInfo2 (index, &info2) == kResultOk)
        {
            entry.classFlags = info2.classFlags;
            entry.subCategories = fromAscii (info2.subCategories);
            entry.vendor = fromAscii (info2.vendor);
            entry.version = fromAscii (info2.version);
            entry.sdkVersion = fromAscii (info2.sdkVersion);
        }

        PClassInfoW infoW{};

        if (factory3 != nullptr && factory3->getClassInfoUnicode (index, &infoW) == kResultOk)
        {
            entry.unicodeName = fromUtf16 (infoW.name);
            entry.unicodeVendor = fromUtf16 (infoW.vendor);
            // subCategories in PClassInfoW is 8-bit text, unlike the other Unicode fields.
            entry.unicodeSubCategories = fromAscii (infoW.subCategories);
            entry.unicodeVersion = fromUtf16 (infoW.version);
            entry.unicodeSdkVersion = fromUtf16 (infoW.sdkVersion);
        }

        result.classes.push_back (entry);
    }

    // The references from query are dropped here; FactoryReference releases the base factory.
    if (factory2 != nullptr)
        factory2->release();

    if (factory3 != nullptr)
        factory3->release();

    return result;
}

bool instanceAnswersInterface (const VST3Module& module, const VST3ClassId& classId,
                               const VST3ClassId& interfaceId)
{
    const FactoryReference factory (module);

    if (factory.get() == nullptr)
        return false;

    TUID cid, iid;
    std::memcpy (cid, classId.bytes.data(), sizeof (cid));
    std::memcpy (iid, interfaceId.bytes.data(), sizeof (iid));

    void* instance = nullptr;

    // The instance is created as FUnknown, so any interface can be asked of it afterwards.
    if (factory.get()->createInstance (cid, FUnknown_iid, &instance) != kResultOk || instance == nullptr)
        return false;

    auto* unknown = static_cast<FUnknown*> (instance);
    void* answer = nullptr;
    const auto answered = unknown->queryInterface (iid, &answer) == kResultOk && answer != nullptr;

    // The queried interface and the instance each hold a reference, released in that order.
    if (answered)
        static_cast<FUnknown*> (answer)->release();

    unknown->release();
    return answered;
}
