#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's logo as the editor's header shows it: decoded from the embedded
// PNG and trimmed to the pixels that differ from its corner. Message thread.

// The part of the image that holds content: the box around every pixel whose
// alpha is above 15 and, unless the top-left pixel is itself (nearly) transparent,
// whose colour differs from that pixel's by more than 48 (the sum of the red,
// green and blue differences). The clipped image shares the original's pixels;
// an image without such pixels, or an invalid one, comes back whole.
juce::Image trimToContent (const juce::Image& image);

// The embedded logo, trimmed; an invalid image when the data does not decode.
juce::Image loadTrimmedLogo();
