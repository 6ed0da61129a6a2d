/*
 * Builds envelope tables and steps through them. reset clears the table and calls the subclass's
 * buildEnv, then getNextValue hands out one entry per call.
 */
#include "Envelope.h"

#include <stdexcept>

void LinearEnvelope::reset (int newLengthSamples)
{
    lengthSamples = newLengthSamples;

    if (newLengthSamples <= 0)
        throw std::invalid_argument ("Envelope length must be greater than zero.");

    index = 0;
    active = false;
    values.clear();
    buildEnv (newLengthSamples);
}

float LinearEnvelope::getNextValue()
{
    if (values.empty()) // never reset
        return 0.0f;

    // The value is read before the index advances, so the first read after activation still
    // returns the first entry.
    const float value = values[static_cast<size_t> (index)];

    if (active && !hasFinished())
        ++index;

    return value;
}

bool LinearEnvelope::hasFinished() const
{
    // Reaching the last entry counts as finished, so index never passes it and later reads keep
    // returning it.
    return index >= static_cast<int> (values.size()) - 1;
}

void AttackEnvelope::buildEnv (int)
{
    const int length = lengthSamples;
    values.reserve (values.size() + static_cast<size_t> (length) + 1);
    values.push_back (0.0f);

    // Length L gives L + 1 entries; L = 4: 0, 0.25, 0.5, 0.75, 1.
    for (int j = 1; j <= length; ++j)
        values.push_back (static_cast<float> (j) / static_cast<float> (length));
}

void DecayEnvelope::buildEnv (int length)
{
    values.reserve (values.size() + static_cast<size_t> (length) + 1);
    values.push_back (1.0f);

    // n = 4 gives 1, 0.75, 0.5, 0.25, 0.
    for (int j = length - 1; j >= 0; --j)
        values.push_back (static_cast<float> (j) / static_cast<float> (length));
}
