/*
 * Adds note allocation, a processing budget and a note display to juce::Synthesiser. On each
 * note-on it either strikes again a voice already sounding that note, or fades voices until at
 * most half the pool is simulated and the simulated strings fit a grid budget, then starts a free
 * or stolen voice. The budget is set by a benchmark at preparation, then scaled every block by the
 * smoothed render load. Voices silenced while still audible leave phantom notes in a fixed array;
 * these decay every block and are merged with live voices into the keyboard display. prepareToPlay
 * needs setCurrentPlaybackSampleRate first, because calibration reads the stored rate.
 */
#include "Synthesiser.h"

#include <cmath>

#include "InputLimits.h"

namespace
{
// Share of real time the base budget may use.
constexpr double budgetShareOfRealTime = 0.7;
// Weight of one block in the one-pole load average: at 0.05, a step change in load is about 64%
// absorbed after 20 blocks (1 - 0.95^20).
constexpr double loadSmoothing = 0.05;
// Hysteresis band: the scale shrinks above 0.9, grows below 0.7 and holds in between.
constexpr double highLoad = 0.9;
constexpr double lowLoad = 0.7;
// The scale falls by 2% per block and rises by 0.003 per block. From 1.0 it reaches 0.2 in about
// 80 blocks, and climbing back from 0.2 to 1.0 takes about 267 blocks.
constexpr double scaleFallPerBlock = 0.98;
constexpr double scaleRisePerBlock = 0.003;
constexpr double minBudgetScale = 0.2;
constexpr double maxBudgetScale = 1.0;

// A voice below 5% of its peak leaves no phantom, and a phantom is freed once it decays below this
// level.
constexpr float minPhantomLevel = 0.05f;

// x rounded to the nearest integer, ties to the even one, whatever the FPU's
// rounding mode is.
double roundHalfToEven (double x) noexcept
{
    // Worked cases: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, since floor is -3 and fmod(-3, 2)
    // is -1.
    const auto lower = std::floor (x);
    const auto fraction = x - lower;

    if (fraction > 0.5)
        return lower + 1.0;

    if (fraction < 0.5)
        return lower;

    return std::fmod (lower, 2.0) == 0.0 ? lower : lower + 1.0;
}
} // namespace

StringSynthesiser::StringSynthesiser (SynthesisSettings& settingsToUse) : settings (settingsToUse) {}

FDTDStringVoice* StringSynthesiser::addVoice (FDTDStringVoice* newVoice)
{
    // The base class takes ownership. Reserving one entry per voice lets findFreeVoice add to
    // fadeExclusions without growing it, because a voice is never added twice.
    juce::Synthesiser::addVoice (newVoice);

    const juce::ScopedLock sl (lock);
    fadeExclusions.ensureStorageAllocated (voices.size());
    return newVoice;
}

FDTDStringVoice* StringSynthesiser::asStringVoice (juce::SynthesiserVoice* voice) noexcept
{
    // Yields null for any voice of another type; every caller skips null.
    return dynamic_cast<FDTDStringVoice*> (voice);
}

void StringSynthesiser::setCurrentPlaybackSampleRate (double newRate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate (newRate);
    // Kept in an atomic as well, so the budget and cost methods can read the rate from other
    // threads.
    playbackSampleRate.store (newRate);
}

//==============================================================================
// Processing budget

void StringSynthesiser::prepareToPlay()
{
    // Voices get the block size before the benchmark runs.
    for (auto* voice : voices)
        if (auto* stringVoice = asStringVoice (voice))
            stringVoice->setCurrentPlaybackBlockSize (maxBlockSize);

    calibrateGridPointBudget();
}

int StringSynthesiser::computeGridBudget (double secondsPerGridSectionSample) const
{
    // The budget is the number of grid sections per sample that 70% of real time can pay for. At
    // 48000 Hz and 1e-8 s per section-sample, 0.7 / 48000 / 1e-8 = 1458.3, which the cast
    // truncates to 1458.
    const auto fs = playbackSampleRate.load();

    // Written so that a NaN counts as no measurement.
    if (!(fs > 0.0) || !(secondsPerGridSectionSample > 0.0))
        return defaultGridBudget;

    // Limited while still a double: a tiny measurement gives a huge quotient.
    const auto budget = budgetShareOfRealTime / fs / secondsPerGridSectionSample;
    return (int)juce::jlimit ((double)minGridBudget, (double)maxGridBudget, budget);
}

