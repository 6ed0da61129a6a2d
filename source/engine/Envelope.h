#pragma once

#include <vector>

// A gain envelope read one value per sample.
class Envelope
{
public:
    virtual ~Envelope() = default;
    virtual float getNextValue() = 0;
    virtual bool hasFinished() const = 0;
};

// An envelope read from a table built by `buildEnv`. After `reset` it stays on its
// first value until `active` is set, then advances one value per read and holds
// the last value once it gets there.
class LinearEnvelope : public Envelope
{
public:
    ~LinearEnvelope() override = default;

    // Starts a new table of the given length (inactive). Throws
    // std::invalid_argument for a length <= 0.
    void reset (int newLengthSamples);

    float getNextValue() override;
    bool hasFinished() const override;

    // Appends the table for the given length.
    virtual void buildEnv (int length) = 0;

    int lengthSamples = 0;
    bool active = false;
    std::vector<float> values;
    int index = 0;
};

// Rises linearly from 0 to 1 over lengthSamples steps: 0, 1/L, ..., 1.
class AttackEnvelope : public LinearEnvelope
{
public:
    void buildEnv (int length) override;
};

// Falls linearly from 1 to 0 over the given number of steps: 1, (n-1)/n, ..., 0.
class DecayEnvelope : public LinearEnvelope
{
public:
    void buildEnv (int length) override;
};
