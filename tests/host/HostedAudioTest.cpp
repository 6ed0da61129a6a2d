// The built plug-in playing in a host: notes in, strings out, input audio through
// the gain and the soft clipper, the host's bypass, and every rate and block size.

#include <algorithm>
#include <cmath>

#include "AudioChecks.h"
#include "HostedPlugin.h"

namespace
{
// Parameter 0 is the input gain; per the test below, its normalised value times 4 is the factor
// ahead of tanh.
constexpr int gainIndex = 0;

class HostedAudio : public HostedPlugin
{
protected:
    void prepare (double rate, int blockSize)
    {
        // Kept for sine, which needs the rate the instance was prepared with.
        sampleRate = rate;
        instance->prepareToPlay (rate, blockSize);
    }

    // Plays numSamples in blocks (one empty block when numSamples is 0), the MIDI
    // in the first block, input from inputAt (sample index) on both channels;
    // returns the left channel and checks every block for samples that must
    // never leave the plug-in.
    template <typename Input>
    std::vector<float> play (juce::MidiBuffer midi, int numSamples, int blockSize, Input&& inputAt)
    {
        std::vector<float> left;
        int done = 0;

        // A do-while so that numSamples 0 still sends one zero-length block, which is how notes
        // are delivered in an empty block.
        do
        {
            // The last block is shorter when numSamples is not a multiple of blockSize.
            const auto n = juce::jmin (blockSize, numSamples - done);
            juce::AudioBuffer<float> buffer (2, n);

            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, inputAt (done + i));

            instance->processBlock (buffer, midi);
            // MIDI goes only with the first block.
            midi.clear();

            // An empty string means findBadSample found nothing.
            EXPECT_EQ (AudioChecks::findBadSample (buffer), "") << "in the block from sample " << done;

            for (int i = 0; i < n; ++i)
            {
                // The same input on both channels must come out the same on both; only the first
                // differing sample in a block is reported.
                if (buffer.getSample (0, i) != buffer.getSample (1, i))
                {
                    ADD_FAILURE() << "the channels differ at sample " << done + i;
                    break;
                }
            }

            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
            done += n;
        } while (done < numSamples);

        return left;
    }

    std::vector<float> play (juce::MidiBuffer midi, int numSamples, int blockSize = 512)
    {
        return play (std::move (midi), numSamples, blockSize, [] (int) { return 0.0f; });
    }

    float sine (int i) const
    {
        // A 330 Hz sine with a 0.6 peak, taken by absolute sample index so that consecutive calls
        // to play continue its phase.
        return 0.6f * std::sin ((float)(2.0 * juce::MathConstants<double>::pi * 330.0 * i / sampleRate));
    }

    static juce::MidiBuffer noteOn (int note)
    {
        juce::MidiBuffer midi;
        // Velocity 100 on channel 1, at the start of the block.
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)100), 0);
        return midi;
    }

    double sampleRate = 0.0;
};
} // namespace

TEST_F (HostedAudio, ANoteSoundsAtHalfItsFrequencyAndDecays)
{
    prepare (48000.0, 512);
    // With no note and no input the output is exactly zero.
    const auto silence = play ({}, 4096);
    EXPECT_EQ (*std::max_element (silence.begin(), silence.end()), 0.0f);
    EXPECT_EQ (*std::min_element (silence.begin(), silence.end()), 0.0f);

    // 57600 samples are 1.2 s at 48 kHz.
    const auto note = play (noteOn (69), 57600); // A4, 440 Hz: the string sounds at 220 Hz
    const std::vector<float> early (note.begin() + 4800, note.begin() + 4800 + 8192);
    // 8192 samples from 0.1 s in, searched between about 147 Hz and 880 Hz.
    const auto pitch = AudioChecks::estimatePitch (early, sampleRate, 220.0 / 1.5, 220.0 * 4.0);

    EXPECT_NEAR (pitch.frequency, 220.0, 2.0);
    EXPECT_GT (pitch.clarity, 0.9);
    EXPECT_GT (AudioChecks::rms (note, 4800, 4800), 0.01f);
    // By 1 s the level must have fallen below half of what it was at 0.1 s.
    EXPECT_LT (AudioChecks::rms (note, 48000, 4800), 0.5f * AudioChecks::rms (note, 4800, 4800));
}

