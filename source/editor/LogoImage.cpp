/*
 * Clips an image to the box around the pixels that stand out from its top-left pixel.
 * loadTrimmedLogo decodes the embedded logo through the image cache and passes the result through
 * that trim.
 */
#include "LogoImage.h"

#include "HalbreckenLogo.h"

#include <cstdlib>

namespace
{
constexpr int visibleAlphaAbove = 15;
constexpr int transparentCornerBelow = 16;
constexpr int colourDistanceAbove = 48;

// A pixel counts when its alpha exceeds 15. If the corner's alpha is under 16, every visible pixel
// counts. Otherwise the summed RGB distance must exceed 48: for example, (100,100,100) against a
// (120,110,100) corner gives 20 + 10 + 0 = 30, so it is treated as background.
bool isContent (juce::Colour pixel, juce::Colour corner) noexcept
{
    if (pixel.getAlpha() <= visibleAlphaAbove)
        return false;

    if (corner.getAlpha() < transparentCornerBelow)
        return true;

    const auto distance = std::abs (pixel.getRed() - corner.getRed()) +
                          std::abs (pixel.getGreen() - corner.getGreen()) +
                          std::abs (pixel.getBlue() - corner.getBlue());
    return distance > colourDistanceAbove;
}
} // namespace

juce::Image trimToContent (const juce::Image& image)
{
    if (!image.isValid())
        return image;

    // The box starts empty, and juce's getUnion returns the other rectangle when one side is
    // empty, so the first content pixel becomes the box.
    juce::Rectangle<int> box;
    {
        // The block confines the read-only BitmapData, so it is released before getClippedImage
        // runs.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        const auto corner = pixels.getPixelColour (0, 0);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (isContent (pixels.getPixelColour (x, y), corner))
                    box = box.getUnion ({x, y, 1, 1});
    }

    return box.isEmpty() ? image : image.getClippedImage (box);
}

juce::Image loadTrimmedLogo()
{
    return trimToContent (
        juce::ImageCache::getFromMemory (halbrecken_logo_png, static_cast<int> (halbrecken_logo_png_len)));
}
