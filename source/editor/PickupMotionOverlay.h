#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Marks how the pickup LFO moves the pickup, drawn over the pickup slider (whose
// 0.01..0.99 range it spans): below 12 Hz a dot that follows the last voice's
// pickup, from 12 Hz the whole swept band with a dot at each end. Nothing is
// drawn while the LFO amount is 0.005 or less or the voice's level is under 0.01;
// the level is the marks' opacity.
//
// The plot panel writes the five values every tick of the editor's timer (through
// setMotion) and repaints when they moved. Values that are not finite count as 0.
// Paint only; clicks pass through. Message thread only.
class PickupMotionOverlay : public juce::Component
{
public:
    PickupMotionOverlay();
    ~PickupMotionOverlay() override;

    void paint (juce::Graphics&) override;

    // Stores the values (not finite: 0) and tells whether any moved far enough
    // from the previous ones to show: 0.0001 for the positions and the amount,
    // 0.001 Hz for the frequency, 0.01 for the level.
    bool setMotion (float position, float centre, float amount, float frequency, float level);

    float currentPosition = 0.75f; // the last voice's pickup now, 0..1
    float centrePosition = 0.75f;  // the pickup position the LFO swings around
    float lfoAmount = 0.0f;        // the LFO's whole swing, on the same scale
    float lfoFrequency = 1.0f;     // Hz
    float level = 0.0f;            // the last voice's level, 0..1

private:
    JUCE_DECLARE_NON_COPYABLE (PickupMotionOverlay)
};
