/*
 * Drives one simulated string per note for the synthesiser. startNote sizes the string, lays a
 * velocity-shaped excitation on it, and resets the attack and the LFO. renderNextBlock then moves
 * the pickup every sample, and renderNextSample reads the string before advancing it. An amplitude
 * follower hands a faded note to a short cosine fade of its last output, after which the block
 * ends the note. Every start, re-excitation and block copies the string, the shape and the single
 * values into atomics and hand-overs for other threads.
 */
#include "StringSounds.h"

#include <cmath>

#include "Exciter.h"
#include "InputLimits.h"
#include "SafeMath.h"

namespace
{
constexpr float waveSpeed = 200.0f;
// Pluck and pickup positions are clamped to this range, so neither lands on a fixed end.
constexpr float lowestPosition = 0.01f;
constexpr float highestPosition = 0.99f;
constexpr float maxPluckWidth = 0.9f;
constexpr float fullAmplitude = 0.15f;
// Longest attack the voice builds a ramp for; the "attacktime" parameter ends at
// 5 ms, this only keeps the sample count of a wild value in range.
constexpr float maxAttackSeconds = 1.0f;

// The attack ramp's length in samples: floor (attack time x rate) + 1, at least 1.
int attackLengthFor (float attackTimeSeconds, double sampleRate) noexcept
{
    // Example: 1 ms at 44100 Hz gives floor (44.1) + 1 = 45 samples. A zero or negative time gives
    // 1.
    const auto attackSeconds = safeLimit (0.0f, maxAttackSeconds, attackTimeSeconds);
    return (int)std::floor ((double)attackSeconds * sampleRate) + 1;
}

constexpr int dampingOn = SynthesisSettings::dampingOn;
constexpr int dampingPiano = SynthesisSettings::dampingPiano;

// The hand-over cuts a longer curve short, so it must hold the largest string.
static_assert (CurveHandOver::capacity >= FDTDGrid::pointCapacity,
               "The string-state hand-over must hold every point of the largest string.");
} // namespace

NoteStartSettings NoteStartSettings::from (const SynthesisSettings& s) noexcept
{
    // canReExcite compares the live settings with this copy, taken at note start.
    NoteStartSettings n;
    n.pluckPosition = s.pluckPosition;
    n.pluckWidth = s.pluckWidth;
    n.attackTimeSeconds = s.attackTimeSeconds;
    n.decayTimeSeconds = s.decayTimeSeconds;
    n.dampedDecayTimeSeconds = s.dampedDecayTimeSeconds;
    n.minimumAccuracy = s.minimumAccuracy;
    n.pluckAmplitudeVelocitySensitivity = s.pluckAmplitudeVelocitySensitivity;
    n.pluckPositionVelocitySensitivity = s.pluckPositionVelocitySensitivity;
    n.accuracyMode = s.accuracyMode;
    n.dampingMode = s.dampingMode;
    n.exciterType = s.exciterType;
    return n;
}

//==============================================================================
FDTDStringVoice::FDTDStringVoice (SynthesisSettings& settingsToUse)
    : settings (settingsToUse), sharedPickupPosition (&settingsToUse.pickupPosition)
{
    // Room for the largest string, so that note starts never grow it.
    excitation.reserve ((size_t)FDTDGrid::pointCapacity);

    sharedPickupPosition->reset (SynthesisSettings::pickupPositionRampSteps);

    lfoWaveform.fillSine (0.0f);
    pickupLFO.initialise ([this] (float x) { return lfoWaveform (x); });
    pickupLFO.setFrequency (settings.pickupLFOFrequency.getNextValue());
}

bool FDTDStringVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<FDTDStringSound*> (sound) != nullptr;
}

void FDTDStringVoice::setCurrentPlaybackSampleRate (double newRate)
{
    // Passes the rate on first; a zero or negative rate reserves nothing below.
    juce::SynthesiserVoice::setCurrentPlaybackSampleRate (newRate);

    // Room for the longest attack's table (its length plus the leading 0, and one
    // to spare for rounding), so that no note start at this rate grows it.
    if (newRate > 0.0)
        attack.values.reserve (
            (size_t)attackLengthFor (SynthesisSettings::longestAttackTimeSeconds, newRate) + 2);
}

