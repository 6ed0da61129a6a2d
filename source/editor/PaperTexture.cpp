/*
 * Renders the paper background into a new image: a paper fill, then specks, then fibres. Each
 * takes its random numbers in a fixed order from one juce::Random, so changing any count, range or
 * draw order changes every pixel after it.
 */
#include "PaperTexture.h"

#include "EditorPalette.h"

namespace
{
constexpr juce::int64 seed = 0x5EED;
constexpr int pixelsPerSpeck = 18;
constexpr int speckSize = 2;
constexpr float speckAlphaBase = 0.015f;
constexpr float speckAlphaRange = 0.04f;
constexpr int numFibres = 90;
constexpr float fibreLengthBase = 8.0f;
constexpr float fibreLengthRange = 30.0f;
constexpr float fibreAlphaBase = 0.02f;
constexpr float fibreAlphaRange = 0.03f;
// A full turn in radians, as a float, used for the fibre angle.
constexpr float fullTurn = 6.2831855f;
} // namespace

juce::Image makePaperTexture (int width, int height, juce::Colour paper)
{
    // The pixels are not cleared on creation, because fillAll covers them next.
    juce::Image texture (juce::Image::RGB, width, height, false);
    juce::Graphics g (texture);
    juce::Random random (seed);

    g.fillAll (paper);

    // The order of the draws fixes every pixel: within a speck bool, float, y, x.
    const auto numSpecks = width * height / pixelsPerSpeck;

    for (int i = 0; i < numSpecks; ++i)
    {
        const auto colour = random.nextBool() ? EditorPalette::ink : juce::Colours::white;
        g.setColour (colour.withAlpha (random.nextFloat() * speckAlphaRange + speckAlphaBase));
        const auto y = random.nextInt (height);
        const auto x = random.nextInt (width);
        // A speck may start in the last row or column and extend past the image, where the drawing
        // is clipped.
        g.fillRect (x, y, speckSize, speckSize);
    }

    // Within a fibre: x, y, length, angle, alpha.
    for (int i = 0; i < numFibres; ++i)
    {
        const auto x = static_cast<float> (random.nextInt (width));
        const auto y = static_cast<float> (random.nextInt (height));
        const auto length = random.nextFloat() * fibreLengthRange + fibreLengthBase;
        const auto angle = random.nextFloat() * fullTurn;
        g.setColour (EditorPalette::ink.withAlpha (random.nextFloat() * fibreAlphaRange + fibreAlphaBase));
        // A fibre can leave the image, and the part outside is clipped.
        g.drawLine (x, y, x + length * std::cos (angle), y + length * std::sin (angle), 1.0f);
    }

    return texture;
}
