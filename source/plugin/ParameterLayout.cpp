#include "ParameterLayout.h"

#include "ComboItems.h"
#include "ParameterIDs.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int parameterVersion = 1;

struct FloatParameterSpec
{
    const char* id;
    const char* name;
    float start;
    float end;
    float skew;
    float defaultValue;
};

struct ChoiceParameterSpec
{
    const char* id;
    const char* name;
    const juce::StringArray& choices;
};

// clang-format off
const FloatParameterSpec floatParameters[] {
    { ParameterIDs::gain,                              "Gain",                                 0.0f,   1.0f,    1.0f,  0.9f  },
    { ParameterIDs::pluckPosition,                     "Pluck Position",                       0.01f,  0.99f,   1.0f,  0.25f },
    { ParameterIDs::pluckWidth,                        "Pluck Width",                          0.0f,   0.9f,    1.0f,  0.0f  },
    { ParameterIDs::pickupPosition,                    "Pickup Position",                      0.01f,  0.99f,   1.0f,  0.75f },
    { ParameterIDs::attackTime,                        "Attack Time",                          0.0f,   5.0f,    1.0f,  0.0f  },
    { ParameterIDs::decayTime,                         "Decay Time",                           0.1f,   60.0f,   1.0f,  5.0f  },
    { ParameterIDs::dampedDecayTime,                   "Damped Decay Time",                    0.005f, 1.0f,    1.0f,  0.5f  },
    { ParameterIDs::accuracy,                          "Model Accuracy",                       0.01f,  1.0f,    1.0f,  1.0f  },
    { ParameterIDs::pickupLFOAmount,                   "Pickup LFO Amount",                    0.0f,   0.99f,   1.0f,  0.0f  },
    { ParameterIDs::pickupLFOFrequency,                "Pickup LFO Frequency",                 0.0f,   2000.0f, 0.15f, 1.0f  },
    { ParameterIDs::pickupLFOPhase,                    "Pickup LFO Phase",                     0.0f,   2.0f,    1.0f,  0.0f  },
    { ParameterIDs::pluckAmplitudeVelocitySensitivity, "Pluck Amplitude Velocity Sensitivity", 0.0f,   1.0f,    1.0f,  0.1f  },
    { ParameterIDs::pluckPositionVelocitySensitivity,  "Pluck Position Velocity Sensitivity",  0.0f,   0.5f,    1.0f,  0.1f  },
};

const ChoiceParameterSpec choiceParameters[] {
    { ParameterIDs::accuracyMode,      "Accuracy Mode",       StringSynthComboItems::accuracyModeComboItems   },
    { ParameterIDs::dampingMode,       "Damping Mode",        StringSynthComboItems::dampingModeComboItems    },
    { ParameterIDs::exciter,           "Exciter",             StringSynthComboItems::exciterComboItems        },
    { ParameterIDs::lowNoteProtection, "Low Note Protection", StringSynthComboItems::lowNoteProtectComboItems },
};
// clang-format on

// How close (relative to the larger magnitude) a value that comes out of the
// normalised-to-plain mapping must be to the parameter's default to be taken as
// the default: the mapping and its inverse lose up to 14 float steps on the way
// through the skewed frequency range, 7 near its default of 1.
constexpr float defaultSnapTolerance = 16.0f * std::numeric_limits<float>::epsilon();

float snapToDefault (float value, float defaultValue) noexcept
{
    const auto magnitude = juce::jmax (std::abs (value), std::abs (defaultValue));
    return std::abs (value - defaultValue) <= defaultSnapTolerance * magnitude ? defaultValue : value;
}

// The framework's mapping of a plain (not symmetric) skew, with one difference:
// a value that the way from plain to normalised and back leaves a few float
// steps off the default is the default exactly. Without it the frequency's
// default of 1 reads 0.99999994 (and hosts show "0.9999999") after construction,
// after a reset to the default and after loading a state that holds it.
juce::NormalisableRange<float> makeRange (const FloatParameterSpec& spec)
{
    const juce::NormalisableRange<float> mapping{spec.start, spec.end, 0.0f, spec.skew};
    const auto defaultValue = spec.defaultValue;

    juce::NormalisableRange<float> range{
        spec.start, spec.end,
        [mapping, defaultValue] (float, float, float proportion)
        { return snapToDefault (mapping.convertFrom0to1 (proportion), defaultValue); },
        [mapping] (float, float, float value) { return mapping.convertTo0to1 (value); },
        [] (float start, float end, float value) { return juce::jlimit (start, end, value); }};

    // For whoever reads the range's shape (a slider attached to the parameter).
    range.skew = spec.skew;
    return range;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : floatParameters)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID{spec.id, parameterVersion}, spec.name, makeRange (spec), spec.defaultValue));

    for (const auto& spec : choiceParameters)
        layout.add (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID{spec.id, parameterVersion}, spec.name, spec.choices, 0));

    return layout;
}
