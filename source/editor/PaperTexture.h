#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's background: paper with faint specks of ink and white and a few
// short ink fibres, generated from a fixed seed, so that every editor on every
// machine gets the same pixels. The editor makes it once, at twice its own size,
// and draws it scaled down.
//
// An RGB image of the given size (no alpha) filled with the paper colour, then
// width x height / 18 specks of 2 x 2 pixels (ink or white, alpha 0.015 to 0.055)
// and 90 fibres (ink lines 8 to 38 pixels long, alpha 0.02 to 0.05), in this
// order of draws from juce::Random seeded 0x5EED. Any thread; takes a few
// milliseconds.
juce::Image makePaperTexture (int width, int height, juce::Colour paper);
