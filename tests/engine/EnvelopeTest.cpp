/*
 * Tests the linear attack and decay envelopes: reset (n) builds a table of n + 1 evenly spaced
 * values, getNextValue walks it only while active and then holds the last entry, and hasFinished
 * turns true once that last entry is next. A non-positive length throws; lengthSamples takes the
 * rejected value, but the table, read position and active flag stay as they were.
 */
#include "EngineTestHelpers.h"

#include "Envelope.h"

namespace
{
// Reads count values in order, advancing the envelope on each read.
std::vector<float> readValues (LinearEnvelope& envelope, int count)
{
    std::vector<float> values;

    for (int i = 0; i < count; ++i)
        values.push_back (envelope.getNextValue());

    return values;
}
} // namespace

TEST (Envelopes, RampsRunOnceThenHoldTheirLastValue)
{
    AttackEnvelope attack;
    attack.reset (4);
    attack.active = true;
    // Four steps from 0 to 1 give five entries 1/4 apart; every read after the fifth repeats 1.
    EXPECT_EQ (readValues (attack, 7), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ (attack.lengthSamples, 4);

    attack.reset (1);
    attack.active = true;
    EXPECT_EQ (readValues (attack, 3), (std::vector<float>{0.0f, 1.0f, 1.0f}));

    DecayEnvelope decay;
    decay.reset (4);
    decay.active = true;
    EXPECT_EQ (readValues (decay, 7), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
}

TEST (Envelopes, FinishAsSoonAsTheLastValueIsNext)
{
    AttackEnvelope attack;
    attack.reset (3);
    attack.active = true;

    // reset (3) gives the table 0, 1/3, 2/3, 1; after the reads of 0 and 1/3 the envelope is not
    // finished, because 2/3 is still ahead of the last entry.
    EXPECT_FALSE (attack.hasFinished());
    attack.getNextValue();
    attack.getNextValue();
    EXPECT_FALSE (attack.hasFinished());
    EXPECT_EQ (attack.getNextValue(), 2.0f / 3.0f);
    // After the third read returns 2/3, the next value is the final 1, so the envelope counts as
    // finished before 1 is actually read.
    EXPECT_TRUE (attack.hasFinished());
    EXPECT_EQ (attack.getNextValue(), 1.0f);
    EXPECT_EQ (attack.getNextValue(), 1.0f);
}

TEST (Envelopes, StayOnTheFirstValueUntilActivated)
{
    AttackEnvelope attack;
    attack.reset (5);
    // While inactive, each read returns the first entry without moving on.
    EXPECT_EQ (readValues (attack, 4), std::vector<float> (4, 0.0f));
    EXPECT_FALSE (attack.hasFinished());

    // A second reset discards the old table and deactivates.
    attack.active = true;
    readValues (attack, 10);
    attack.reset (2);
    EXPECT_FALSE (attack.active);
    EXPECT_EQ (attack.values.size(), 3u);
    attack.active = true;
    EXPECT_EQ (readValues (attack, 3), (std::vector<float>{0.0f, 0.5f, 1.0f}));

    // Never reset: nothing to read but silence.
    DecayEnvelope fresh;
    // An envelope with no table reads 0, even a decay, whose table would start at 1.
    EXPECT_EQ (fresh.getNextValue(), 0.0f);
}

TEST (Envelopes, NonPositiveLengthsThrowAndKeepTheTable)
{
    AttackEnvelope attack;
    attack.reset (4);
    attack.active = true;
    attack.getNextValue();

    for (int length : {0, -5})
    {
        expectInvalidArgument ([&] { attack.reset (length); }, "Envelope length must be greater than zero.");
        // The rejected length is stored, while the table keeps its 5 entries from reset (4) and
        // index stays at 1 from the single earlier read.
        EXPECT_EQ (attack.lengthSamples, length);
        EXPECT_EQ (attack.values.size(), 5u);
        EXPECT_EQ (attack.index, 1);
        EXPECT_TRUE (attack.active);
    }
}
