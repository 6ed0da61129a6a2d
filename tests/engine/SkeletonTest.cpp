/*
 * Checks that a juce::dsp::SIMDRegister of floats holds exactly four lanes when these tests are
 * built.
 */
#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include "SynthesisSettings.h"

TEST (Skeleton, FourLaneRegister)
{
    EXPECT_EQ (juce::dsp::SIMDRegister<float>::size(), 4u);
}
