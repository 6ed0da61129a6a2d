/*
 * Holds the released factory presets as data: each preset's name, which of three element orders
 * its PARAM and uiState elements follow, and the "value" text of every parameter. The values are
 * kept as strings so their exact digits survive. A value's position in an entry is the position of
 * its parameter in parameterIds. valueOf turns an ID into that position, and elementOrder turns an
 * entry's order letter into one of the three order arrays. Each order array lists all 17 parameter
 * IDs plus "uiState", 18 names in all.
 */
#pragma once

#include <array>
#include <cstring>

// The factory presets as released: name, element order and the "value" text of every
// parameter (nullptr where the PARAM element has no value), in the alphabetical order
// of the parameter IDs below.
namespace FactoryPresetTable
{
// Sets the size of parameterIds and of each entry's values; the order arrays have one slot more,
// for uiState.
constexpr int numParameters = 17;

// The order matters: values[i] in every entry belongs to parameterIds[i], so inserting an ID would
// shift the meaning of every value after it. For example, index 7 is "gain", so the gain text of
// "Bright pluck" is "0.5".
constexpr std::array<const char*, numParameters> parameterIds{
    "accuracy",        "accuracymode",   "attacktime", "dampeddecaytime", "dampingmode",
    "decaytime",       "exciter",        "gain",       "lownoteprotect",  "pickuplfoamount",
    "pickuplfofreq",   "pickuplfophase", "pickuppos",  "pluckampvelsens", "pluckpos",
    "pluckposvelsens", "pluckwidth",
};

// Element orders: A is the alphabetical order followed by "uiState".
constexpr std::array<const char*, numParameters + 1> orderA{
    "accuracy",        "accuracymode",   "attacktime", "dampeddecaytime", "dampingmode",
    "decaytime",       "exciter",        "gain",       "lownoteprotect",  "pickuplfoamount",
    "pickuplfofreq",   "pickuplfophase", "pickuppos",  "pluckampvelsens", "pluckpos",
    "pluckposvelsens", "pluckwidth",     "uiState",
};

// In B, exciter, lownoteprotect, pickuplfophase and pluckwidth come after uiState, while the other
// parameters keep alphabetical order.
constexpr std::array<const char*, numParameters + 1> orderB{
    "accuracy",        "accuracymode",   "attacktime",      "dampeddecaytime", "dampingmode",
    "decaytime",       "gain",           "pickuplfoamount", "pickuplfofreq",   "pickuppos",
    "pluckampvelsens", "pluckpos",       "pluckposvelsens", "uiState",         "exciter",
    "lownoteprotect",  "pickuplfophase", "pluckwidth",
};

// C follows its own order, with lownoteprotect and pickuplfophase placed after uiState.
constexpr std::array<const char*, numParameters + 1> orderC{
    "gain",          "exciter",         "pluckpos",        "pluckwidth", "attacktime",
    "decaytime",     "dampingmode",     "dampeddecaytime", "pickuppos",  "pickuplfoamount",
    "pickuplfofreq", "pluckampvelsens", "pluckposvelsens", "accuracy",   "accuracymode",
    "uiState",       "lownoteprotect",  "pickuplfophase",
};

struct Entry
{
    const char* name;
    // elementOrder treats any letter other than 'A' or 'B' as C.
    char order; // 'A', 'B' or 'C'
    // nullptr marks a PARAM element with no value attribute, such as exciter (index 6) in "Talking
    // synth".
    std::array<const char*, numParameters> values;
};

// The "value" text of the parameter in the entry; nullptr when it has none.
inline const char* valueOf (const Entry& entry, const char* parameterId)
{
    // This is a linear search over the 17 IDs; for "gain" it stops at i = 7 and returns
    // entry.values[7].
    for (size_t i = 0; i < parameterIds.size(); ++i)
        if (std::strcmp (parameterIds[i], parameterId) == 0)
            return entry.values[i];

    // An unknown ID also returns nullptr, the same result as a parameter without a value, so a
    // caller cannot tell the two apart from the return value.
    return nullptr;
}

inline const std::array<const char*, numParameters + 1>& elementOrder (const Entry& entry)
{
    return entry.order == 'A' ? orderA : (entry.order == 'B' ? orderB : orderC);
}

// clang-format off
constexpr std::array<Entry, 16> entries { {
    { "Bright pluck", 'A', { "1.0", "0.0", "0.0", "0.5", "0.0", "5.0", "0.0", "0.5", "0.0", "0.0", "0.9999999403953552", "0.0", "0.75", "0.60000000", "0.03478515520691872", "0.02999999932944775", "0.03999999910593033" } },
    { "Tremolo pad", 'A', { "0.7052631378173828", "1.0", "0.7906864881515503", "0.5", "1.0", "60.0", "0.0", "0.44", "1.0", "0.4364516139030457", "8.665956497192383", "0.0", "0.7813574075698853", "0.5757575631141663", "0.05521484464406967", "0.1075000017881393", "0.06000000238418579" } },
    { "Talking synth", 'B', { "1.0", "1.0", "5.0", "0.9536510705947876", "1.0", "17.52788352966309", nullptr, "0.5", "0.0", "0.9900000095367432", "1.352399945259094", "1.01075267791748", "0.5130078196525574", "0.3939394056797028", "0.009999999776482582", "0.0", "0.08999999612569809" } },
    { "Double bass", 'C', { "0.4842105805873871", "1.0", "4.019377708435059", "0.5", "1.0", "3.78479528427124", "0.0", "2.0", nullptr, "0.1809677481651306", "0.01669984497129917", nullptr, "0.7", "0.6", "0.1576757878065109", "0.0", "0.5899999737739563" } },
    { "Tin bass", 'B', { "0.1894736588001251", "1.0", "5.0", "0.9536510705947876", "1.0", "22.17063140869141", nullptr, "0.5", "0.0", "0.9900000095367432", "0.01087660435587168", "1.01075267791748", "0.5130078196525574", "0.3939394056797028", "0.009999999776482582", "0.0", "0.08999999612569809" } },
    { "Fuzz bass", 'A', { "1.0", "0.0", "5.0", "0.1547849476337433", "1.0", "60.0", "0.0", "0.5", "1.0", "0.4364516139030457", "0.2469662874937057", "0.0", "0.9302734136581421", "0.4545454680919647", "0.07466796785593033", "0.1624999940395355", "0.0" } },
    { "Delay phase", 'A', { "1.0", "0.0", "3.415664434432983", "0.1547849476337433", "0.0", "18.36112403869629", "0.0", "0.5", "1.0", "0.6919354796409607", "0.8683084845542908", "0.9892473220825195", "0.7946191430091858", "0.1212121248245239", "0.886474609375", "0.02749999985098839", "0.01999999955296516" } },
    { "Broken circuit", 'B', { "0.3684210479259491", "0.0", "5.0", "0.9536510705947876", "1.0", "22.17063140869141", "1.0", "1.0", "0.0", "0.468387097120285", "150.4084625244141", "0.3870967626571655", "0.5130078196525574", "0.3939394056797028", "0.5729883909225464", "0.0", "0.0" } },
    { "Pans", 'A', { "0.4315789341926575", "1.0", "0.7906864881515503", "0.5", "0.0", "2.382543563842773", "0.0", "0.55", "1.0", "0.4364516139030457", "0.2469662874937057", "0.0", "0.75", "0.1000000014901161", "0.3544726669788361", "0.02999999932944775", "0.0" } },
    { "Laser harp", 'A', { "1.0", "0.0", "0.7906864881515503", "0.5", "0.0", "18.36112403869629", "1.0", "0.8", "1.0", "0.3087096810340881", "0.3239102065563202", "0.0", "0.7813574075698853", "0.1212121248245239", "0.7703808546066284", "0.1174999997019768", "0.09999999403953552" } },
    { "Noise pip", 'A', { "1.0", "0.0", "3.415664434432983", "0.1547849476337433", "2.0", "18.36112403869629", "0.0", "0.74", "1.0", "0.1490322649478912", "302.8854370117188", "0.0", "0.7813574075698853", "0.1212121248245239", "0.8828125", "0.02749999985098839", "0.0" } },
    { "Soft guitar", 'B', { "0.7684210538864136", "0.0", "5.0", "0.9536510705947876", "0.0", "2.382543563842773", "0.0", "0.5046567320823669", "0.0", "0.0", "0.3239102065563202", "0.9892473220825195", "0.9102734327316284", "0.6666666865348816", "0.2992285192012787", "0.1400000005960464", "0.4800000190734863" } },
    { "Hyper mallet", 'A', { "0.4105263650417328", "0.0", "3.793890476226807", "0.1547849476337433", "0.0", "2.881050586700439", "0.0", "0.45", "1.0", "0.8303225636482239", "28.32252311706543", "0.9892473220825195", "0.554443359375", "0.1212121248245239", "0.0532519556581974", "0.02749999985098839", "0.0" } },
    { "Foil snap", 'B', { "0.3684210479259491", "0.0", "5.0", "0.9536510705947876", "0.0", "2.382543563842773", "1.0", "1.0", "0.0", "0.468387097120285", "5.230790615081787", "0.3870967626571655", "0.5130078196525574", "0.3939394056797028", "0.1884667724370956", "0.1000000014901161", "0.0" } },
    { "Soft pan", 'B', { "0.3684210479259491", "0.0", "5.0", "0.9536510705947876", "0.0", "2.382543563842773", "0.0", "0.5", "0.0", "0.468387097120285", "0.3239102065563202", "0.9892473220825195", "0.6755077838897705", "0.6666666865348816", "0.2573828101158142", "0.1400000005960464", "0.8999999761581421" } },
    { "Bell organ", 'A', { "0.1263157874345779", "1.0", "0.7906864881515503", "0.5", "1.0", "60.0", "0.0", "0.65", "1.0", "0.6919354796409607", "0.01669984497129917", "0.0", "0.7813574075698853", "0.5757575631141663", "0.3892285823822021", "0.1075000017881393", "0.8799999952316284" } },
} };
// clang-format on
} // namespace FactoryPresetTable