TEST_F (HostedAudio, InputLeavesAsTanhOfFourTimesGainTimesInputAndGainAutomationTakesEffectAtTheNextBlock)
{
    prepare (48000.0, 256);

    // The default gain gives a factor of 2, so each output is tanh(2 × input).
    const auto atHalfGain = play ({}, 256, 256, [this] (int i) { return sine (i); });
    parameter (gainIndex).setValueNotifyingHost (0.25f); // unity gain: only the soft clipper acts
    // The second block continues the sine where the first stopped.
    const auto atUnityGain = play ({}, 256, 256, [this] (int i) { return sine (256 + i); });

    for (int i = 0; i < 256; ++i)
    {
        // Every sample matches within 1e-6, so the new gain applies fully from the first sample of
        // the next block, with no ramp.
        ASSERT_NEAR (atHalfGain[(size_t)i], std::tanh (2.0f * sine (i)), 1.0e-6f) << i;
        ASSERT_NEAR (atUnityGain[(size_t)i], std::tanh (sine (256 + i)), 1.0e-6f) << i;
    }
}

TEST_F (HostedAudio, UnderTheHostBypassTheInputPassesAndNotesNeverReachTheSynthesiser)
{
    // Both values count as bypass on; each round uses a fresh instance.
    for (const auto bypass : {0.5f, 1.0f})
    {
        SCOPED_TRACE (bypass);
        instance = host->createInstance();
        prepare (48000.0, 512);

        instance->getBypassParameter()->setValueNotifyingHost (bypass);
        const auto bypassed = play (noteOn (60), 1024, 512, [this] (int i) { return sine (i); });

        // The bypassed output is the input unchanged, bit for bit, and the note-on sent with it is
        // dropped.
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (bypassed[(size_t)i], sine (i)) << i;

        instance->getBypassParameter()->setValueNotifyingHost (0.0f);
        // After bypass ends, 4096 silent samples show that the note never started.
        const auto after = play ({}, 4096);
        EXPECT_EQ (*std::max_element (after.begin(), after.end()), 0.0f)
            << "the note reached the synthesiser";
    }
}

TEST_F (HostedAudio, PlaysCleanlyAtEveryRateAndBlockSizeAndThroughEmptyBlocks)
{
    for (const auto rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        for (const auto blockSize : {1, 64, 8192})
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, blocks of " + juce::String (blockSize));
            // Released and prepared again for each of the 12 pairs of rate and block size.
            instance->releaseResources();
            prepare (rate, blockSize);
            parameter (5).setValueNotifyingHost (0.0f); // the shortest decay time

            juce::MidiBuffer chord;

            // Four notes, two octaves apart, at full velocity.
            for (const auto note : {28, 52, 76, 100})
                chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)127), 0);

            play (chord, 0); // an empty block carrying the notes
            // At least two blocks even at a block size of 8192, with a quiet sine on the input; a
            // final empty block follows.
            const auto out = play ({}, juce::jmax (4096, 2 * blockSize), blockSize,
                                   [this] (int i) { return 0.1f * sine (i); });
            play ({}, 0);

            EXPECT_GT (*std::max_element (out.begin(), out.end()), 0.1f);
        }
    }
}

TEST_F (HostedAudio, StaysCleanWhileEveryParameterIsAutomatedMidStream)
{
    prepare (48000.0, 256);
    // A fixed seed gives the same random values on every run.
    juce::Random random (17);
    const auto numParameters = 17;
    float loudest = 0.0f;

    // Blocks 0 to 16 set every parameter to 0 and blocks 17 to 33 set them to 1; later blocks use
    // random values.
    for (int block = 0; block < 240; ++block)
    {
        // Each parameter to an end of its range in turn, then anywhere in it.
        for (int index = 0; index < numParameters; ++index)
            parameter (index).setValueNotifyingHost (
                block < 2 * numParameters ? (block / numParameters == 0 ? 0.0f : 1.0f) : random.nextFloat());

        // The gain goes back to 0.5 each block, so the input level stays the same.
        parameter (gainIndex).setValueNotifyingHost (0.5f);
        // Every eighth block starts a note, 24 + block % 80, giving notes 24 to 96 in steps of 8.
        const auto out = play (block % 8 == 0 ? noteOn (24 + block % 80) : juce::MidiBuffer(), 256, 256,
                               [this, block] (int i) { return 0.05f * sine (block * 256 + i); });
        loudest = juce::jmax (loudest, *std::max_element (out.begin(), out.end()));
    }

    // The loudest sample must exceed the input sine's 0.05 peak.
    EXPECT_GT (loudest, 0.05f);
}
