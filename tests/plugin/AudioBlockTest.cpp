// The audio block in process: parameters into the engine at block boundaries,
// the gain stage and soft clipping, empty and oversized blocks, the on-screen
// keyboard and the host's track properties.

#include <cmath>

#include "AudioChecks.h"
#include "ProcessorFixture.h"

namespace
{
using Settings = SynthesisSettings;

// One parameter id with a plain value to set, an accessor reading the engine's field, and the
// value that field must reach.
struct SettingCase
{
    const char* id;
    float value;
    float (*read) (const Settings&);
    // Most fields take the plain value as it is. attacktime set to 5 reaches the engine as 0.005,
    // a thousandth of it. pickuppos is read as its ramp's target, since its current value moves
    // only sample by sample.
    float expected;
};

// clang-format off
const SettingCase settingCases[] {
    { "pluckpos",        0.5f,   [] (const Settings& s) { return s.pluckPosition; },                     0.5f   },
    { "pluckwidth",      0.3f,   [] (const Settings& s) { return s.pluckWidth; },                        0.3f   },
    { "attacktime",      5.0f,   [] (const Settings& s) { return s.attackTimeSeconds; },                 0.005f },
    { "decaytime",       12.0f,  [] (const Settings& s) { return s.decayTimeSeconds; },                  12.0f  },
    { "dampeddecaytime", 0.2f,   [] (const Settings& s) { return s.dampedDecayTimeSeconds; },            0.2f   },
    { "accuracy",        0.5f,   [] (const Settings& s) { return s.minimumAccuracy; },                   0.5f   },
    { "pluckampvelsens", 0.2f,   [] (const Settings& s) { return s.pluckAmplitudeVelocitySensitivity; }, 0.2f   },
    { "pluckposvelsens", 0.4f,   [] (const Settings& s) { return s.pluckPositionVelocitySensitivity; },  0.4f   },
    { "accuracymode",    1.0f,   [] (const Settings& s) { return (float) s.accuracyMode; },              1.0f   },
    { "dampingmode",     2.0f,   [] (const Settings& s) { return (float) s.dampingMode; },               2.0f   },
    { "exciter",         1.0f,   [] (const Settings& s) { return (float) s.exciterType; },               1.0f   },
    { "pickuplfophase",  1.5f,   [] (const Settings& s) { return s.pickupLFOPhase; },                    1.5f   },
    { "pickuplfoamount", 0.5f,   [] (const Settings& s) { return s.pickupLFOAmount.getCurrentValue(); }, 0.5f   },
    { "pickuplfofreq",   100.0f, [] (const Settings& s) { return s.pickupLFOFrequency.getCurrentValue(); }, 100.0f },
    { "pickuppos",       0.3f,   [] (const Settings& s) { return s.pickupPosition.getTargetValue(); },   0.3f   },
};
// clang-format on
} // namespace

TEST (AudioBlock, EveryParameterReachesTheEngineAtTheNextBlockBoundary)
{
    PreparedProcessor p;
    const auto& settings = p.processor.getSynthesisSettings();
    // A first block applies whatever is pending, so each case starts from settled settings.
    p.render (64);

    for (const auto& c : settingCases)
    {
        SCOPED_TRACE (c.id);
        const auto before = c.read (settings);
        p.set (c.id, c.value);

        // Setting a parameter alone changes nothing in the engine; only the next block does.
        EXPECT_EQ (c.read (settings), before) << "changed before the block";
        p.render (64);
        // The tolerance is relative to the expected value, and none of the table's expected values
        // is zero.
        EXPECT_NEAR (c.read (settings), c.expected, c.expected * 1.0e-4f);
    }

    // The LFO's frequency and amount jump; the pickup position ramps.
    EXPECT_FALSE (settings.pickupLFOFrequency.isSmoothing());
    EXPECT_FALSE (settings.pickupLFOAmount.isSmoothing());
    EXPECT_TRUE (settings.pickupPosition.isSmoothing());
    // No voice is playing, so the ramp has not moved from the constructed 0.75.
    EXPECT_FLOAT_EQ (settings.pickupPosition.getCurrentValue(), 0.75f);
}

