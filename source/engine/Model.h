#pragma once

// The rule that turns the model-accuracy setting into a section count. Numbered
// as the choices of the "accuracymode" parameter.
enum AccuracyMode : int
{
    pitchDependent = 0,
    pitchIndependent = 1
};