void StringSynthesiser::applyBudgetScale()
{
    // Rounds base × scale to the nearest integer and never goes above base. A result below
    // minGridBudget is raised to it: a base of 5396 at scale 0.2 gives 1079, while 337 at 0.2
    // gives 67, which becomes 337.
    const auto base = baseGridBudget.load();
    const auto scaled = roundHalfToEven ((double)base * budgetScale);
    currentGridBudget =
        scaled <= (double)(minGridBudget - 1) ? minGridBudget : (int)std::min ((double)base, scaled);
}

void StringSynthesiser::calibrateGridPointBudget()
{
    // Without a sample rate nothing changes, and both budgets keep their previous values.
    if (!(playbackSampleRate.load() > 0.0))
        return;

    measuredSecondsPerGridSectionSample = benchmarkSecondsPerGridSectionSample();

    // No measurement (0 or NaN) gives the default budget.
    budgetScale = 1.0;
    baseGridBudget.store (computeGridBudget (measuredSecondsPerGridSectionSample));
    applyBudgetScale();
    displayedLowestPlayableNote.store (getLowestPlayableNote());
}

void StringSynthesiser::reportBlockRenderTime (double seconds, int numSamples)
{
    const auto fs = playbackSampleRate.load();

    // A NaN or infinite time is no measurement; it would stay in the smoothed
    // load for good.
    if (numSamples <= 0 || !(fs > 0.0) || !std::isfinite (seconds) || seconds < 0.0)
        return;

    // Load is render time divided by the block's duration: 512 samples at 48000 Hz last 10.67 ms,
    // so an 8 ms render gives 0.75. The scale then reacts to the smoothed load, not to this raw
    // value.
    const auto load = seconds / ((double)numSamples / fs);
    smoothedLoad = smoothedLoad + (load - smoothedLoad) * loadSmoothing;
    displayedLoad.store ((float)smoothedLoad);

    auto scale = budgetScale;

    if (smoothedLoad > highLoad)
        scale *= scaleFallPerBlock;
    else if (smoothedLoad < lowLoad)
        scale += scaleRisePerBlock;

    budgetScale = juce::jlimit (minBudgetScale, maxBudgetScale, scale);
    applyBudgetScale();
}

int StringSynthesiser::estimateCostForNote (int midiNote, float accuracy, AccuracyMode mode) const
{
    const auto fs = playbackSampleRate.load();

    if (!(fs > 0.0))
        return 0;

    // Cost is estimateNumSpatialSections for the note's frequency and one-sample time step, with
    // limitModelAccuracy applied to the accuracy and the grid's point capacity passed along. It
    // returns 0 when there is no rate, so every note then fits.
    const auto frequency = (float)juce::MidiMessage::getMidiNoteInHertz (midiNote);
    const auto timeStep = 1.0f / (float)fs;
    return estimateNumSpatialSections (frequency, timeStep, limitModelAccuracy (accuracy), mode,
                                       FDTDGrid::pointCapacity);
}

int StringSynthesiser::estimateTargetCostForNote (int midiNote) const
{
    return estimateCostForNote (midiNote, settings.minimumAccuracy, settings.accuracyMode);
}

int StringSynthesiser::getLowestPlayableNote() const
{
    // Compared against the base budget, not the load-scaled currentGridBudget, so the result does
    // not move with the load.
    const auto budget = baseGridBudget.load();
    const auto accuracy = settings.minimumAccuracy;
    const auto mode = settings.accuracyMode;

    for (int note = 0; note < NoteVisualisation::numNotes; ++note)
        if (estimateCostForNote (note, accuracy, mode) <= budget)
            return note;

    return NoteVisualisation::numNotes;
}

