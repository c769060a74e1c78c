/*
 * Two validation steps about saved state. validateStateRoundTrip sets random values on one
 * instance, saves its state and restores it into a second fresh instance, then checks values,
 * re-saved bytes and container layout over several cases. validateDamagedState saves one intact
 * state and feeds damaged versions of its record and, when distinct, of its adapter payload. After
 * each one it checks that parameters stay in range and output stays clean, and at the end that the
 * intact state restores. Both drive instances through BlockRunner, using settle so restored values
 * reach the processor before they are read.
 */
#include "BlockRunner.h"
#include "HostAutomation.h"
#include "HostedParameters.h"
#include "RandomMidi.h"
#include "StateContainer.h"
#include "StateFuzz.h"
#include "ValidationSteps.h"

namespace lullora::host
{
namespace
{
constexpr double stateRate = 44100.0;
constexpr int stateBlock = 256;

// A restored value reaches some formats' hosts only with the plug-in's next
// block, as it does in a playing host; a few blocks settle it.
void settle (BlockRunner& runner, int blocks = 3)
{
    for (int b = 0; b < blocks; ++b)
        runner.process (stateBlock);
}

// Values come in the order automatable lists them, so two arrays taken from the same instance
// compare element by element.
juce::Array<float> valuesOf (juce::AudioPluginInstance& instance)
{
    juce::Array<float> values;
    for (auto* parameter : HostedParameters::automatable (instance))
        values.add (parameter->getValue());
    return values;
}

// Each of expected's parameters is found in actual by ID, so a reordered list still matches.
// Comparison is exact, printed with 9 digits so small drifts show. An empty result means every
// value came back.
juce::String differences (juce::AudioPluginInstance& expected, juce::AudioPluginInstance& actual)
{
    juce::String found;
    for (auto* parameter : HostedParameters::automatable (expected))
    {
        const auto id = HostedParameters::idOf (*parameter);
        auto* twin = HostedParameters::find (actual, id);
        if (twin == nullptr)
            found << id << " missing; ";
        else if (twin->getValue() != parameter->getValue())
            found << id << " " << juce::String (parameter->getValue(), 9) << " came back as "
                  << juce::String (twin->getValue(), 9) << "; ";
    }
    return found;
}

juce::String firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    if (a == b)
        return {};
    size_t i = 0;
    // Stops at the first unequal byte or at the shorter length. Example: 10 and 12 bytes equal
    // throughout the first 10 report "10 and 12 bytes, first difference at 10".
    while (i < a.getSize() && i < b.getSize() && a[i] == b[i])
        ++i;
    // Both states are re-parsed to show the plug-in's own records; a state whose layout is not
    // found shows "(empty)".
    return juce::String ((int) a.getSize()) + " and " + juce::String ((int) b.getSize()) + " bytes, first difference at "
           + juce::String ((int) i) + "; records " + StateFuzz::hexOf (StateContainer (a).record()) + " and "
           + StateFuzz::hexOf (StateContainer (b).record());
}
} // namespace

void validateStateRoundTrip (ValidationRun& run)
{
    const juce::String step = "state";
    auto random = run.randomFor (step);
    // run.repeats chooses between 6 and 40 cases.
    const int cases = run.repeats (6, 40);
    int sameValues = 0, sameBytes = 0, readable = 0;
    juce::String valueFault, byteFault, layoutFault;

    for (int i = 0; i < cases; ++i)
    {
        // Two fresh loads per case, so each restore goes into an instance that has held no other
        // values. A failed load ends the step with no check reported here.
        auto original = run.load (step);
        auto restored = run.load (step);
        if (original == nullptr || restored == nullptr)
            return;

        // Each runner takes its own seed from the step's generator, so the whole case is
        // reproducible from the run's seed.
        BlockRunner first (*original, random.nextInt64());
        first.prepare (stateRate, stateBlock);
        HostAutomation::randomiseAll (*original, random, true);
        settle (first);
        juce::MemoryBlock saved;
        original->getStateInformation (saved);

        BlockRunner second (*restored, random.nextInt64());
        second.prepare (stateRate, stateBlock);
        // The restoring instance is prepared and running before setStateInformation, then settled
        // before it saves again.
        restored->setStateInformation (saved.getData(), (int) saved.getSize());
        settle (second);
        juce::MemoryBlock savedAgain;
        restored->getStateInformation (savedAgain);

        const auto valueDifference = differences (*original, *restored);
        const auto byteDifference = firstDifference (saved, savedAgain);
        const bool found = StateContainer (saved).found();
        sameValues += valueDifference.isEmpty() ? 1 : 0;
        sameBytes += byteDifference.isEmpty() ? 1 : 0;
        readable += found ? 1 : 0;
        // Only the first failing case of each kind is kept for the message, while the counters
        // cover every case.
        if (valueFault.isEmpty() && valueDifference.isNotEmpty())
            valueFault = "case " + juce::String (i) + ": " + valueDifference;
        if (byteFault.isEmpty() && byteDifference.isNotEmpty())
            byteFault = "case " + juce::String (i) + ": " + byteDifference;
        if (layoutFault.isEmpty() && ! found)
            layoutFault = "case " + juce::String (i) + ": " + StateFuzz::hexOf (saved);
        first.release();
        second.release();
    }

    const auto of = " in " + juce::String (cases) + " random settings";
    run.check (sameValues == cases, step, "a fresh instance restores every value" + of, valueFault);
    run.check (sameBytes == cases, step, "the restored instance saves the same bytes" + of, byteFault);
    run.check (readable == cases, step, "the saved state has the format's layout (record found)" + of, layoutFault);
}

