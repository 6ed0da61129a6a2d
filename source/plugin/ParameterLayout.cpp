#include "ParameterLayout.h"

#include "ComboItems.h"
#include "ParameterIDs.h"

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
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : floatParameters)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID{spec.id, parameterVersion}, spec.name,
            juce::NormalisableRange<float>{spec.start, spec.end, 0.0f, spec.skew}, spec.defaultValue));

    for (const auto& spec : choiceParameters)
        layout.add (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID{spec.id, parameterVersion}, spec.name, spec.choices, 0));

    return layout;
}