int StringSynthesiser::totalActiveGridCost() const
{
    int total = 0;

    for (auto* voice : voices)
        if (auto* stringVoice = asStringVoice (voice))
            total += stringVoice->getCurrentGridCost();

    return total;
}

//==============================================================================
// Note allocation

void StringSynthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    // Held for the whole note-on so that rendering never sees a voice half-chosen; each sound that
    // matches the note and channel is handled in turn.
    const juce::ScopedLock sl (lock);

    for (auto* sound : sounds)
    {
        if (!(sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel)))
            continue;

        const auto isPlayingThisNote = [&] (juce::SynthesiserVoice* voice) {
            return voice->getCurrentlyPlayingNote() == midiNoteNumber &&
                   voice->isPlayingChannel (midiChannel);
        };

        // A string still sounding this note is struck again.
        FDTDStringVoice* reExcited = nullptr;

        // The first voice in pool order that plays this note on this channel, is active and allows
        // it gets struck again instead of a new voice starting.
        for (auto* voice : voices)
        {
            auto* stringVoice = asStringVoice (voice);

            if (stringVoice != nullptr && isPlayingThisNote (stringVoice) && stringVoice->isVoiceActive() &&
                stringVoice->canReExcite())
            {
                reExcited = stringVoice;
                break;
            }
        }

        if (reExcited != nullptr)
        {
            // The live voice now shows this note, so any phantom for it would be hidden anyway.
            clearPhantomForNote (midiNoteNumber);
            reExcited->reExcite (velocity);
            // The pedals as a fresh start would have them.
            reExcited->setSostenutoPedalDown (false);
            reExcited->setSustainPedalDown (isSustainPedalDown (midiChannel));
            lastStartedVoice.store (reExcited, std::memory_order_release);
            continue;
        }

        // Otherwise every voice on this note and channel is cut without a tail before the new
        // start.
        for (auto* voice : voices)
            if (isPlayingThisNote (voice))
                voice->stopNote (1.0f, false);

        // findFreeVoice may fade other voices first. If it finds none, startVoice returns at once
        // and null is published.
        auto* voice = asStringVoice (findFreeVoice (sound, midiChannel, midiNoteNumber, true));
        startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);

        // Published only now that the voice has its new string and shape.
        lastStartedVoice.store (voice, std::memory_order_release);
    }
}

void StringSynthesiser::startVoice (FDTDStringVoice* voice, juce::SynthesiserSound* sound, int midiChannel,
                                    int midiNoteNumber, float velocity)
{
    if (voice == nullptr || sound == nullptr)
        return;

    // A voice still sounding is being stolen: it leaves a phantom, then is killed before the base
    // class restarts it.
    if (voice->isVoiceActive())
    {
        addPhantomForStolenVoice (voice);
        voice->killNote();
    }

    // Runs after the phantom is added, so a stolen voice that played this same note leaves no
    // phantom behind.
    clearPhantomForNote (midiNoteNumber);
    juce::Synthesiser::startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);
}

void StringSynthesiser::stopVoice (juce::SynthesiserVoice* voice, float velocity, bool allowTailOff)
{
    // Only forwards to the voice.
    voice->stopNote (velocity, allowTailOff);
}