void FDTDStringVoice::setCurrentPlaybackBlockSize (int newBlockSize)
{
    currentBlockSize = newBlockSize;

    // Sizes the oscillator's block buffer here, on the preparing thread, so that
    // the preparation at every note start finds it the right size already. A
    // sounding note keeps its LFO as it is.
    if (!isVoiceActive())
        pickupLFO.prepare ({getSampleRate(), (juce::uint32)juce::jmax (0, currentBlockSize), 1});
}

void FDTDStringVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    const auto fs = getSampleRate();
    const auto fsf = (float)fs;

    // A fresh ramp for every note, built from the attack time as it is now.
    attack.reset (attackLengthFor (settings.attackTimeSeconds, fs));
    attack.active = true;

    lfoWaveform.fillSine (juce::MathConstants<float>::pi * settings.pickupLFOPhase);
    pickupLFO.prepare ({fs, (juce::uint32)juce::jmax (0, currentBlockSize), 1});

    StringSettings stringSettings{};
    stringSettings.waveSpeed = waveSpeed;
    stringSettings.frequency = (float)juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber);
    // With damping on, the note starts with the damped decay time.
    stringSettings.decayTimeSeconds =
        settings.dampingMode == dampingOn ? settings.dampedDecayTimeSeconds : settings.decayTimeSeconds;
    stringSettings.timeStep = (float)(1.0 / fs);
    stringSettings.minimumAccuracy = limitModelAccuracy (settings.minimumAccuracy);
    stringSettings.accuracyMode = settings.accuracyMode;
    // A cap set through capGridSectionsForNextNote applies to this one note; it is lifted again
    // below, once the string is initialised.
    stringSettings.maxSpatialSections = maxSectionsForNextNote;
    string.initialise (stringSettings);

    lastOutput = 0.0f;
    cheapTailActive = false;
    tailFinished = false;
    tailStarted = false;
    maxSectionsForNextNote = std::numeric_limits<int>::max();
    settingsAtNoteStart = NoteStartSettings::from (settings);
    amplitude = 0.0f;
    peakAmplitude = 0.0f;

    // Example: at 48000 Hz the follower falls by a factor of e every 2400 samples (50 ms), and the
    // output offset every 144 samples (3 ms).
    amplitudeDecay = std::exp (-1.0f / (fsf * 0.05f));
    outputOffset = 0.0f;
    outputOffsetDecay = std::exp (-1.0f / (fsf * 0.003f));

    // These are the sections the note would get at accuracy 1. lastNoteAccuracy is the share the
    // string actually got: 150 of 300 gives 0.5.
    const auto fullAccuracySections = estimateNumSpatialSections (
        stringSettings.frequency, stringSettings.timeStep, 1.0f, pitchIndependent, string.grid.maxPoints);
    lastNoteAccuracy = (float)string.numSections / (float)fullAccuracySections;

    // Must follow initialise, because the shape is sized from the string's new point count.
    setExcitation (velocity);
    string.resetState (excitation);

    // Published at once, so readers see the new note before its first block.
    publishStringState();
    publishReadout();
}

std::vector<float> FDTDStringVoice::buildExcitationShape (float velocity)
{
    std::vector<float> shape;
    buildExcitationShape (velocity, shape);
    return shape;
}

void FDTDStringVoice::buildExcitationShape (float velocity, std::vector<float>& shape)
{
    const auto v = safeLimit (0.0f, 1.0f, velocity);

    // A harder note moves the excitation towards the nearer end of the string.
    const auto p = settings.pluckPosition;
    const auto s = settings.pluckPositionVelocitySensitivity;
    // This reduces to p - s·v below the middle and p + s·v from the middle up. With s = 0.2 at
    // full velocity, 0.3 becomes 0.1 and 0.7 becomes 0.9.
    const auto position = p < 0.5f ? p + ((p - s) - p) * v : p + ((s + p) - p) * v;

    // A softer note lowers the amplitude.
    const auto base = (float)(0.15 - (double)settings.pluckAmplitudeVelocitySensitivity * 0.15);
    const auto peak = (fullAmplitude - base) * v + base;

    PluckSettings pluck;
    pluck.position = safeLimit (lowestPosition, highestPosition, position);
    // A non-finite peak gives amplitude 0 instead.
    pluck.amplitude = std::isfinite (peak) ? peak : 0.0f;
    pluck.width = safeLimit (0.0f, maxPluckWidth, settings.pluckWidth);

    // Any exciter type other than the pluck gets the Hann shape.
    if (settings.exciterType == SynthesisSettings::exciterPluck)
        makeFingerPluck (pluck, string.numPoints, shape);
    else
        makeHannPluck (pluck, string.numPoints, shape);
}

