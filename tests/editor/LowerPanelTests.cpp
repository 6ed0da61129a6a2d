// The decay, pickup-LFO and model-accuracy panels on a real processor's
// parameters, attached as the editor attaches them: where values and ticks land
// on screen, what clicks on the views do to the parameters, and how the two
// read-outs repaint.
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "ParameterIDs.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>

using namespace GuiTestSupport;
using namespace ViewTestSupport;
namespace Palette = EditorPalette;

namespace
{
// The three panels with their carriers attached to a processor's parameters.
struct AttachedPanels
{
    // The carriers are attached before the panels are laid out at the editor's sizes. The damped
    // bar's enabled state is then set once from the current damping mode; later mode changes reach
    // it through the callback given to DecayPanel.
    AttachedPanels()
    {
        attachments.attach (decay);
        attachments.attach (lfo);
        attachments.attach (accuracy);

        decay.initialise (214, 185);
        enableDampedDecayForDampingMode (decay);
        lfo.initialise (214, 185);
        accuracy.initialise (216, 185);
    }

    // Members are constructed in declaration order, so the processor and the look-and-feel exist
    // before the panels that use them.
    StringSynthAudioProcessor processor;
    KnobLookAndFeel knobLookAndFeel;
    // The callback captures this and names the decay member, so it relies on being called only
    // after construction has finished.
    DecayPanel decay{&knobLookAndFeel, [this] { enableDampedDecayForDampingMode (decay); }};
    PickupLFOPanel lfo{&knobLookAndFeel};
    ModelAccuracyPanel accuracy{&knobLookAndFeel};
    ParameterAttachments attachments{processor.parameters}; // destroyed before the panels
};

// A panel painted on paper, as the editor shows it.
juce::Image render (ControlPanel& panel)
{
    return renderOnPaper (panel.getWidth(), panel.getHeight(),
                          [&] (juce::Graphics& g) { panel.paintEntireComponent (g, true); });
}

// A tight tolerance of 8, so the light 25–28 % fills and antialiased edges count as ink here.
const auto notPaper = [] (juce::Colour c) { return !isNear (c, Palette::paper, 8); };

//==============================================================================
// Bar fills: the x of the fill's right edge, found in the bar's middle row.
struct BarEdgeCase
{
    const char* name;
    // Puts the panels into the case's state, either through a parameter or through a read-out
    // setter.
    std::function<void (AttachedPanels&)> show;
    std::function<PaperBar&(AttachedPanels&)> bar;
    double proportion;                // where the edge must lie along the bar
    // Left empty where the fill is too narrow, or too close to a sliver, to sample 3 px inside the
    // bar.
    std::optional<juce::Colour> fill; // the fill's colour over paper, where it is wide enough
};

TEST (LowerPanels, BarFillsEndWhereTheirMappingPutsTheValue)
{
    // Builds a closure that sets a parameter's plain value. The read-outs below go instead through
    // the panel's display setters, because they show measurements rather than parameters.
    const auto parameter = [] (const char* id, float value)
    { return [id, value] (AttachedPanels& f) { setPlainValue (f.processor, id, value); }; };
    const auto decayBar = [] (AttachedPanels& f) -> PaperBar& { return f.decay.decayBar; };
    const auto dampedBar = [] (AttachedPanels& f) -> PaperBar& { return f.decay.dampedDecayBar; };
    const auto frequencyBar = [] (AttachedPanels& f) -> PaperBar& { return f.lfo.lfoFrequencyBar; };
    const auto phaseBar = [] (AttachedPanels& f) -> PaperBar& { return f.lfo.lfoPhaseBar; };
    const auto amountBar = [] (AttachedPanels& f) -> PaperBar& { return f.lfo.lfoAmountBar; };
    const auto accuracyBar = [] (AttachedPanels& f) -> PaperBar& { return f.accuracy.accuracyBar; };
    const auto lastNoteBar = [] (AttachedPanels& f) -> PaperBar& { return f.accuracy.achievedAccuracyBar; };
    const auto loadBar = [] (AttachedPanels& f) -> PaperBar& { return f.accuracy.cpuLoadBar; };
    const auto lastNote = [] (float v)
    { return [v] (AttachedPanels& f) { f.accuracy.setDisplayedAchievedAccuracy (v); }; };
    const auto load = [] (float v)
    { return [v] (AttachedPanels& f) { f.accuracy.setDisplayedCpuLoad (v); }; };

    const auto brick = blend (Palette::paper, Palette::brickRed, 0.25f);
    const auto blue = blend (Palette::paper, Palette::blue, 0.28f);
    const auto warning = blend (Palette::paper, Palette::warningRed, 0.28f);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    // Proportions follow each mapping. Decay is skewed so that 2.5 s sits at one half, with skew =
    // ln 0.5 / ln(2.4 / 59.9) ≈ 0.2155. For 5 s that gives (4.9 / 59.9)^0.2155 ≈ 0.583. The LFO
    // frequency works the same way: (1 / 2000)^0.1505 ≈ 0.319. Read-outs clamp to their ranges,
    // NaN shows the minimum, and loads above 0.85 turn warning red.
    const std::vector<BarEdgeCase> cases{
        {"decay at its minimum keeps a sliver", parameter (ParameterIDs::decayTime, 0.1f), decayBar, 0.0, {}},
        {"decay 2.5 s at the middle", parameter (ParameterIDs::decayTime, 2.5f), decayBar, 0.5, brick},
        {"decay 5 s", parameter (ParameterIDs::decayTime, 5.0f), decayBar, 0.583, brick},
        {"decay 60 s fills the bar", parameter (ParameterIDs::decayTime, 60.0f), decayBar, 1.0, brick},
        {"damped decay maps linearly (disabled shade)", parameter (ParameterIDs::dampedDecayTime, 0.5f),
         dampedBar, 0.497, blend (Palette::paper, Palette::disabledShade, 0.25f)},
        {"LFO 20 Hz at the middle", parameter (ParameterIDs::pickupLFOFrequency, 20.0f), frequencyBar, 0.5,
         brick},
        {"LFO 1 Hz", parameter (ParameterIDs::pickupLFOFrequency, 1.0f), frequencyBar, 0.319, brick},
        {"LFO phase 1 pi at the middle", parameter (ParameterIDs::pickupLFOPhase, 1.0f), phaseBar, 0.5,
         brick},
        {"LFO amount 0.99 fills the bar", parameter (ParameterIDs::pickupLFOAmount, 0.99f), amountBar, 1.0,
         brick},
        {"LFO amount 0 keeps a sliver", parameter (ParameterIDs::pickupLFOAmount, 0.0f), amountBar, 0.0, {}},
        {"accuracy on the shared linear scale", parameter (ParameterIDs::accuracy, 0.4f), accuracyBar, 0.4,
         brick},
        {"last note 0.25", lastNote (0.25f), lastNoteBar, 0.25, blue},
        {"last note 1 stays blue", lastNote (1.0f), lastNoteBar, 1.0, blue},
        {"last note 0 shows the minimum 0.01", lastNote (0.0f), lastNoteBar, 0.01, {}},
        {"last note NaN shows the minimum", lastNote (nan), lastNoteBar, 0.01, {}},
        {"load 0.85 stays blue", load (0.85f), loadBar, 0.85, blue},
        {"load 0.86 turns warning red", load (0.86f), loadBar, 0.86, warning},
        {"load 1.7 shows a full bar", load (1.7f), loadBar, 1.0, warning},
        {"load -0.2 shows a sliver", load (-0.2f), loadBar, 0.0, {}},
        {"infinite load shows 0", load (infinity), loadBar, 0.0, {}},
    };

    for (const auto& c : cases)
    {
        // A fresh set of panels for each case, so no parameter or display state carries over from
        // the case before.
        AttachedPanels f;
        c.show (f);
        auto& bar = c.bar (f);
        // Each bar's parent must be a ControlPanel, because the whole panel is rendered in order
        // to see the bar as the editor draws it.
        auto& panel = *dynamic_cast<ControlPanel*> (bar.getParentComponent());
        const auto image = render (panel);
        const auto b = bar.getBounds();
        const auto y = b.getCentreY();

        // Starts one pixel left of the bar, so a row with no ink still yields a number. The loop
        // then keeps the rightmost non-paper pixel on the bar's middle row.
        int lastInked = b.getX() - 1;
        for (int x = b.getX(); x < b.getRight(); ++x)
            if (notPaper (image.getPixelAt (x, y)))
                lastInked = x;

        // The edge line is centred on L + max(p W, 1), L = x + 0.5 and W = width - 1.
        const auto w = b.getWidth() - 1.0;
        // The max with 1 keeps a one-pixel sliver at proportion 0. For example, a bar at x = 0
        // that is 101 px wide, at p = 0.5, puts the edge line at 0.5 + 50 = 50.5.
        const auto edge = b.getX() + 0.5 + std::max (c.proportion * w, 1.0);
        // The 1.25 px tolerance covers the antialiased spread of the edge line.
        EXPECT_NEAR (lastInked + 0.5, edge, 1.25) << c.name;

        if (c.fill)
        {
            // Sampled 3 px inside the left end, clear of the zero line and well within the fill.
            EXPECT_TRUE (isNear (image.getPixelAt (b.getX() + 3, y), *c.fill)) << c.name;
        }
    }
}

//==============================================================================
// Axis ticks: the 3 px marks, found as runs of ink in a row that only the marks
// cross (labels lie beyond the marks, the baseline on the strip's edge).
std::vector<double> findMarks (const juce::Image& image, juce::Rectangle<int> strip, bool baselineAtTop)
{
    // The row is 2 px inside whichever edge holds the baseline, so it crosses the 3 px marks but
    // neither the baseline nor the labels.
    const auto y = baselineAtTop ? strip.getY() + 2 : strip.getBottom() - 3;
    std::vector<double> marks;
    int runStart = -1;

    // The scan runs 2 px past each end of the strip, so marks centred on the strip's ends are
    // picked up whole.
    for (int x = strip.getX() - 2; x <= strip.getRight() + 2; ++x)
    {
        const bool inked = notPaper (image.getPixelAt (x, y));

        if (inked && runStart < 0)
            runStart = x;

        if (!inked && runStart >= 0)
        {
            // Centre of the run, measured from the strip's left edge. For example, a run covering
            // x = 10–12 closes at x = 13, giving 11.5 minus the strip's x.
            marks.push_back ((runStart + x) * 0.5 - strip.getX()); // the run's centre, from the strip's left
            runStart = -1;
        }
    }

    return marks;
}

// An axis strip of a panel, as the panel's paint draws it.
struct Axis
{
    const char* name;
    // Held by reference, so an Axis must not outlive the panels it points into.
    ControlPanel& panel;
    juce::Rectangle<int> strip;
    bool baselineAtTop;
};

TEST (LowerPanels, AxisTicksSitWhereTheirSlidersMapThem)
{
    AttachedPanels f;

    // Expected positions come from the same mappings as the bars. On the decay axis, 1 s gives
    // (0.9 / 59.9)^0.2155 ≈ 0.405. On the amount axis, ticks at 0.25, 0.5 and 0.75 of a 0 to 0.99
    // range land at 0.2525, 0.505 and 0.7576.
    const std::vector<std::pair<Axis, std::vector<double>>> cases{
        {{"decay: 0.1, 1, 10, 60 s on the 2.5 s mid-point mapping", f.decay, f.decay.decayAxisArea, false},
         {0.0, 0.405, 0.679, 1.0}},
        {{"damped: 0 below the minimum sits at the left end", f.decay, f.decay.dampedAxisArea, true},
         {0.0, 0.246, 0.497, 1.0}},
        {{"phase: evenly spaced", f.lfo, f.lfo.phaseAxisArea, false}, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {{"frequency: 0, 1, 10, 100, 2000 Hz on the 20 Hz mid-point mapping", f.lfo, f.lfo.frequencyAxisArea,
          true},
         {0.0, 0.319, 0.450, 0.637, 1.0}},
        {{"amount: 0.99 at the right end", f.lfo, f.lfo.amountAxisArea, true},
         {0.0, 0.2525, 0.505, 0.7576, 1.0}},
        {{"accuracy, above the bars", f.accuracy, f.accuracy.topAxisArea, false}, {0.0, 0.5, 1.0}},
        {{"accuracy, below the bars", f.accuracy, f.accuracy.bottomAxisArea, true}, {0.0, 0.5, 1.0}},
    };

    for (const auto& [axis, proportions] : cases)
    {
        const auto marks = findMarks (render (axis.panel), axis.strip, axis.baselineAtTop);

        // The counts must match first, because the comparisons below pair marks with expected
        // positions by index.
        ASSERT_EQ (marks.size(), proportions.size()) << axis.name;
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_NEAR (marks[i], proportions[i] * axis.strip.getWidth(), 1.0)
                << axis.name << ", tick " << i;
    }
}

TEST (LowerPanels, AxesCarryTheirUnitsRightOfTheStrip)
{
    AttachedPanels f;

    const std::vector<std::pair<Axis, bool>> cases{
        {{"decay: s", f.decay, f.decay.decayAxisArea, false}, true},
        {{"damped: s", f.decay, f.decay.dampedAxisArea, true}, true},
        {{"phase: pi", f.lfo, f.lfo.phaseAxisArea, false}, true},
        {{"frequency: Hz", f.lfo, f.lfo.frequencyAxisArea, true}, true},
        {{"amount: none", f.lfo, f.lfo.amountAxisArea, true}, false},
    };

    for (const auto& [axis, hasUnit] : cases)
    {
        // On the labels' line, 4 px right of the strip.
        const auto top = axis.baselineAtTop ? axis.strip.getY() + 4 : axis.strip.getBottom() - 15;
        // A 16 by 11 box starting 4 px right of the strip, on the labels' line. At least 5 ink
        // pixels there means a unit is drawn; the amount axis must leave the box empty.
        const juce::Rectangle<int> unitArea (axis.strip.getRight() + 4, top, 16, 11);
        const auto ink = countPixels (render (axis.panel), unitArea, notPaper);

        if (hasUnit)
            EXPECT_GE (ink, 5) << axis.name;
        else
            EXPECT_EQ (ink, 0) << axis.name;
    }
}

//==============================================================================
// Clicks on the views reach the parameters once the message loop has run.
struct ClickCase
{
    const char* name;
    std::function<juce::Component&(AttachedPanels&)> view;
    std::function<juce::Point<int> (juce::Component&)> where;
    const char* parameterID;
    // Chosen to differ from the value the click should produce, so an ignored click shows up as a
    // failure.
    float before;                                      // the parameter's value before the click
    // Computed from the view before the click, because the expected middle value depends on the
    // view's width.
    std::function<double (juce::Component&)> expected; // from the clicked view
};

// The value at proportion p of a mapping with the given mid-point.
double skewedValue (double p, double start, double end, double midPoint)
{
    // Inverts the skewed mapping. The skew makes p = 0.5 return midPoint exactly: exp(ln 0.5 /
    // skew) equals (midPoint − start) / (end − start). At p = 0 the logarithm is −∞, so the value
    // is start.
    const auto skew = std::log (0.5) / std::log ((midPoint - start) / (end - start));
    return start + (end - start) * std::exp (std::log (p) / skew);
}

TEST (LowerPanels, ClicksOnTheViewsSetTheParameters)
{
    const auto leftEnd = [] (juce::Component&) { return juce::Point<int> (0, 8); };
    // One past the last pixel, so the click lands at or beyond the end and should give the range's
    // maximum.
    const auto rightEnd = [] (juce::Component& v) { return juce::Point<int> (v.getWidth(), 8); };
    // Integer division, matching skewedMiddle, so the expected value is computed for exactly the
    // pixel that is clicked. Every click is made at y = 8, the middle of a 16 px bar.
    const auto middle = [] (juce::Component& v) { return juce::Point<int> (v.getWidth() / 2, 8); };
    const auto cell = [] (int index)
    {
        return [index] (juce::Component& v)
        { return dynamic_cast<PaperRadioRow&> (v).computeCells()[index].getCentre(); };
    };
    const auto value = [] (double v) { return [v] (juce::Component&) { return v; }; };
    const auto skewedMiddle = [] (double start, double end, double midPoint)
    {
        return [=] (juce::Component& bar)
        { return skewedValue ((bar.getWidth() / 2) / double (bar.getWidth()), start, end, midPoint); };
    };
    const auto decayBar = [] (AttachedPanels& f) -> juce::Component& { return f.decay.decayBar; };
    const auto frequencyBar = [] (AttachedPanels& f) -> juce::Component& { return f.lfo.lfoFrequencyBar; };
    const auto accuracyBar = [] (AttachedPanels& f) -> juce::Component& { return f.accuracy.accuracyBar; };

    const std::vector<ClickCase> cases{
        {"decay, left end", decayBar, leftEnd, ParameterIDs::decayTime, 5.0f, value (0.1)},
        {"decay, right end", decayBar, rightEnd, ParameterIDs::decayTime, 5.0f, value (60.0)},
        {"decay, middle: about 2.5 s", decayBar, middle, ParameterIDs::decayTime, 5.0f,
         skewedMiddle (0.1, 60.0, 2.5)},
        {"LFO frequency, middle: about 20 Hz", frequencyBar, middle, ParameterIDs::pickupLFOFrequency, 1.0f,
         skewedMiddle (0.0, 2000.0, 20.0)},
        {"LFO frequency, right end", frequencyBar, rightEnd, ParameterIDs::pickupLFOFrequency, 1.0f,
         value (2000.0)},
        {"LFO phase, right end", [] (AttachedPanels& f) -> juce::Component& { return f.lfo.lfoPhaseBar; },
         rightEnd, ParameterIDs::pickupLFOPhase, 0.0f, value (2.0)},
        {"LFO amount, right end", [] (AttachedPanels& f) -> juce::Component& { return f.lfo.lfoAmountBar; },
         rightEnd, ParameterIDs::pickupLFOAmount, 0.0f, value (0.99)},
        {"accuracy, left end", accuracyBar, leftEnd, ParameterIDs::accuracy, 0.5f, value (0.01)},
        {"accuracy, right end", accuracyBar, rightEnd, ParameterIDs::accuracy, 0.5f, value (1.0)},
        {"accuracy mode, Pitch indep.",
         [] (AttachedPanels& f) -> juce::Component& { return f.accuracy.accuracyModeRow; }, cell (1),
         ParameterIDs::accuracyMode, 0.0f, value (1.0)},
        {"damper mode, On", [] (AttachedPanels& f) -> juce::Component& { return f.decay.dampingModeRow; },
         cell (2), ParameterIDs::dampingMode, 0.0f, value (2.0)},
    };

    for (const auto& c : cases)
    {
        AttachedPanels f;
        auto& view = c.view (f);
        setPlainValue (f.processor, c.parameterID, c.before);
        const auto expected = c.expected (view);

        view.mouseDown (mouseEventOn (view, c.where (view)));
        view.mouseUp (mouseEventOn (view, c.where (view)));
        // Both mouseDown and mouseUp are sent, then the queue is drained before the parameter is
        // read.
        dispatchPendingMessages();

        // The tolerance is relative for values above 1 (for example, 0.2 at 2000 Hz) and absolute,
        // 1e-4, below 1.
        EXPECT_NEAR (rawValue (f.processor, c.parameterID), expected, 1.0e-4 * std::max (1.0, expected))
            << c.name;
    }
}

TEST (LowerPanels, DampedDecayBarIgnoresTheMouseWhileDampingIsOff)
{
    AttachedPanels f;
    auto& bar = f.decay.dampedDecayBar;
    auto& row = f.decay.dampingModeRow;
    const auto click = [] (juce::Component& view, juce::Point<int> where)
    {
        view.mouseDown (mouseEventOn (view, where));
        dispatchPendingMessages();
    };

    // Everything below depends on damping starting at Off, which holds the damped-decay slider
    // disabled.
    ASSERT_EQ (rawValue (f.processor, ParameterIDs::dampingMode), 0.0f) << "the default state damps nothing";
    EXPECT_FALSE (f.decay.dampedDecaySlider.isEnabled());

    click (bar, {bar.getWidth(), 8});
    // Still the starting value of 0.5, so the click at the right end changed nothing while damping
    // was Off.
    EXPECT_FLOAT_EQ (rawValue (f.processor, ParameterIDs::dampedDecayTime), 0.5f);

    click (row, row.computeCells()[1].getCentre()); // "Piano"
    EXPECT_EQ (rawValue (f.processor, ParameterIDs::dampingMode), 1.0f);
    EXPECT_TRUE (f.decay.dampedDecaySlider.isEnabled());

    click (bar, {bar.getWidth(), 8});
    // Now the same click reaches the range maximum, 1.
    EXPECT_FLOAT_EQ (rawValue (f.processor, ParameterIDs::dampedDecayTime), 1.0f);

    // A host switching damping off disables the bar again, at once.
    setPlainValue (f.processor, ParameterIDs::dampingMode, 0.0f);
    // Checked before any messages are dispatched, so the slider is disabled synchronously by the
    // parameter change itself.
    EXPECT_FALSE (f.decay.dampedDecaySlider.isEnabled());
    click (bar, {0, 8});
    // A click at the left end leaves 1 in place, so the bar is ignoring the mouse again.
    EXPECT_FLOAT_EQ (rawValue (f.processor, ParameterIDs::dampedDecayTime), 1.0f);
}

//==============================================================================
TEST (LowerPanels, ReadoutsRepaintOnlyWhenWhatTheyShowMoves)
{
    AttachedPanels f;
    struct Step
    {
        const char* name;
        bool load; // else the last-note accuracy
        float value;
        // The slider value expected after the step. Together with repaints, it requires a repaint
        // only when this shown value has moved by at least 0.0001.
        double shown;
        bool repaints;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    // Steps run in order, and each is judged against the one before it. Loads of 1.7 and then 2.5
    // both clamp to 1, so the second causes no repaint. An infinite load shows 0 and does repaint.
    // NaN and −0.2 then also show 0, so neither repaints.
    const std::vector<Step> steps{
        {"accuracy starts at its minimum: 0 shows no change", false, 0.0f, 0.01, false},
        {"accuracy 0.5", false, 0.5f, 0.5, true},
        {"accuracy 0 again", false, 0.0f, 0.01, true},
        {"accuracy stuck at 0", false, 0.0f, 0.01, false},
        {"accuracy NaN reads as 0", false, nan, 0.01, false},
        {"accuracy moves by less than 0.0001", false, 0.01005f, 0.01, false},
        {"load 1.7", true, 1.7f, 1.0, true},
        {"load stuck above the range", true, 1.7f, 1.0, false},
        {"load further above the range", true, 2.5f, 1.0, false},
        {"load infinite", true, infinity, 0.0, true},
        {"load NaN", true, nan, 0.0, false},
        {"load -0.2", true, -0.2f, 0.0, false},
        {"load 0.5", true, 0.5f, 0.5, true},
        {"load moves by less than 0.0001", true, 0.50005f, 0.5, false},
    };

    int accuracyRepaints = 0, loadRepaints = 0;
    // Each counter is tied to one read-out bar. The test compares the total count before and after
    // each step, so a repaint of either bar counts.
    const RepaintCounter countAccuracy (f.accuracy.achievedAccuracyBar, accuracyRepaints);
    const RepaintCounter countLoad (f.accuracy.cpuLoadBar, loadRepaints);

    for (const auto& s : steps)
    {
        const auto before = accuracyRepaints + loadRepaints;
        auto& slider = s.load ? f.accuracy.cpuLoadSlider : f.accuracy.achievedAccuracySlider;

        if (s.load)
            f.accuracy.setDisplayedCpuLoad (s.value);
        else
            f.accuracy.setDisplayedAchievedAccuracy (s.value);

        EXPECT_NEAR (slider.getValue(), s.shown, 1.0e-6) << s.name;
        EXPECT_EQ (accuracyRepaints + loadRepaints - before, s.repaints ? 1 : 0) << s.name;
    }
}

// A parameter change from anywhere (host, preset) repaints the views that show
// it, and only those.
TEST (LowerPanels, AParameterChangeRepaintsTheViewsThatShowIt)
{
    struct Case
    {
        const char* parameterID;
        float value;
        std::vector<const char*> repainted;
    };

    const std::vector<Case> cases{
        {ParameterIDs::decayTime, 10.0f, {"decay bar"}},
        {ParameterIDs::dampedDecayTime, 0.2f, {"damped bar"}},
        {ParameterIDs::dampingMode, 1.0f, {"damper-mode row", "damped bar"}},
        {ParameterIDs::pickupLFOAmount, 0.5f, {"LFO amount bar"}},
        {ParameterIDs::pickupLFOFrequency, 100.0f, {"LFO frequency bar"}},
        {ParameterIDs::pickupLFOPhase, 1.0f, {"LFO phase bar"}},
        {ParameterIDs::accuracy, 0.5f, {"accuracy bar"}},
        {ParameterIDs::accuracyMode, 1.0f, {"accuracy-mode row"}},
    };

    for (const auto& c : cases)
    {
        AttachedPanels f;
        const RepaintWatch watch ({
            {"decay bar", &f.decay.decayBar},
            {"damped bar", &f.decay.dampedDecayBar},
            {"damper-mode row", &f.decay.dampingModeRow},
            {"LFO amount bar", &f.lfo.lfoAmountBar},
            {"LFO frequency bar", &f.lfo.lfoFrequencyBar},
            {"LFO phase bar", &f.lfo.lfoPhaseBar},
            {"accuracy bar", &f.accuracy.accuracyBar},
            {"accuracy-mode row", &f.accuracy.accuracyModeRow},
        });
        // Checked without running the message loop, so a repaint must be requested synchronously
        // by the parameter change.
        setPlainValue (f.processor, c.parameterID, c.value);

        // Compared as a set, so the views must be exactly these. The damping mode, for instance,
        // must repaint both the mode row and the damped bar.
        EXPECT_EQ (watch.repainted(), std::set<juce::String> (c.repainted.begin(), c.repainted.end()))
            << c.parameterID;
    }
}

//==============================================================================
TEST (LowerPanels, HiddenCarriersAndVisibleViews)
{
    AttachedPanels f;
    const std::vector<std::pair<const char*, juce::Component*>> hidden{
        {"decay", &f.decay.decaySlider},
        {"damped decay", &f.decay.dampedDecaySlider},
        {"damping mode", &f.decay.dampingModeCombo},
        {"LFO amount", &f.lfo.lfoAmountSlider},
        {"LFO frequency", &f.lfo.lfoFrequencySlider},
        {"LFO phase", &f.lfo.lfoPhaseSlider},
        {"accuracy", &f.accuracy.accuracySlider},
        {"achieved accuracy", &f.accuracy.achievedAccuracySlider},
        {"load", &f.accuracy.cpuLoadSlider},
        {"accuracy mode", &f.accuracy.accuracyModeCombo},
        {"low-note protection", &f.accuracy.lowNoteCombo},
    };

    for (const auto& [name, control] : hidden)
    {
        // Each carrier is a child of its panel but is never shown; the bars and rows drawn on
        // paper stand in for it on screen.
        EXPECT_NE (control->getParentComponent(), nullptr) << name;
        EXPECT_FALSE (control->isVisible()) << name;
    }

    // The bar-mapping slider is never added to any component.
    EXPECT_EQ (f.accuracy.barMappingSlider.getParentComponent(), nullptr);

    struct View
    {
        const char* name;
        juce::SettableTooltipClient& view;
        const char* tooltip;
    };

    const std::vector<View> views{
        {"decay", f.decay.decayBar, "How long notes ring on for."},
        {"damped decay", f.decay.dampedDecayBar, "How long notes ring on for while damped."},
        {"damper mode", f.decay.dampingModeRow,
         "Off: notes always ring on fully. Piano: notes are damped when the key is released. On: notes are "
         "always damped."},
        {"LFO amount", f.lfo.lfoAmountBar,
         "How far the pickup position wobbles around the position set on the string graph."},
        {"LFO frequency", f.lfo.lfoFrequencyBar, "How fast the pickup position wobbles."},
        {"LFO phase", f.lfo.lfoPhaseBar, "Start phase of the pickup position wobble."},
        {"last note", f.accuracy.achievedAccuracyBar, "The accuracy the last note played at."},
    };

    for (const auto& v : views)
    {
        EXPECT_EQ (v.view.getTooltip(), v.tooltip) << v.name;
        EXPECT_TRUE (dynamic_cast<juce::Component&> (v.view).isVisible()) << v.name;
    }

    // The three longest tooltips are checked only by their opening words.
    EXPECT_TRUE (f.accuracy.accuracyBar.getTooltip().startsWith ("Simulation accuracy: higher values"));
    EXPECT_TRUE (f.accuracy.cpuLoadBar.getTooltip().startsWith ("Current CPU load: the share"));
    EXPECT_TRUE (f.accuracy.accuracyModeRow.getTooltip().startsWith ("Pitch dependent: one simulation size"));
}

TEST (LowerPanels, RowsLineUpOnTheSharedGrid)
{
    AttachedPanels f;
    // The grid is derived from the label width, so the expected rectangles hold for any width. All
    // strips start at x = w + 18. They end at x = 184 in the 214 px panels and at x = 186 in the
    // 216 px one, because x plus width cancels w.
    const auto w = f.decay.undampedLabel.getWidth() - 4;
    using R = juce::Rectangle<int>;

    // Strips are 16 px tall, stacked as axis, bar, a 4 px gap, bar, axis (y = 42, 58, 78, 94). In
    // the accuracy panel, the load bar at y = 98 sits directly above the bottom axis at y = 114.
    const std::vector<std::pair<const char*, std::pair<R, R>>> bounds{
        {"decay axis", {f.decay.decayAxisArea, R (w + 18, 42, 166 - w, 16)}},
        {"decay bar", {f.decay.decayBar.getBounds(), R (w + 18, 58, 166 - w, 16)}},
        {"damped bar", {f.decay.dampedDecayBar.getBounds(), R (w + 18, 78, 166 - w, 16)}},
        {"damped axis", {f.decay.dampedAxisArea, R (w + 18, 94, 166 - w, 16)}},
        {"damper-mode label", {f.decay.damperModeLabel.getBounds(), R (10, 159, w + 4, 16)}},
        {"damper-mode row", {f.decay.dampingModeRow.getBounds(), R (w + 18, 159, 186 - w, 16)}},
        {"phase axis", {f.lfo.phaseAxisArea, R (w + 18, 42, 166 - w, 16)}},
        {"phase bar", {f.lfo.lfoPhaseBar.getBounds(), R (w + 18, 58, 166 - w, 16)}},
        {"frequency bar", {f.lfo.lfoFrequencyBar.getBounds(), R (w + 18, 78, 166 - w, 16)}},
        {"frequency axis", {f.lfo.frequencyAxisArea, R (w + 18, 94, 166 - w, 16)}},
        {"amount label", {f.lfo.amountLabel.getBounds(), R (10, 120, w + 4, 16)}},
        {"amount axis", {f.lfo.amountAxisArea, R (w + 18, 136, 166 - w, 16)}},
        {"accuracy top axis", {f.accuracy.topAxisArea, R (w + 18, 42, 168 - w, 16)}},
        {"load bar", {f.accuracy.cpuLoadBar.getBounds(), R (w + 18, 98, 168 - w, 16)}},
        {"accuracy bottom axis", {f.accuracy.bottomAxisArea, R (w + 18, 114, 168 - w, 16)}},
        {"accuracy-mode row", {f.accuracy.accuracyModeRow.getBounds(), R (10, 134, 196, 16)}},
    };

    for (const auto& [name, pair] : bounds)
        EXPECT_EQ (pair.first, pair.second) << name;

    using L = juce::Line<float>;
    // The half-pixel offset centres the 1 px zero line on the column of pixels where the strips
    // begin.
    const auto x = static_cast<float> (w) + 18.5f;
    EXPECT_EQ (f.decay.axisLine, L (x, 57, x, 95));
    EXPECT_EQ (f.lfo.upperAxisLine, L (x, 57, x, 95));
    EXPECT_EQ (f.lfo.lowerAxisLine, L (x, 120, x, 137));
    // The accuracy panel's zero line reaches y = 115, one pixel into its bottom axis; the other
    // lines end at 95 or 137.
    EXPECT_EQ (f.accuracy.barZeroLine, L (x, 57, x, 115));

    EXPECT_EQ (f.decay.getBounds(), R (0, 0, 214, 185));
    EXPECT_EQ (f.lfo.getBounds(), R (0, 0, 214, 185));
    EXPECT_EQ (f.accuracy.getBounds(), R (0, 0, 216, 185));
}
} // namespace