juce::SynthesiserVoice* StringSynthesiser::findFreeVoice (juce::SynthesiserSound* sound, int midiChannel,
                                                          int midiNoteNumber, bool stealIfNoneAvailable)
{
    const juce::ScopedLock sl (lock);

    // Integer division: a pool of 9 allows 4 simulated voices.
    const auto maxActive = voices.size() / 2;

    FDTDStringVoice* freeVoice = nullptr;

    // Ends with the last inactive voice in pool order that can play the sound.
    for (auto* voice : voices)
        if (auto* stringVoice = asStringVoice (voice))
            if (!stringVoice->isVoiceActive() && stringVoice->canPlaySound (sound))
                freeVoice = stringVoice;

    // Voices already fading neither count nor cost.
    fadeExclusions.clearQuick();
    int activeCount = 0;
    int activeCost = 0;

    for (auto* voice : voices)
    {
        auto* stringVoice = asStringVoice (voice);

        if (stringVoice == nullptr || !stringVoice->isVoiceActive())
            continue;

        if (stringVoice->tailStarted)
        {
            fadeExclusions.add (stringVoice);
        }
        else
        {
            ++activeCount;
            activeCost += stringVoice->getCurrentGridCost();
        }
    }

    const auto newCost = estimateTargetCostForNote (midiNoteNumber);

    // At most half the pool simulated, the new note included, within the budget.
    while (activeCount >= maxActive || activeCost + newCost > currentGridBudget)
    {
        if (activeCount <= 0)
            break;

        auto* victim = asStringVoice (findVoiceToSteal (sound, midiChannel, midiNoteNumber, fadeExclusions));

        if (victim == nullptr)
            break;

        activeCost -= victim->getCurrentGridCost();
        --activeCount;
        addPhantomForStolenVoice (victim);
        // The chosen voice is excluded so the next round picks another one, and it no longer
        // counts toward the total.
        victim->stopNote (1.0f, false);
        fadeExclusions.add (victim);
    }

    // No inactive voice: the steal choice runs without exclusions, so it may pick a voice that is
    // already fading, which startVoice then kills.
    if (freeVoice == nullptr && stealIfNoneAvailable)
        return findVoiceToSteal (sound, midiChannel, midiNoteNumber);

    return freeVoice;
}

juce::SynthesiserVoice* StringSynthesiser::findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel,
                                                             int midiNoteNumber) const
{
    return findVoiceToSteal (sound, midiChannel, midiNoteNumber, {});
}

juce::SynthesiserVoice*
StringSynthesiser::findVoiceToSteal (juce::SynthesiserSound* sound, int, int,
                                     const juce::Array<FDTDStringVoice*>& exclude) const
{
    // In order of note-on, oldest first: the first voice whose key is up and
    // that no pedal holds, else the first whose key is up, else the oldest. No
    // note is protected.
    FDTDStringVoice* oldest = nullptr;
    FDTDStringVoice* oldestKeyUp = nullptr;
    FDTDStringVoice* oldestReleased = nullptr;

    // A null current always loses, so the first eligible voice seeds each choice.
    const auto older = [] (FDTDStringVoice* candidate, FDTDStringVoice* current)
    { return current == nullptr || candidate->wasStartedBefore (*current); };

    for (auto* voice : voices)
    {
        auto* stringVoice = asStringVoice (voice);

        if (stringVoice == nullptr || !stringVoice->canPlaySound (sound) || exclude.contains (stringVoice) ||
            !stringVoice->isVoiceActive())
            continue;

        // Every eligible voice competes for oldest; only voices whose key is up go on to the later
        // two choices.
        if (older (stringVoice, oldest))
            oldest = stringVoice;

        if (stringVoice->isKeyDown())
            continue;

        if (older (stringVoice, oldestKeyUp))
            oldestKeyUp = stringVoice;

        if (!stringVoice->isSustainPedalDown() && !stringVoice->isSostenutoPedalDown() &&
            older (stringVoice, oldestReleased))
            oldestReleased = stringVoice;
    }

    if (oldestReleased != nullptr)
        return oldestReleased;

    return oldestKeyUp != nullptr ? oldestKeyUp : oldest;
}

//==============================================================================
// Pedals

bool StringSynthesiser::isSustainPedalDown (int midiChannel) const noexcept
{
    // A channel outside 0..16 reads as pedal up.
    return juce::isPositiveAndBelow (midiChannel, (int)sustainPedalsDown.size()) &&
           sustainPedalsDown[(size_t)midiChannel];
}

void StringSynthesiser::handleSustainPedal (int midiChannel, bool isDown)
{
    const juce::ScopedLock sl (lock);
    juce::Synthesiser::handleSustainPedal (midiChannel, isDown);

    // Out-of-range channels update only the base class.
    if (juce::isPositiveAndBelow (midiChannel, (int)sustainPedalsDown.size()))
        sustainPedalsDown[(size_t)midiChannel] = isDown;
}

