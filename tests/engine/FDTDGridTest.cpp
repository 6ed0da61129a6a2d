/*
 * Tests FDTDGrid, a ring of three time levels of up to 1349 points. Time steps 0, -1 and -2 map to
 * rows relative to currentSlot, and stepForwards advances that slot. Reads outside points 0 to
 * 1348 give 0, writes there are dropped, and the four-lane SIMD read and write treat each lane's
 * index on its own. Guard arrays around the grid and whole-object memcmp catch stray writes;
 * future time steps and oversized shapes throw and change nothing.
 */
#include "EngineTestHelpers.h"

#include "FDTDGrid.h"

#include <climits>
#include <cstring>

namespace
{
// The highest valid point, maxPoints - 1.
constexpr int lastPoint = 1348;
// No grid point ever holds this value, because valueAt is always at least 1.
constexpr float sentinel = -7.0f;

// A grid between two guard zones, every point holding a value that names its row and index.
struct GuardedGrid
{
    float before[8];
    FDTDGrid grid;
    float after[8];

    GuardedGrid()
    {
        std::fill (std::begin (before), std::end (before), sentinel);
        std::fill (std::begin (after), std::end (after), sentinel);

        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= lastPoint; ++i)
                grid.levels[row][i] = valueAt (row, i);
    }

    // Row 2, point 5 holds 20006; since no value inside the grid is 0, an in-grid read can always
    // be told apart from an outside zero.
    static float valueAt (int row, int index) { return static_cast<float> (row * 10000 + index + 1); }

    bool guardsIntact() const
    {
        for (int i = 0; i < 8; ++i)
            if (before[i] != sentinel || after[i] != sentinel)
                return false;

        return true;
    }
};

// read (t, i) computed without the grid's own bounds logic.
float expectedRead (int row, long long index)
{
    // Takes a long long so that index + lane near INT_MAX is computed without overflowing.
    return index >= 0 && index <= lastPoint ? GuardedGrid::valueAt (row, static_cast<int> (index)) : 0.0f;
}

// Indices around both ends, far outside them, and at the int extremes where index + 3 would
// overflow.
const int edgeIndices[] = {INT_MIN, -2000000, -5,   -4,   -3,   -2,   -1,   0,       1,           2,      700,
                           1344,    1345,     1346, 1347, 1348, 1349, 1350, 2000000, INT_MAX - 2, INT_MAX};
} // namespace

TEST (FDTDGrid, TimeStepsAddressTheRingRelativeToNow)
{
    FDTDGrid grid;
    EXPECT_EQ (grid.maxPoints, 1349);
    EXPECT_EQ (grid.numTimeSteps, 3);
    // The slot index is taken modulo 3 from currentSlot: (2 - 301) = -299 wraps to row 1.
    EXPECT_EQ (grid.currentSlot, 2);
    EXPECT_EQ (grid.timeStepToIndex (0), 2);
    EXPECT_EQ (grid.timeStepToIndex (-1), 1);
    EXPECT_EQ (grid.timeStepToIndex (-2), 0);
    EXPECT_EQ (grid.timeStepToIndex (-3), 2);
    EXPECT_EQ (grid.timeStepToIndex (-301), 1);

    grid.write (42.0f, -2, 10);
    grid.write (7.0f, 0, 10);
    // The slot advances to row 0, which held time -2, so the oldest level becomes current and its
    // old contents show at time step 0.
    grid.stepForwards();
    EXPECT_EQ (grid.timeStepToIndex (0), 0);
    EXPECT_EQ (grid.read (0, 10), 42.0f); // the oldest level is now current
    EXPECT_EQ (grid.read (-1, 10), 7.0f);
    EXPECT_EQ (grid.read (-3, 10), grid.read (0, 10));

    // Three further steps complete the ring and bring the slot back to row 0.
    grid.stepForwards();
    grid.stepForwards();
    grid.stepForwards();
    EXPECT_EQ (grid.timeStepToIndex (0), 0);
    EXPECT_EQ (grid.timeStepToIndex (-1), 2);
    EXPECT_EQ (grid.timeStepToIndex (-2), 1);
}

TEST (FDTDGrid, PointsOutsideTheGridReadZeroAndAreNeverWritten)
{
    GuardedGrid g;
    // A byte copy, so a memcmp over the whole struct later covers both guards and every level.
    const GuardedGrid original = g;

    for (int t : {0, -1, -2})
    {
        const int row = g.grid.timeStepToIndex (t);

        for (int index : edgeIndices)
        {
            SCOPED_TRACE (index);
            EXPECT_EQ (g.grid.read (t, index), expectedRead (row, index));

            if (index < 0 || index > lastPoint)
                g.grid.write (123.0f, t, index);
        }
    }

    // Identical bytes show that none of the out-of-range writes, at any time step, landed
    // anywhere.
    EXPECT_EQ (std::memcmp (&g, &original, sizeof (g)), 0);

    // The last point itself is inside the grid and takes a write.
    g.grid.write (5.0f, -1, lastPoint);
    EXPECT_EQ (g.grid.read (-1, lastPoint), 5.0f);
}