void FDTDStringVoice::setExcitation (float velocity)
{
    // Into the storage reserved at construction, so a note start allocates
    // nothing. The string takes exactly one value per point with fixed (zero)
    // ends; the shape makers give that already.
    buildExcitationShape (velocity, excitation);
    // Pads a short shape with zeros, or cuts a long one, to the point count.
    excitation.resize ((size_t)string.numPoints, 0.0f);
    excitation.front() = 0.0f;
    excitation.back() = 0.0f;

    // Handed to other threads only after the ends are zeroed, so they see exactly what the string
    // was given.
    publishedPluckShape.publish (excitation);
}

void FDTDStringVoice::stopNote (float, bool allowTailOff)
{
    // An all-notes-off reaches free voices too: they have nothing to stop.
    if (!isVoiceActive())
        return;

    // With tail-off the voice keeps sounding. Only piano damping changes the string, switching it
    // to the damped decay; the note then ends when it decays or is culled.
    if (allowTailOff)
    {
        if (settings.dampingMode == dampingPiano)
            string.newDecayTimeSeconds (settings.dampedDecayTimeSeconds);
    }
    else
    {
        // Without tail-off the note still fades over the cheap tail rather than stopping dead;
        // renderNextBlock frees the voice when the fade ends.
        startCheapTail();
    }
}

bool FDTDStringVoice::hasNothingToPlay() const noexcept
{
    if (!isVoiceActive())
        return true;

    if (cheapTailActive)
        return tailFinished;

    return !string.initialised || string.hasDecayed();
}

void FDTDStringVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample,
                                       int numSamples)
{
    if (hasNothingToPlay())
        return;

    // Taken before the loop, so a tail that begins mid-block still publishes the string as it
    // stood when simulation stopped.
    const auto simulatesString = !cheapTailActive;
    auto* const* channels = outputBuffer.getArrayOfWritePointers();
    const auto numChannels = outputBuffer.getNumChannels();

    for (auto i = startSample; i < startSample + numSamples; ++i)
    {
        // Each smoothed value advances one step per sample, whether or not the tail is playing.
        pickupLFO.setFrequency (settings.pickupLFOFrequency.getNextValue());
        const auto halfAmount = settings.pickupLFOAmount.getNextValue() * 0.5f;
        const auto basePosition = sharedPickupPosition->getNextValue();
        const auto lfo = pickupLFO.processSample (0.0f);
        // The LFO swings the pickup by half the amount to either side of the base, with no ramp.
        // Example: amount 0.4, base 0.5 and LFO 1 give 0.7.
        pickupPosition.setCurrentAndTargetValue (
            safeLimit (lowestPosition, highestPosition, lfo * halfAmount + basePosition));

        const auto sample = renderNextSample();

        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][i] += sample;
    }

    // Checked once per block, so a note ends at a block boundary, after its final samples are
    // rendered.
    if (cheapTailActive ? tailFinished : string.hasDecayed())
        endNote();

    if (simulatesString)
        publishStringState();

    publishReadout();
}

float FDTDStringVoice::renderNextSample() noexcept
{
    if (cheapTailActive)
    {
        // The tail repeats the last output scaled by a raised cosine; the gain for the next sample
        // is computed here. Example: at 48000 Hz the fade takes about 720 samples, in steps of
        // π/720.
        const auto out = tailStartValue * tailGain;
        tailPhase += tailPhaseIncrement;

        if (tailPhase >= juce::MathConstants<float>::pi)
        {
            tailFinished = true;
            tailGain = 0.0f;
        }
        else
        {
            tailGain = (std::cos (tailPhase) + 1.0f) * 0.5f;
        }

        updateAmplitudeAndMaybeCull (out);
        lastOutput = out;
        return out;
    }

    // The pickup is read before propagate, so each sample is the state before its step.
    const auto gain = attack.getNextValue();
    const auto out = string.pickup (pickupPosition.getCurrentValue()) * gain + outputOffset;
    outputOffset *= outputOffsetDecay;
    string.propogate();
    lastOutput = out;
    updateAmplitudeAndMaybeCull (out);
    return out;
}

void FDTDStringVoice::updateAmplitudeAndMaybeCull (float sample) noexcept
{
    // Follows peaks at once and falls exponentially. peakAmplitude is the largest value since the
    // note started or was struck again.
    amplitude = std::max (amplitude * amplitudeDecay, std::abs (sample));
    peakAmplitude = std::max (peakAmplitude, amplitude);

    // 0.001 of the peak is 60 dB down. At most one tail starts per note start or re-excitation.
    if (!tailStarted && peakAmplitude > 0.0f && amplitude < 0.001f * peakAmplitude)
        startCheapTail();
}