void StringSynthesiser::allNotesOff (int midiChannel, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);
    juce::Synthesiser::allNotesOff (midiChannel, allowTailOff);

    // The base class releases the sustain pedal of every channel here.
    sustainPedalsDown.fill (false);
}

//==============================================================================
// Phantom notes and the note display

void StringSynthesiser::addPhantomForStolenVoice (FDTDStringVoice* voice)
{
    // No phantom for an inactive voice or a zero or NaN peak. The negated comparison below also
    // drops a NaN level.
    if (voice == nullptr || !voice->isVoiceActive() || !(voice->peakAmplitude > 0.0f))
        return;

    const auto level = voice->amplitude / voice->peakAmplitude;

    if (!(level >= minPhantomLevel))
        return;

    const auto note = voice->getCurrentlyPlayingNote();
    PhantomNote* slot = nullptr;

    // Slot choice: the slot already holding this note, else a free slot, else the quietest slot is
    // overwritten.
    for (auto& phantom : phantomNotes)
    {
        if (phantom.midiNote == note)
        {
            slot = &phantom;
            break;
        }
    }

    if (slot == nullptr)
    {
        for (auto& phantom : phantomNotes)
        {
            if (phantom.midiNote < 0)
            {
                slot = &phantom;
                break;
            }
        }
    }

    if (slot == nullptr)
    {
        slot = &phantomNotes[0];

        for (auto& phantom : phantomNotes)
            if (phantom.displayLevel < slot->displayLevel)
                slot = &phantom;
    }

    slot->midiNote = note;
    slot->displayLevel = level;
    // The phantom decays as level × lossFactor^samples, matching the string it came from.
    slot->decayPerSample = voice->string.lossFactor;
}

void StringSynthesiser::clearPhantomForNote (int midiNote)
{
    for (auto& phantom : phantomNotes)
        if (phantom.midiNote == midiNote)
            phantom.midiNote = -1;
}

void StringSynthesiser::advancePhantomNotes (int numSamples)
{
    const juce::ScopedLock sl (lock);

    for (auto& phantom : phantomNotes)
    {
        if (phantom.midiNote < 0)
            continue;

        // Example: with lossFactor 0.9999 over 512 samples the factor is about 0.950, so a level
        // of 0.5 becomes 0.475.
        phantom.displayLevel = std::pow (phantom.decayPerSample, (float)numSamples) * phantom.displayLevel;

        if (phantom.displayLevel < minPhantomLevel)
            phantom.midiNote = -1;
    }
}

NoteVisualisation StringSynthesiser::getNoteVisualisation() const
{
    const juce::ScopedLock sl (lock);
    NoteVisualisation display;

    // Live voices are filled in first, held or released, at amplitude over peak.
    for (auto* voice : voices)
    {
        auto* stringVoice = asStringVoice (voice);

        if (stringVoice == nullptr || !stringVoice->isVoiceActive())
            continue;

        const auto note = stringVoice->getCurrentlyPlayingNote();

        if (!juce::isPositiveAndBelow (note, NoteVisualisation::numNotes))
            continue;

        auto& entry = display[note];
        entry.displayState = stringVoice->isKeyDown() ? NoteDisplayState::held : NoteDisplayState::released;
        entry.displayLevel =
            stringVoice->peakAmplitude > 0.0f ? stringVoice->amplitude / stringVoice->peakAmplitude : 0.0f;
    }

    for (const auto& phantom : phantomNotes)
    {
        if (!juce::isPositiveAndBelow (phantom.midiNote, NoteVisualisation::numNotes))
            continue;

        auto& entry = display[phantom.midiNote];

        // A phantom shows only on a note that no live voice shows.
        if (entry.displayState == NoteDisplayState::silent)
        {
            entry.displayState = NoteDisplayState::phantom;
            entry.displayLevel = phantom.displayLevel;
        }
    }

    return display;
}

void StringSynthesiser::publishDisplay()
{
    // Takes the lock through getNoteVisualisation, so it belongs after rendering on the audio
    // thread.
    displayedNotes.publish (getNoteVisualisation());
    displayedLowestPlayableNote.store (getLowestPlayableNote());
}
