/*
 * Advances one level per sample through idle, attack, decay, sustain and release. setSampleRate
 * must come before setParameters, which turns stage times into per-sample steps. noteOn starts the
 * first stage whose step is positive, and noteOff moves to release. nextSample and fill advance
 * the same state, so they can be mixed. ringOut is set by the owner and only changes the release
 * stage.
 */
#pragma once

// An attack-decay-sustain-release envelope with the framework's ADSR
// semantics, plus the music box's ring-out: a note that started undamped holds
// full level through its release, so a note-off never shortens it.

namespace lullora
{
struct VoiceEnvelope
{
    enum class Stage
    {
        idle,
        attack,
        decay,
        sustain,
        release
    };

    struct Parameters
    {
        float attack = 0.0f, decay = 0.1f, sustain = 1.0f, release = 0.1f;
    };

    Stage stage = Stage::idle;
    Parameters parameters;
    double sampleRate = 44100.0;
    float level = 0.0f;
    // Per-sample level changes; -1 marks a stage of zero length, and callers test for a rate <= 0.
    float attackRate = 0.0f, decayRate = 0.0f, releaseRate = 0.0f;
    // While set, release holds level 1 and never reaches idle by itself; only reset() ends the
    // note.
    bool ringOut = false;

    void setSampleRate (double rate) noexcept { sampleRate = rate; }

    void setParameters (const Parameters& p) noexcept
    {
        parameters = p;
        attackRate = rateFor (1.0f, p.attack);
        // Decay covers 1 - sustain. With sustain 0.4 and decay 0.1 s at 48000 Hz, the step is 0.6
        // / 4800 = 0.000125 per sample.
        decayRate = rateFor (1.0f - p.sustain, p.decay);
        // Assumes release starts from sustain; noteOff recomputes it from the level actually
        // reached.
        releaseRate = rateFor (p.sustain, p.release);

        // A change that leaves the current stage with nothing to do moves on at once. That covers
        // zero time, or a sustain raised above a decaying level. A release with no time resets to
        // idle.
        if ((stage == Stage::attack && attackRate <= 0.0f)
            || (stage == Stage::decay && (decayRate <= 0.0f || level <= p.sustain))
            || (stage == Stage::release && releaseRate <= 0.0f))
            goToNextStage();
    }

    void noteOn() noexcept
    {
        // Attack climbs from the current level, not from zero, so a retriggered voice rises from
        // where it is.
        if (attackRate > 0.0f)
        {
            stage = Stage::attack;
        }
        else if (decayRate > 0.0f)
        {
            level = 1.0f;
            stage = Stage::decay;
        }
        else
        {
            level = parameters.sustain;
            stage = Stage::sustain;
        }
    }

    // Enters the release stage from the current level.
    void noteOff() noexcept
    {
        if (stage == Stage::idle)
            return;
        if (parameters.release > 0.0f)
        {
            // Sized so release reaches 0 in exactly the release time from wherever the level is.
            // For example, level 0.5 and 0.25 s at 48000 Hz gives 0.5 / 12000 per sample.
            releaseRate = (float) (level / (parameters.release * sampleRate));
            stage = Stage::release;
        }
        else
        {
            // A zero release time silences the note at once.
            reset();
        }
    }

    void reset() noexcept
    {
        level = 0.0f;
        stage = Stage::idle;
    }

    bool isActive() const noexcept { return stage != Stage::idle; }

    float nextSample() noexcept
    {
        switch (stage)
        {
            case Stage::idle: return 0.0f;
            case Stage::attack:
                // An overshoot past 1 is clamped, and the following stage starts from exactly 1.
                level += attackRate;
                if (level >= 1.0f)
                {
                    level = 1.0f;
                    goToNextStage();
                }
                break;
            case Stage::decay:
                level -= decayRate;
                if (level <= parameters.sustain)
                {
                    level = parameters.sustain;
                    goToNextStage();
                }
                break;
            // Sustain reads the parameter every sample, so a changed sustain level takes effect
            // immediately.
            case Stage::sustain: level = parameters.sustain; break;
            case Stage::release:
                if (ringOut)
                {
                    level = 1.0f;
                }
                else
                {
                    level -= releaseRate;
                    if (level <= 0.0f)
                        goToNextStage();
                }
                break;
        }
        return level;
    }

    // The next n levels, as n calls of nextSample() would give them; each
    // stage runs as a loop of its own.
    void fill (float* levels, int n) noexcept
    {
        // Every pass either writes up to n or ends a stage, so the loop terminates; each stage
        // change starts a new pass with the new stage.
        int k = 0;
        while (k < n)
        {
            switch (stage)
            {
                case Stage::idle:
                    while (k < n)
                        levels[k++] = 0.0f;
                    break;
                case Stage::attack:
                    ramp (
                        levels, k, n, attackRate, [] (float l) { return l >= 1.0f; },
                        [this] {
                            level = 1.0f;
                            goToNextStage();
                        });
                    break;
                case Stage::decay:
                    ramp (
                        levels, k, n, -decayRate, [this] (float l) { return l <= parameters.sustain; },
                        [this] {
                            level = parameters.sustain;
                            goToNextStage();
                        });
                    break;
                case Stage::sustain:
                case Stage::release:
                    // Sustain, and a ringing-out release, are constant: they fill the rest of the
                    // block in one loop.
                    if (stage == Stage::release && ! ringOut)
                    {
                        ramp (
                            levels, k, n, -releaseRate, [] (float l) { return l <= 0.0f; }, [this] { goToNextStage(); });
                        break;
                    }
                    level = stage == Stage::sustain ? parameters.sustain : 1.0f;
                    while (k < n)
                        levels[k++] = level;
                    break;
            }
        }
    }

private:
    // Moves the level by step each sample from levels[k] on, until it
    // reaches its stage's end; there settle() sets the level and the stage.
    template <typename Reached, typename Settle>
    void ramp (float* levels, int& k, int n, float step, Reached reached, Settle settle) noexcept
    {
        // The sample that reaches the target gets the settled level (1, sustain or 0), exactly as
        // nextSample would return it.
        while (k < n)
        {
            level += step;
            if (reached (level))
            {
                settle();
                levels[k++] = level;
                return;
            }
            levels[k++] = level;
        }
    }

    float rateFor (float distance, float seconds) const noexcept
    {
        // Converts a distance in level over a time in seconds into a per-sample step.
        return seconds > 0.0f ? (float) (distance / (seconds * sampleRate)) : -1.0f;
    }

    void goToNextStage() noexcept
    {
        // From attack, decay is skipped when it has no length; sustain and idle stay put, and
        // sustain leaves only through noteOff.
        if (stage == Stage::attack)
            stage = decayRate > 0.0f ? Stage::decay : Stage::sustain;
        else if (stage == Stage::decay)
            stage = Stage::sustain;
        else if (stage == Stage::release)
            reset();
    }
};
} // namespace lullora
