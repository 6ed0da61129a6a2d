#pragma once

#include "Model.h"

#include <vector>

// Where and how strongly a string is plucked or struck.
struct PluckSettings
{
    float position;  // centre of the excitation, as a fraction of the string
    float amplitude; // peak displacement
    float width;     // width of the excitation, as a fraction of the string
};

// A Hann-window bump of the given width centred at the position ("Hammer"):
// n values, zero at both ends, peak equal to the amplitude.
std::vector<float> makeHannPluck (PluckSettings settings, int numPoints);

// A triangle with its apex at the position whose apex is rounded by a raised-cosine
// crossfade over the given width ("Pluck"): n values, zero at both ends.
std::vector<float> makeFingerPluck (PluckSettings settings, int numPoints);

// The same shapes written into `shape`, which takes exactly numPoints values: no
// allocation when its capacity is large enough (for the audio thread).
void makeHannPluck (PluckSettings settings, int numPoints, std::vector<float>& shape);
void makeFingerPluck (PluckSettings settings, int numPoints, std::vector<float>& shape);

// Something that sets a string moving. Does not own the string.
class Exciter
{
public:
    // Throws std::invalid_argument unless the string has been initialised.
    explicit Exciter (FDTDString* stringToExcite);
    virtual ~Exciter() = default;

    virtual void excite() {}

    FDTDString* string;
};

// An exciter that lays a precomputed shape on the string.
class Plucker : public Exciter
{
public:
    Plucker (FDTDString* stringToExcite, PluckSettings settings);
    ~Plucker() override = default;

    // Lays the shape on the string (its resetState).
    void excite() override;

    // Recomputes the shape for the string's current point count.
    virtual void makePluck() {}

    std::vector<float> shape;
    PluckSettings pluckSettings;
};

class HannPlucker : public Plucker
{
public:
    HannPlucker (FDTDString* stringToExcite, PluckSettings settings);
    void makePluck() override;
};

class FingerPlucker : public Plucker
{
public:
    FingerPlucker (FDTDString* stringToExcite, PluckSettings settings);
    void makePluck() override;
};