void validateDamagedState (ValidationRun& run)
{
    const juce::String step = "damaged-state";
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    RandomMidi midiSource (random);
    BlockRunner runner (*instance, random.nextInt64());
    runner.prepare (stateRate, stateBlock);

    HostAutomation::randomiseAll (*instance, random, false);
    settle (runner);
    juce::MemoryBlock intact;
    instance->getStateInformation (intact);
    const auto intactValues = valuesOf (*instance);
    const StateContainer container (intact);
    // Without a found layout there is no record to damage, so the step stops after this failed
    // check.
    if (! run.check (container.found(), step, "the saved state has the format's layout (record found)",
                     StateFuzz::hexOf (intact)))
        return;

    // Damage where a broken project would carry it to the plug-in: its own
    // record (its reader's business), and the whole payload the format's
    // adapter inside the plug-in reads. (Damage to the host's own container
    // only tests the host's parser, which turns it away.)
    enum class Layer
    {
        record,
        payload
    };
    int adapterCases = 0;
    for (const auto layer : { Layer::record, Layer::payload })
    {
        // Skipped when the payload is just the record (LV2, or VST3 with no adapter block), since
        // it would repeat the record layer.
        if (layer == Layer::payload && container.payload() == container.record())
            continue;
        const auto layerName = layer == Layer::record ? juce::String ("plug-in record")
                                                      : juce::String (container.formatName()) + " adapter payload";
        const auto undamaged = layer == Layer::record ? container.record() : container.payload();

        for (const auto damage : StateFuzz::allDamage)
        {
            // The case count is drawn again for each damage kind.
            const int cases = run.repeats (8, 60);
            juce::String fault;
            int fed = 0;
            // The tally is restarted for each damage kind, so a fault is charged to that kind
            // only.
            runner.tally.restart();
            for (int i = 0; i < cases; ++i)
            {
                // Every case damages the same undamaged bytes; damage does not build up from case
                // to case.
                const auto damaged = StateFuzz::damage (undamaged, damage, random);
                // Record damage keeps the intact adapter block; payload damage replaces the record
                // and block together.
                const auto data = layer == Layer::record ? container.withRecord (damaged) : container.withPayload (damaged);
                // Skipped cases are not counted in fed and are reported together in one note at
                // the end.
                if (layer == Layer::payload && container.adapterReadsDamagedBlock (damaged))
                {
                    ++adapterCases;
                    continue;
                }
                ++fed;
                instance->setStateInformation (data.getData(), (int) data.getSize());
                settle (runner);
                // Read after settling and before playing, so the range check reflects the restore
                // alone.
                const auto outOfRange = HostAutomation::valuesOutOfRange (*instance);

                juce::MidiBuffer chord;
                // A six-note chord at velocity 100 is played after each restore, so a state that
                // only breaks the sound shows up in the tally.
                midiSource.addChord (chord, 6, 100);
                runner.process (stateBlock, chord);
                settle (runner, 10);

                // fault is set the first time the tally is dirty, so case i names the first case
                // whose blocks went wrong.
                if (fault.isEmpty() && (outOfRange.isNotEmpty() || ! runner.tally.clean()))
                    fault = "case " + juce::String (i) + ", fed " + StateFuzz::hexOf (damaged) + ": "
                            + (outOfRange.isNotEmpty() ? outOfRange : runner.tally.firstFault());
            }
            run.check (fault.isEmpty(), step,
                       layerName + ", " + StateFuzz::nameOf (damage) + " (" + juce::String (fed)
                           + " cases): parameters finite, output finite",
                       fault);
        }

        // After all damage kinds, the intact state is restored and compared with the values
        // captured before any damage.
        instance->setStateInformation (intact.getData(), (int) intact.getSize());
        settle (runner);
        run.check (valuesOf (*instance) == intactValues, step, layerName + ": the intact state restores after damage");
    }
    if (adapterCases > 0)
        run.report.note ("  damaged-state: " + juce::String (adapterCases)
                         + " cases not fed: they damage the private block the VST3 adapter adds after the"
                           " plug-in's record, which the framework's adapter trusts (it reads past the data"
                           " when the block's size word is damaged)");
    runner.release();
}
} // namespace lullora::host