TEST (AudioBlock, RewritingTheSamePickupPositionEveryBlockKeepsOneLinearRamp)
{
    PreparedProcessor p;
    const auto& pickup = p.processor.getSynthesisSettings().pickupPosition;

    // One voice advances the ramp of 4410 steps by one step per sample.
    p.set ("pickuppos", 0.25f);
    // The note keeps a voice running while the processor renders.
    p.play (noteOn (60), 2560, 256);

    // From 0.75 to 0.25 over 4410 steps, 2560 steps give 0.75 - 0.5 * 2560 / 4410, about 0.4598. A
    // ramp restarted in any block would be further from this straight line.
    EXPECT_NEAR (pickup.getCurrentValue(), 0.75f - 0.5f * 2560.0f / 4410.0f, 1.0e-4f);
    EXPECT_FLOAT_EQ (pickup.getTargetValue(), 0.25f);
}

namespace
{
// One gain parameter value, a constant input sample and the output expected for every sample.
struct GainCase
{
    float gain;
    float input;
    float expected;
};

// For example, gain 0.5 on input 0.3 gives tanh(0.6), about 0.537; gain 0 silences the input.
const GainCase gainCases[]{
    {0.5f, 0.3f, std::tanh (4.0f * 0.5f * 0.3f)},
    {0.25f, 0.5f, std::tanh (0.5f)}, // unity gain: only the soft clipping acts
    {1.0f, -0.2f, std::tanh (-0.8f)},
    {0.0f, 0.7f, 0.0f},
};
} // namespace

TEST (AudioBlock, InputAudioLeavesAsTanhOfFourTimesGainTimesInput)
{
    for (const auto& c : gainCases)
    {
        SCOPED_TRACE (c.gain);
        PreparedProcessor p;
        p.set ("gain", c.gain);

        // Both channels hold the same constant for the whole block.
        juce::AudioBuffer<float> buffer (2, 256);

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), c.input, 256);

        juce::MidiBuffer noMidi;
        p.process (buffer, noMidi);

        // Every 51st sample is checked (0, 51, …, 255), six per channel.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; i += 51)
                EXPECT_FLOAT_EQ (buffer.getSample (ch, i), c.expected);
    }
}

TEST (AudioBlock, WithTheInputBusDisabledWhatTheChannelsHeldIsCleared)
{
    // A bare processor is used here so that the layout can be set before prepareToPlay.
    StringSynthAudioProcessor processor;
    ASSERT_TRUE (
        processor.setBusesLayout ({{juce::AudioChannelSet::disabled()}, {juce::AudioChannelSet::stereo()}}));
    processor.prepareToPlay (44100.0, 256);

    // What the host leaves in the channels is not input.
    juce::AudioBuffer<float> buffer (2, 256);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.4f, 256);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), -0.4f, 256);

    juce::MidiBuffer noMidi;
    processor.processBlock (buffer, noMidi);

    // The magnitude over all channels of the whole block must be exactly zero.
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
}

TEST (AudioBlock, SilentWithoutNotesOrInput)
{
    PreparedProcessor p;

    // With no note and no input, each of four blocks must be exactly silent, not just quiet.
    for (int block = 0; block < 4; ++block)
        EXPECT_EQ (p.render (512).getMagnitude (0, 512), 0.0f);
}

namespace
{
struct RenderCase
{
    double sampleRate;
    int blockSize;
};

// Block sizes include 1 and 7 and blocks larger than the 512 the loop prepares for.
const RenderCase renderCases[]{
    {44100.0, 1}, {44100.0, 512},  {48000.0, 64},   {48000.0, 8192},
    {96000.0, 7}, {96000.0, 2048}, {192000.0, 480}, {192000.0, 8192},
};
} // namespace

