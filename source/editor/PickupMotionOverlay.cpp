/*
 * Shows where the pickup LFO moves the pickup, as marks on a strip laid over the pickup slider.
 * setMotion cleans and stores five values and reports whether any of them changed enough to be
 * seen, so the caller repaints only then. paint reads the same stored fields, cleans them again
 * and draws one of two pictures. At slow LFO rates it draws a single dot at the current position.
 * At fast rates it draws a translucent band between the clamped ends of the sweep, with a
 * half-opacity dot at each end.
 */
#include "PickupMotionOverlay.h"

#include "EditorHelpers.h"
#include "EditorPalette.h"

#include <cmath>

namespace
{
// The pickup slider's range, stretched over the overlay's width.
constexpr float rangeStart = 0.01f;
constexpr float rangeEnd = 0.99f;

constexpr float fastestFollowedFrequency = 12.0f; // Hz: from here on the band is shown
constexpr float markSize = 7.0f;

// The comparison is strict, so a change exactly equal to the threshold does not count as movement.
bool movedBeyond (float now, float before, float threshold)
{
    return std::abs (now - before) > threshold;
}
} // namespace

PickupMotionOverlay::PickupMotionOverlay()
{
    setInterceptsMouseClicks (false, false);
}

PickupMotionOverlay::~PickupMotionOverlay() = default;

bool PickupMotionOverlay::setMotion (float position, float centre, float amount, float frequency,
                                     float newLevel)
{
    position = finiteOrZero (position);
    centre = finiteOrZero (centre);
    amount = finiteOrZero (amount);
    frequency = finiteOrZero (frequency);
    newLevel = finiteOrZero (newLevel);

    // The stored values are overwritten below whether or not this is true, so each comparison is
    // against the previous call only, not against what was last painted.
    const bool moved = movedBeyond (position, currentPosition, 0.0001f) ||
                       movedBeyond (centre, centrePosition, 0.0001f) ||
                       movedBeyond (amount, lfoAmount, 0.0001f) ||
                       movedBeyond (frequency, lfoFrequency, 0.001f) || movedBeyond (newLevel, level, 0.01f);

    currentPosition = position;
    centrePosition = centre;
    lfoAmount = amount;
    lfoFrequency = frequency;
    level = newLevel;
    return moved;
}

void PickupMotionOverlay::paint (juce::Graphics& g)
{
    const auto amount = finiteOrZero (lfoAmount);
    const auto opacity = finiteOrZero (level);

    // Nothing is drawn when the swing is 0.005 or less or the opacity is under 0.01; this matches
    // the threshold PlotPanel uses for the hollow pickup ring.
    if (!(amount > 0.005f && opacity >= 0.01f))
        return;

    const auto width = static_cast<float> (getWidth());
    const auto my = static_cast<float> (getHeight()) * 0.5f;
    // Maps slider values linearly onto the strip, so 0.01 lands at 0 and 0.99 at the full width.
    // For example, with a width of 400, a value of 0.5 gives 0.49 / 0.98 * 400 = 200.
    const auto toX = [width] (float v) { return (v - rangeStart) / (rangeEnd - rangeStart) * width; };
    const auto fillMark = [&] (float x, float alpha)
    {
        g.setColour (EditorPalette::brickRed.withAlpha (alpha));
        g.fillEllipse (x - markSize * 0.5f, my - markSize * 0.5f, markSize, markSize);
    };

    // Below 12 Hz the eye can follow the pickup, so only its current position is marked, at full
    // level opacity.
    if (finiteOrZero (lfoFrequency) < fastestFollowedFrequency)
    {
        fillMark (toX (finiteOrZero (currentPosition)), opacity);
        return;
    }

    // Too fast to follow: the band the pickup sweeps, cut at the ends of the range.
    const auto toClampedX = [&] (float v)
    { return v < rangeStart ? 0.0f : (v > rangeEnd ? width : toX (v)); };
    const auto centre = finiteOrZero (centrePosition);
    // The band is centred on the slider value and spans the whole swing. For example, centre 0.75
    // with amount 0.4 gives 0.55..0.95, which is about 220..384 px on a 400 px strip. With amount
    // 0.6 the upper end, 1.05, is past 0.99 and clamps to the full width.
    const auto xLo = toClampedX (centre - amount / 2.0f);
    const auto xHi = toClampedX (centre + amount / 2.0f);

    g.setColour (EditorPalette::brickRed.withAlpha (0.25f * opacity));
    // The rectangle is widened by one mark size and given a corner radius of half a mark, so its
    // ends are semicircles that line up with the outer edges of the two end dots.
    g.fillRoundedRectangle (xLo - markSize * 0.5f, my - markSize * 0.5f, xHi - xLo + markSize, markSize,
                            markSize * 0.5f);
    fillMark (xLo, 0.5f * opacity);
    fillMark (xHi, 0.5f * opacity);
}