void FDTDStringVoice::startCheapTail() noexcept
{
    tailStartValue = lastOutput;
    tailGain = 1.0f;
    tailPhase = 0.0f;

    // At a rate so low that 15 ms is one sample or less, a single step of π ends the tail on the
    // next sample.
    const auto tailSamples = (float)((double)0.015f * getSampleRate());
    tailPhaseIncrement =
        tailSamples > 1.0f ? juce::MathConstants<float>::pi / tailSamples : juce::MathConstants<float>::pi;

    tailStarted = true;
    cheapTailActive = true;
    tailFinished = false;
}

bool FDTDStringVoice::canReExcite() const noexcept
{
    const auto& start = settingsAtNoteStart;
    // The string keeps the size and damping it was initialised with, so a change to any setting
    // that fed them calls for a fresh start instead.
    return string.initialised && !tailStarted && settings.minimumAccuracy == start.minimumAccuracy &&
           settings.accuracyMode == start.accuracyMode && settings.dampingMode == start.dampingMode &&
           settings.decayTimeSeconds == start.decayTimeSeconds &&
           settings.dampedDecayTimeSeconds == start.dampedDecayTimeSeconds;
}

void FDTDStringVoice::reExcite (float velocity)
{
    // The output carries on from where it was: the step that the new shape makes
    // at the pickup is taken out and fades away over a few milliseconds.
    const auto position = pickupPosition.getCurrentValue();
    // Example: with the pickup reading 0.02 before the new shape and 0.05 after it, the offset is
    // −0.03. With the attack gain at 1, the next output still reads 0.02.
    const auto before = string.pickup (position);
    setExcitation (velocity);
    string.addExcitation (excitation);
    const auto after = string.pickup (position);
    outputOffset = before - after;

    // The decay restarts from the live settings, which canReExcite found unchanged.
    string.newDecayTimeSeconds (settings.dampingMode == dampingOn ? settings.dampedDecayTimeSeconds
                                                                  : settings.decayTimeSeconds);

    tailStarted = false;
    peakAmplitude = 0.0f;
    cheapTailActive = false;
    setKeyDown (true);

    publishStringState();
    publishReadout();
}

void FDTDStringVoice::killNote() noexcept
{
    endNote();
}

void FDTDStringVoice::endNote() noexcept
{
    clearCurrentNote();
    // The readout shows the voice as free at once, not at the next publish.
    publishedNote.store (-1, std::memory_order_relaxed);
}

int FDTDStringVoice::getCurrentGridCost() const noexcept
{
    return isVoiceActive() && string.initialised && !cheapTailActive ? string.numSections : 0;
}

//==============================================================================
void FDTDStringVoice::publishReadout() noexcept
{
    publishedNote.store (getCurrentlyPlayingNote(), std::memory_order_relaxed);
    publishedNoteAccuracy.store (lastNoteAccuracy, std::memory_order_relaxed);
    publishedPickupPosition.store (pickupPosition.getCurrentValue(), std::memory_order_relaxed);
    publishedAmplitude.store (amplitude, std::memory_order_relaxed);
    publishedPeakAmplitude.store (peakAmplitude, std::memory_order_relaxed);
}

void FDTDStringVoice::publishStringState() noexcept
{
    if (!string.initialised)
        return;

    const float* const now = string.grid.levels[string.grid.timeStepToIndex (0)];
    publishedStringState.publish (string.numPoints, [now] (int i) { return now[i]; });
}

std::vector<float> FDTDStringVoice::getStringState() const
{
    return publishedStringState.read();
}

std::vector<float> FDTDStringVoice::getPluckShape() const
{
    return publishedPluckShape.read();
}

VoiceReadout FDTDStringVoice::getReadout() const noexcept
{
    VoiceReadout r;
    r.note = publishedNote.load (std::memory_order_relaxed);
    r.noteAccuracy = publishedNoteAccuracy.load (std::memory_order_relaxed);
    r.pickupPosition = publishedPickupPosition.load (std::memory_order_relaxed);
    r.amplitude = publishedAmplitude.load (std::memory_order_relaxed);
    r.peakAmplitude = publishedPeakAmplitude.load (std::memory_order_relaxed);
    return r;
}