TEST (AudioBlock, RendersCleanAudioAtEveryRateAndBlockSizeIncludingEmptyAndOversizedBlocks)
{
    constexpr int prepared = 512;

    for (const auto& c : renderCases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, blocks of " + juce::String (c.blockSize));
        PreparedProcessor p (c.sampleRate, c.blockSize);
        // Re-prepared for 512 samples, so the 2048 and 8192 blocks exceed what was prepared.
        p.processor.prepareToPlay (c.sampleRate, prepared); // prepared for less than some blocks bring
        p.set ("decaytime", 0.3f);

        juce::MidiBuffer chord;

        // The chord runs from note 28 to note 100 at full velocity.
        for (const auto note : {28, 52, 76, 100})
            chord.addEvent (juce::MidiMessage::noteOn (1, note, 1.0f), 0);

        p.render (0, chord); // notes sent with an empty block still start

        // At least 8192 samples, and at least two blocks: for blocks of 8192 that is 16384.
        const auto total = juce::jmax (8192, c.blockSize * 2);
        float loudest = 0.0f;

        for (int done = 0; done < total; done += c.blockSize)
        {
            juce::MidiBuffer midi;

            // All notes off goes out in the block that starts exactly at the halfway sample, when
            // one does.
            if (done == total / 2)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

            auto block = p.render (c.blockSize, midi);
            // An empty text from findBadSample is the pass; anything else names the bad sample.
            ASSERT_EQ (AudioChecks::findBadSample (block), "");
            loudest = juce::jmax (loudest, block.getMagnitude (0, 0, c.blockSize));
            // An empty block between every two real ones checks that empty blocks do not disturb
            // the voices.
            p.render (0);
        }

        // The chord must have been heard, so the render was not clean only because it was silent.
        EXPECT_GT (loudest, 0.01f);
    }
}

TEST (AudioBlock, OnScreenKeysPlayedDuringAnEmptyBlockAreNotLost)
{
    PreparedProcessor p;
    auto& synth = p.processor.synth;

    p.processor.keyboardState.noteOn (1, 60, 1.0f);
    // An empty block still takes the key pressed on the on-screen keyboard and starts a voice.
    p.render (0);
    ASSERT_NE (synth.getLastStartedVoice(), nullptr);
    EXPECT_EQ (synth.getLastStartedVoice()->getCurrentlyPlayingNote(), 60);
    EXPECT_TRUE (synth.getLastStartedVoice()->isKeyDown());

    p.processor.keyboardState.noteOff (1, 60, 0.0f);
    p.render (0);
    // The release must also reach the voice through an empty block.
    EXPECT_FALSE (synth.getLastStartedVoice()->isKeyDown()) << "the key release was lost: the note hangs";
}

TEST (AudioBlock, OnScreenKeyboardNotesAreMergedIntoTheBlock)
{
    PreparedProcessor p;
    p.processor.keyboardState.noteOn (1, 64, 0.9f);

    juce::MidiBuffer midi;
    // The keyboard's note is added into the MIDI buffer passed in, as well as being played.
    const auto out = p.render (512, midi);

    // Exactly one event: the key press is neither lost nor doubled.
    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE ((*midi.begin()).getMessage().isNoteOn());
    EXPECT_GT (out.getMagnitude (0, 512), 0.0f);
}

TEST (AudioBlock, PrepareAndReleaseClearTheOnScreenKeysWithoutNoteOffs)
{
    // Both prepareToPlay and releaseResources are tried, each on a fresh processor.
    for (const auto release : {false, true})
    {
        PreparedProcessor p;
        p.processor.keyboardState.noteOn (1, 64, 0.9f);

        if (release)
            p.processor.releaseResources();
        else
            p.processor.prepareToPlay (48000.0, 256);

        EXPECT_FALSE (p.processor.keyboardState.isNoteOn (1, 64));
        juce::MidiBuffer midi;
        p.render (256, midi);
        // The held key is dropped without a note-off being put into the next block.
        EXPECT_TRUE (midi.isEmpty());
    }
}

TEST (AudioBlock, ReportsItsRenderTimeToTheBudget)
{
    PreparedProcessor p;
    // One second of a low note at 44100 Hz gives the load measurement something to time.
    p.play (noteOn (30), 44100);

    // The load is kept both as the smoothed figure and as the value shown on screen.
    EXPECT_GT (p.processor.synth.smoothedLoad, 0.0);
    EXPECT_GT (p.processor.synth.displayedLoad.load(), 0.0f);
}

namespace juce
{
// The platform's message dispatch, as the framework's own modal loops call it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

TEST (AudioBlock, KeepsTheTrackPropertiesAndItsPostedNoticeOutlivesTheProcessor)
{
    juce::AudioProcessor::TrackProperties track;
    track.name = "Strings";
    track.colour = juce::Colours::orange;

    {
        // The processor lives only inside this scope, so it is destroyed before the queued message
        // runs.
        StringSynthAudioProcessor processor;
        processor.updateTrackProperties (track);

        EXPECT_EQ (processor.getTrackProperties().name, "Strings");
        EXPECT_EQ (processor.getTrackProperties().colour, juce::Colours::orange);
    }

    // The notice runs on the message thread after the processor is gone.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