TEST (FDTDGrid, ChunkReadsTestEveryLaneOnItsOwn)
{
    GuardedGrid g;

    for (int t : {0, -1, -2})
    {
        const int row = g.grid.timeStepToIndex (t);

        for (int index : edgeIndices)
        {
            SCOPED_TRACE (index);
            // The chunk covers index to index + 3; each lane is 0 or the stored value by its own
            // position, so a chunk straddling an end mixes the two.
            const auto chunk = g.grid.readSIMDChunk (t, index);

            for (size_t lane = 0; lane < 4; ++lane)
                EXPECT_EQ (chunk.get (lane),
                           expectedRead (row, static_cast<long long> (index) + (long long)lane));
        }
    }

    // The edge cases spelled out.
    const int row = g.grid.timeStepToIndex (0);
    // From 1346, lanes 0 to 2 are points 1346 to 1348 and lane 3 falls past the end.
    const auto top = g.grid.readSIMDChunk (0, 1346);
    EXPECT_EQ (top.get (0), GuardedGrid::valueAt (row, 1346));
    EXPECT_EQ (top.get (2), GuardedGrid::valueAt (row, 1348));
    EXPECT_EQ (top.get (3), 0.0f);
    // From -2, lanes 0 and 1 lie before point 0, and lanes 2 and 3 are points 0 and 1.
    const auto bottom = g.grid.readSIMDChunk (0, -2);
    EXPECT_EQ (bottom.get (1), 0.0f);
    EXPECT_EQ (bottom.get (2), GuardedGrid::valueAt (row, 0));
    EXPECT_EQ (bottom.get (3), GuardedGrid::valueAt (row, 1));
}

TEST (FDTDGrid, ChunkWritesStoreOnlyLanesInsideTheGrid)
{
    const float lanes[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    juce::dsp::SIMDRegister<float> values (0.0f);

    for (size_t lane = 0; lane < 4; ++lane)
        values.set (lane, lanes[lane]);

    for (int t : {0, -1, -2})
    {
        for (int index : edgeIndices)
        {
            SCOPED_TRACE (testing::Message() << "t " << t << " index " << index);
            // A fresh grid for each case, so each write is checked on its own.
            GuardedGrid g;
            const int writtenRow = g.grid.timeStepToIndex (t);
            g.grid.writeSIMDChunk (values, t, index);

            ASSERT_TRUE (g.guardsIntact());

            for (int row = 0; row < 3; ++row)
            {
                for (int i = 0; i <= lastPoint; ++i)
                {
                    // The lane that would store into point i; computed in long long, so extreme
                    // indices don't overflow.
                    const long long lane = static_cast<long long> (i) - index;
                    const bool written = row == writtenRow && lane >= 0 && lane < 4;
                    ASSERT_EQ (g.grid.levels[row][i], written ? lanes[lane] : GuardedGrid::valueAt (row, i))
                        << "row " << row << " point " << i;
                }
            }
        }
    }
}

TEST (FDTDGrid, FutureTimeStepsAreRejected)
{
    GuardedGrid g;
    const GuardedGrid original = g;
    const std::string message = "Time step must be <= 0 where 0 is now.";
    const std::vector<float> tooLong (1350, 1.0f);

    // Every accessor rejects time step 1 with the same message.
    expectInvalidArgument ([&] { g.grid.read (1, 0); }, message);
    expectInvalidArgument ([&] { g.grid.write (1.0f, 1, 0); }, message);
    expectInvalidArgument ([&] { g.grid.readSIMDChunk (1, 0); }, message);
    expectInvalidArgument ([&] { g.grid.writeSIMDChunk (juce::dsp::SIMDRegister<float> (1.0f), 1, 0); },
                           message);
    expectInvalidArgument ([&] { g.grid.setShapeAtTimeStep ({0.0f, 1.0f}, 1); }, message);
    expectInvalidArgument ([&] { g.grid.setShapeAtTimeStep (tooLong, 1); },
                           message); // time step is tested first

    // The throws leave the grid and guards untouched.
    EXPECT_EQ (std::memcmp (&g, &original, sizeof (g)), 0);
}

TEST (FDTDGrid, ShapesAreCopiedIntoTheFrontOfOneLevel)
{
    GuardedGrid g;
    const int row = g.grid.timeStepToIndex (-1);

    // The shape is copied from point 0 on; points past its length keep their old values.
    g.grid.setShapeAtTimeStep ({9.0f, 8.0f, 7.0f}, -1);
    EXPECT_EQ (g.grid.levels[row][0], 9.0f);
    EXPECT_EQ (g.grid.levels[row][2], 7.0f);
    EXPECT_EQ (g.grid.levels[row][3], GuardedGrid::valueAt (row, 3));

    const GuardedGrid before = g;
    // An empty shape changes nothing.
    g.grid.setShapeAtTimeStep ({}, -1);
    EXPECT_EQ (std::memcmp (&g, &before, sizeof (g)), 0);

    // 1350 values are one more than the grid's points, so the call throws and writes nothing.
    expectInvalidArgument ([&] { g.grid.setShapeAtTimeStep (std::vector<float> (1350, 1.0f), 0); },
                           "Requested shape does not fit in grid.");
    EXPECT_EQ (std::memcmp (&g, &before, sizeof (g)), 0);

    // Exactly 1349 values fill a whole level without touching the guards.
    std::vector<float> full (1349);
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = -static_cast<float> (i);

    g.grid.setShapeAtTimeStep (full, 0);
    EXPECT_TRUE (g.guardsIntact());
    for (int i = 0; i <= lastPoint; ++i)
        ASSERT_EQ (g.grid.read (0, i), full[static_cast<size_t> (i)]);
}
