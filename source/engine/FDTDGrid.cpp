/*
 * Out-of-line FDTDGrid members: copying a shape into one time level, and the exception that
 * rejects future time steps.
 */
#include "FDTDGrid.h"

#include <algorithm>
#include <stdexcept>

void FDTDGrid::setShapeAtTimeStep (const std::vector<float>& shape, int timeStep)
{
    checkTimeStep (timeStep);

    // Checked before the copy, so a shape that is too long leaves the level untouched.
    if (shape.size() > static_cast<size_t> (pointCapacity))
        throw std::invalid_argument ("Requested shape does not fit in grid.");

    std::copy (shape.begin(), shape.end(), levels[timeStepToIndex (timeStep)]);
}

void FDTDGrid::throwTimeStepError()
{
    throw std::invalid_argument ("Time step must be <= 0 where 0 is now.");
}
