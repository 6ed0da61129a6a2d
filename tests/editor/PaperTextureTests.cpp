// The paper background: the same pixels on every run, paper with faint specks.

#include <gtest/gtest.h>

#include "EditorPalette.h"
#include "PaperTexture.h"

namespace
{
constexpr int width = 2 * 660;
constexpr int height = 2 * 470;

// Compares two images row by row with memcmp over the first image's full line stride, padding
// included; it assumes the second image is at least as tall and has the same row layout.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (first.getLinePointer (y), second.getLinePointer (y),
                         static_cast<size_t> (first.lineStride)) != 0)
            return false;

    return true;
}
} // namespace

TEST (PaperTexture, IsTheSameOnEveryCallAndSpeckledAroundThePaperColour)
{
    const auto texture = makePaperTexture (width, height, EditorPalette::paper);
    const auto again = makePaperTexture (width, height, EditorPalette::paper);

    ASSERT_EQ (texture.getFormat(), juce::Image::RGB);
    ASSERT_EQ (texture.getBounds(), juce::Rectangle<int> (0, 0, width, height));
    // Two separate calls with the same arguments must give byte-identical pixels, so nothing that
    // changes between calls may enter the texture.
    EXPECT_TRUE (samePixels (texture, again));

    // Counts exact paper pixels, pixels redder-darker than the paper, bluer ones, and ones whose
    // red is more than 64 away.
    int paper = 0, darker = 0, lighter = 0, farOff = 0;
    const auto paperColour = EditorPalette::paper;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = texture.getPixelAt (x, y);
            paper += pixel == paperColour ? 1 : 0;
            darker += pixel.getRed() < paperColour.getRed() ? 1 : 0;
            lighter += pixel.getBlue() > paperColour.getBlue() ? 1 : 0;
            farOff += std::abs (pixel.getRed() - paperColour.getRed()) > 64 ? 1 : 0;
        }
    }

    // Specks of ink and of white cover a fair share; nothing strays far from paper.
    EXPECT_GT (paper, width * height / 2);
    // For 1320 x 940 pixels, more than 62040 must be darker and more than 31020 lighter.
    EXPECT_GT (darker, width * height / 20);
    EXPECT_GT (lighter, width * height / 40);
    EXPECT_EQ (farOff, 0);
}
