// The string plot and its legend: the curves, the pickup-motion overlay, the
// legend's symbols, and the plot panel attached to a real processor's parameters
// as the editor attaches it, driven through its window with mouse events.
#include "EditorPalette.h"
#include "GuiTestSupport.h"
#include "LegendPanel.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace GuiTestSupport;
using namespace ViewTestSupport;
namespace Palette = EditorPalette;

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

bool isPaper (juce::Colour c)
{
    return isNear (c, Palette::paper, 6);
}

//==============================================================================
// A string curve of 408 x 96, as the plot panel builds them.
juce::Image renderCurve (std::vector<float> data)
{
    StringComponent curve (408, 96, 1.0f, 8, Palette::ink, 200.0f);
    curve.data = std::move (data);
    return renderOnPaper (408, 96, [&] (juce::Graphics& g) { curve.paint (g); });
}

// The rows of a column that carry ink (anything clearly off the paper).
std::vector<int> inkedRows (const juce::Image& image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        if (!isNear (image.getPixelAt (x, y), Palette::paper, 12))
            rows.push_back (y);
    return rows;
}

bool columnHasInkNear (const juce::Image& image, int x, float y)
{
    for (const auto row : inkedRows (image, x))
        if (std::abs (static_cast<float> (row) + 0.5f - y) <= 1.5f)
            return true;
    return false;
}

TEST (StringComponent, CurvesOfAnyLengthAreDrawnWithOnePointEveryEightPixels)
{
    struct Case
    {
        const char* name;
        std::vector<float> data;
        std::vector<std::pair<int, float>> points; // x and the y the line passes there
    };

    std::vector<float> halfSine (1349);
    for (size_t i = 0; i < halfSine.size(); ++i)
        halfSine[i] = 0.2f * std::sin (juce::MathConstants<float>::pi * static_cast<float> (i) / 1348.0f);

    const std::vector<Case> cases{
        {"three zeros: the flat middle line", {0.0f, 0.0f, 0.0f}, {{0, 48.0f}, {200, 48.0f}, {399, 48.0f}}},
        {"three points: a triangle", {0.0f, 0.1f, 0.0f}, {{100, 38.0f}, {200, 28.0f}, {300, 38.0f}}},
        {"0.24 reaches the top edge", {0.0f, 0.24f, 0.0f}, {{200, 0.5f}}},
        {"1349 points", halfSine, {{200, 8.0f}, {96, 48.0f - 200.0f * 0.2f * std::sin (0.24f * 3.1415927f)}}},
    };

    for (const auto& c : cases)
    {
        const auto image = renderCurve (c.data);

        for (const auto& [x, y] : c.points)
            EXPECT_TRUE (columnHasInkNear (image, x, y)) << c.name << " at x " << x;

        // The last of the 51 points lies at x 400: nothing is drawn beyond it.
        EXPECT_TRUE (inkedRows (image, 403).empty()) << c.name;
    }
}

TEST (StringComponent, NonFiniteValuesDrawAsZeroAndHugeOnesStayNearTheComponent)
{
    // 51 values: every one is a point of the drawing, none is mixed with another.
    std::vector<float> data (51, 0.0f);
    data[10] = nan;
    data[20] = inf;
    data[30] = -inf;
    data[40] = 1.0e30f;
    data[45] = -1.0e30f;

    const auto image = renderCurve (data);

    for (const auto x : {80, 160, 240})
    {
        EXPECT_FALSE (inkedRows (image, x).empty()) << x;
        for (const auto row : inkedRows (image, x))
            EXPECT_NEAR (row, 48, 2) << x;
    }

    // Huge values leave the component as steep lines and come back.
    const auto inkedInRow = [&] (int y, int from, int to) {
        return countPixels (image, {from, y, to - from, 1}, [] (juce::Colour c) { return !isPaper (c); });
    };
    EXPECT_GT (inkedInRow (0, 312, 328), 0);
    EXPECT_GT (inkedInRow (95, 352, 368), 0);
    EXPECT_TRUE (columnHasInkNear (image, 392, 48.0f));
}

//==============================================================================
// The overlay as the plot panel places it: over the 392 x 15 pickup slider.
struct OverlayCase
{
    const char* name;
    float position, centre, amount, frequency, level;
    std::vector<std::pair<int, juce::Colour>> probes; // x on the middle row, and its colour
    bool blank = false;
};

class PickupMotionOverlayPaint : public ::testing::TestWithParam<OverlayCase>
{
};

TEST_P (PickupMotionOverlayPaint, DrawsTheDotTheBandOrNothing)
{
    const auto& c = GetParam();
    PickupMotionOverlay overlay;
    overlay.setSize (392, 15);
    overlay.currentPosition = c.position;
    overlay.centrePosition = c.centre;
    overlay.lfoAmount = c.amount;
    overlay.lfoFrequency = c.frequency;
    overlay.level = c.level;

    const auto image = renderOnPaper (392, 15, [&] (juce::Graphics& g) { overlay.paint (g); });

    for (const auto& [x, colour] : c.probes)
        EXPECT_TRUE (isNear (image.getPixelAt (x, 7), colour, 3))
            << "x " << x << ": " << image.getPixelAt (x, 7).toDisplayString (true);

    if (c.blank)
    {
        EXPECT_EQ (countPixels (image, image.getBounds(), [] (juce::Colour p) { return !isPaper (p); }), 0);
    }
}

// Position v lies at x = (v - 0.01) * 400.
const auto paper = Palette::paper;
const auto band = blend (Palette::paper, Palette::brickRed, 0.25f);
const auto bandEnd = blend (band, Palette::brickRed, 0.5f);

INSTANTIATE_TEST_SUITE_P (
    Cases, PickupMotionOverlayPaint,
    ::testing::Values (
        OverlayCase{"BelowTwelveHertzADotFollowsThePickup",
                    0.5f,
                    0.3f,
                    0.2f,
                    11.9f,
                    1.0f,
                    {{196, Palette::brickRed}, {156, paper}, {236, paper}}},
        OverlayCase{"TheLevelIsTheDotsOpacity",
                    0.5f,
                    0.5f,
                    0.2f,
                    1.0f,
                    0.5f,
                    {{196, blend (Palette::paper, Palette::brickRed, 0.5f)}}},
        OverlayCase{"FromTwelveHertzTheSweptBandWithADotAtEachEnd",
                    0.3f,
                    0.5f,
                    0.2f,
                    12.0f,
                    1.0f,
                    {{196, band}, {156, bandEnd}, {236, bandEnd}, {116, paper}, {245, paper}}},
        OverlayCase{"ABandPastTheRangeIsCutAtItsEnd",
                    0.5f,
                    0.9f,
                    0.4f,
                    50.0f,
                    1.0f,
                    {{276, bandEnd}, {350, band}, {391, bandEnd}, {265, paper}}},
        OverlayCase{"AStillPickupShowsNothing", 0.5f, 0.5f, 0.005f, 1.0f, 1.0f, {}, true},
        OverlayCase{"ASilentVoiceShowsNothing", 0.5f, 0.5f, 0.2f, 1.0f, 0.0099f, {}, true},
        OverlayCase{"ALevelThatIsNotANumberShowsNothing", 0.5f, 0.5f, 0.2f, 20.0f, nan, {}, true},
        OverlayCase{"AnAmountThatIsNotFiniteShowsNothing", 0.5f, 0.5f, inf, 20.0f, 1.0f, {}, true},
        OverlayCase{"AFrequencyThatIsNotANumberCountsAsSlow",
                    0.5f,
                    0.5f,
                    0.2f,
                    nan,
                    1.0f,
                    {{196, Palette::brickRed}, {156, paper}}},
        OverlayCase{"ABandCentreThatIsNotANumberCountsAsZero",
                    0.5f,
                    nan,
                    0.4f,
                    20.0f,
                    1.0f,
                    {{0, bandEnd}, {40, band}, {196, paper}}}),
    [] (const ::testing::TestParamInfo<OverlayCase>& testCase) { return std::string (testCase.param.name); });

TEST (PickupMotionOverlay, SetMotionTellsWhenTheValuesMovedBeyondTheirThresholds)
{
    struct Tick
    {
        float position, centre, amount, frequency, level;
        bool moved;
    };
    struct Case
    {
        const char* name;
        std::vector<Tick> ticks; // from the initial 0.75, 0.75, 0, 1, 0
    };

    const std::vector<Case> cases{
        {"the initial values", {{0.75f, 0.75f, 0.0f, 1.0f, 0.0f, false}}},
        {"small steps of each", {{0.75005f, 0.75005f, 0.00005f, 1.0009f, 0.009f, false}}},
        {"a position step", {{0.7502f, 0.75f, 0.0f, 1.0f, 0.0f, true}}},
        {"a centre step", {{0.75f, 0.7498f, 0.0f, 1.0f, 0.0f, true}}},
        {"an amount step", {{0.75f, 0.75f, 0.0002f, 1.0f, 0.0f, true}}},
        {"a frequency step", {{0.75f, 0.75f, 0.0f, 1.002f, 0.0f, true}}},
        {"a level step", {{0.75f, 0.75f, 0.0f, 1.0f, 0.011f, true}}},
        {"each tick compares with the previous one",
         {{0.75f, 0.75f, 0.0f, 1.0009f, 0.0f, false}, {0.75f, 0.75f, 0.0f, 1.0018f, 0.0f, false}}},
        {"not a number counts as 0, and later values compare with that",
         {{nan, 0.75f, nan, 1.0f, 0.0f, true},
          {0.0f, 0.75f, 0.0f, 1.0f, 0.0f, false},
          {0.5f, 0.75f, 0.0f, 1.0f, 0.0f, true}}},
    };

    for (const auto& c : cases)
    {
        PickupMotionOverlay overlay;
        for (size_t i = 0; i < c.ticks.size(); ++i)
        {
            const auto& t = c.ticks[i];
            EXPECT_EQ (overlay.setMotion (t.position, t.centre, t.amount, t.frequency, t.level), t.moved)
                << c.name << ", tick " << i;
            EXPECT_FLOAT_EQ (overlay.lfoFrequency, t.frequency) << "every tick stores its values";
        }
    }
}

//==============================================================================
TEST (LegendPanel, SixRowsOfSymbolsAndTexts)
{
    LegendPanel panel;
    panel.initialise (176, 150);
    EXPECT_EQ (panel.legend.getBounds(), juce::Rectangle<int> (10, 42, 156, 96));

    auto& legend = panel.legend;
    const auto image = renderOnPaper (156, 96, [&] (juce::Graphics& g) { legend.paint (g); });

    // Rows of 16 px; the symbols' column is 24 px wide, centred at x 12.
    struct Probe
    {
        const char* name;
        juce::Point<int> at;
        juce::Colour expected;
    };
    const std::vector<Probe> probes{
        {"plectrum", {12, 7}, Palette::brickRed},
        {"pickup", {12, 24}, Palette::brickRed},
        {"baseline excitation", {9, 40}, blend (Palette::paper, Palette::green, 0.75f)},
        {"last-note excitation", {9, 56}, blend (Palette::paper, Palette::grey, 0.75f)},
        {"velocity to amplitude", {9, 70}, blend (Palette::paper, Palette::brickRed, 0.18f)},
        {"velocity to position", {8, 88}, blend (Palette::paper, Palette::brickRed, 0.18f)},
    };

    for (size_t row = 0; row < probes.size(); ++row)
    {
        const auto& p = probes[row];
        EXPECT_TRUE (isNear (image.getPixelAt (p.at.x, p.at.y), p.expected, 12))
            << p.name << ": " << image.getPixelAt (p.at.x, p.at.y).toDisplayString (true);

        const juce::Rectangle<int> text (24, 16 * static_cast<int> (row), 132, 16);
        EXPECT_GT (countPixels (image, text, isInked), 20) << p.name << " has its text";
    }
}

//==============================================================================
// The plot panel with its controls attached to a processor's parameters, as the
// editor does it: attachments first, then initialise. The callback builds the
// baseline curve as the editor's does, counts its calls and notes where the
// amplitude bar stood at the last one.
struct AttachedPlotPanel
{
    AttachedPlotPanel()
    {
        attachments.attach (panel);
        panel.initialise (460, 150);
    }

    void set (const char* id, float plainValue) { setPlainValue (processor, id, plainValue); }
    float raw (const char* id) { return rawValue (processor, id); }

    StringSynthAudioProcessor processor;
    int callbackCalls = 0;
    int ampBarXAtCallback = -1;
    PlotPanel panel{nullptr, [this]
                    {
                        ++callbackCalls;
                        ampBarXAtCallback = panel.ampVelocityBar.getX();
                        showBaselineExcitation (panel);
                    }};
    ParameterAttachments attachments{processor.parameters}; // destroyed before the panel
};

// A window on the private X server with the panel at its top left, on paper.
class PaperWindow : public juce::Component
{
public:
    explicit PaperWindow (juce::Component& content, int width = 460, int height = 150)
    {
        setSize (width, height);
        addAndMakeVisible (content);
        addToDesktop (0);
        setVisible (true);
    }

    ~PaperWindow() override { removeFromDesktop(); }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::paper); }
};

// Mouse input as the window system delivers it, through the window's peer: hit
// testing, mouse listeners and drag tracking all take part.
class WindowMouse
{
public:
    explicit WindowMouse (juce::Component& window) : peer (*window.getPeer()) {}

    // Presses at the first point, drags through the others and releases at the last.
    void gesture (const std::vector<juce::Point<int>>& path)
    {
        send (path.front(), juce::ModifierKeys::leftButtonModifier);
        for (size_t i = 1; i < path.size(); ++i)
            send (path[i], juce::ModifierKeys::leftButtonModifier);
        send (path.back(), 0);
    }

    void press (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> p) { send (p, 0); }

private:
    void send (juce::Point<int> position, int buttons)
    {
        // A second apart, so that no two presses make a double click.
        time += 1000;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                               juce::ModifierKeys (buttons), juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time);
    }

    juce::ComponentPeer& peer;
    static juce::int64 time;
};

juce::int64 WindowMouse::time = juce::Time::currentTimeMillis();

bool hasLabel (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
            return true;
    return false;
}

TEST (PlotPanel, InitialiseLaysOutTheControlsAndBuildsTheBaselineOnce)
{
    AttachedPlotPanel fixture;
    auto& panel = fixture.panel;

    EXPECT_TRUE (hasLabel (panel, "String State"));
    EXPECT_EQ (fixture.callbackCalls, 1);
    EXPECT_EQ (panel.baselineExcitation.data.size(), 408u);

    EXPECT_EQ (panel.stringLeft, 34);
    EXPECT_EQ (panel.stringLength, 400);
    EXPECT_EQ (panel.sliderTop, 42);

    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> bounds{
        {&panel.plotComponent, {10, 42, 440, 98}},        {&panel.pluckPositionSlider, {38, 42, 392, 15}},
        {&panel.pickupPositionSlider, {38, 96, 392, 15}}, {&panel.pickupMotionOverlay, {38, 96, 392, 15}},
        {&panel.exciterCombo, {54, 115, 92, 18}},         {&panel.softnessLabel, {186, 115, 52, 18}},
        {&panel.attackBar, {244, 119, 180, 10}},          {&panel.stringState, {24, 0, 408, 96}},
        {&panel.plotComponent.axes, {14, 0, 418, 96}},
    };
    for (const auto& [component, expected] : bounds)
        EXPECT_EQ (component->getBounds(), expected) << component->getName();

    // Hidden carriers; visible views on top, the overlay last of all.
    for (auto* carrier : {&panel.pluckWidthSlider, &panel.attackSlider, &panel.pluckAmpVelocitySlider,
                          &panel.pluckPosVelocitySlider})
    {
        EXPECT_EQ (carrier->getParentComponent(), &panel);
        EXPECT_FALSE (carrier->isVisible());
    }
    EXPECT_EQ (panel.getChildren().getLast(), &panel.pickupMotionOverlay);
    EXPECT_EQ (panel.plotComponent.getChildren().getLast(), &panel.baselineExcitation);

    // The attachments' values (the default state's) survive initialise's ranges.
    EXPECT_FLOAT_EQ (static_cast<float> (panel.pluckPositionSlider.getValue()), fixture.raw ("pluckpos"));
    EXPECT_FLOAT_EQ (static_cast<float> (panel.pickupPositionSlider.getValue()), fixture.raw ("pickuppos"));
    EXPECT_FLOAT_EQ (static_cast<float> (panel.pluckWidthSlider.getValue()), fixture.raw ("pluckwidth"));
    EXPECT_EQ (panel.pluckWidthSlider.getMaximum(), static_cast<double> (0.9f));
    EXPECT_EQ (panel.exciterCombo.getText(), "Pluck");
}

TEST (PlotPanel, PlectrumAndVelocityBarsFollowThePluckPosition)
{
    struct Case
    {
        float position;
        int plectrumX;
        juce::Rectangle<int> ampBar, positionBar;
    };
    const std::vector<Case> cases{
        {0.01f, 38, {33, 57, 10, 33}, {34, 85, 4, 10}},
        {0.25f, 134, {129, 57, 10, 33}, {34, 85, 100, 10}},
        {0.5f, 234, {229, 57, 10, 33}, {234, 85, 200, 10}},
        {0.99f, 430, {425, 57, 10, 33}, {430, 85, 4, 10}},
    };

    AttachedPlotPanel fixture;
    auto& panel = fixture.panel;
    PaperWindow window (panel);
    fixture.set ("pluckampvelsens", 0.5f);
    fixture.set ("pluckposvelsens", 0.1f);

    const auto barFill = blend (Palette::paper, Palette::brickRed, 0.18f);

    for (const auto& c : cases)
    {
        fixture.set ("pluckpos", c.position); // the hook moves the bars at once
        EXPECT_EQ (panel.ampVelocityBar.getBounds(), c.ampBar) << c.position;
        EXPECT_EQ (panel.positionVelocityBar.getBounds(), c.positionBar) << c.position;
        EXPECT_EQ (panel.positionVelocityBar.inverted, c.position < 0.5f);
        EXPECT_FLOAT_EQ (panel.positionVelocityBar.length, 200.0f);

        const auto image = window.createComponentSnapshot (window.getLocalBounds());
        const auto at = [&] (int x, int y) { return image.getPixelAt (x, y); };

        // The plectrum hangs from the pluck slider's middle at the plectrum's x;
        // the amplitude bar fills down from the slider's bottom edge; the position
        // bar fills from the plectrum along the string, 0.1 of it (40 px).
        // (At the ends the slider's bounds cut the plectrum in half.)
        const auto along = c.position < 0.5f ? -1 : 1;
        EXPECT_TRUE (isNear (at (c.plectrumX + (along < 0 ? 0 : -1), 52), Palette::brickRed, 4))
            << c.position;
        EXPECT_TRUE (isNear (at (c.plectrumX + 3, 70), barFill)) << c.position;
        EXPECT_TRUE (isNear (at (c.plectrumX + along, 87), barFill))
            << c.position << " " << at (c.plectrumX + along, 87).toDisplayString (true);
    }

    // The fill stops 40 px from the plectrum.
    fixture.set ("pluckpos", 0.5f);
    const auto image = window.createComponentSnapshot (window.getLocalBounds());
    EXPECT_TRUE (isNear (image.getPixelAt (272, 87), barFill));
    EXPECT_TRUE (isPaper (image.getPixelAt (276, 87)));
}

//==============================================================================
// Gestures in the panel's window; the parameters are read after the message loop
// has delivered the controls' asynchronous changes.
struct GestureCase
{
    const char* name;
    float pluckPosition;
    bool attackDisabled;
    std::vector<juce::Point<int>> path; // pressed at the first point, released at the last
    std::vector<std::pair<const char*, float>> expected;
};

class PlotPanelGesture : public ::testing::TestWithParam<GestureCase>
{
};

TEST_P (PlotPanelGesture, SetsTheParameters)
{
    const auto& c = GetParam();
    AttachedPlotPanel fixture;
    PaperWindow window (fixture.panel);

    fixture.set ("pluckpos", c.pluckPosition);
    fixture.set ("pluckwidth", 0.6f);
    fixture.panel.attackSlider.setEnabled (!c.attackDisabled);
    dispatchPendingMessages();

    WindowMouse (window).gesture (c.path);
    dispatchPendingMessages();

    for (const auto& [id, value] : c.expected)
        EXPECT_NEAR (fixture.raw (id), value, 1.0e-4) << id;
}

// The plectrum of pluck position p is at x = 34 + 400 p, on the slider's middle
// row y 49; the pickup slider's middle row is y 103.
INSTANTIATE_TEST_SUITE_P (
    Cases, PlotPanelGesture,
    ::testing::Values (
        GestureCase{"PlectrumDraggedUpAndRight",
                    0.25f,
                    false,
                    {{134, 49}, {144, 39}, {174, 19}},
                    {{"pluckpos", 0.35f}, {"pluckwidth", 0.3f}}},
        GestureCase{"PlectrumDraggedFarUpReachesTheWidestPluck",
                    0.25f,
                    false,
                    {{134, 49}, {134, -60}},
                    {{"pluckpos", 0.25f}, {"pluckwidth", 0.9f}}},
        GestureCase{"PlectrumDraggedSidewaysKeepsTheWidth",
                    0.25f,
                    false,
                    {{134, 49}, {174, 49}, {214, 49}},
                    {{"pluckpos", 0.45f}, {"pluckwidth", 0.6f}}},
        GestureCase{"PlectrumHeldBelowThePressNarrowsAtEveryEvent",
                    0.25f,
                    false,
                    {{134, 49}, {135, 54}, {136, 54}, {137, 54}},
                    {{"pluckpos", 0.2575f}, {"pluckwidth", 0.45f}}},
        GestureCase{"PlectrumHeldFarBelowStopsAtZeroWidth",
                    0.25f,
                    false,
                    {{134, 49}, {134, 69}, {135, 69}, {136, 69}, {137, 69}},
                    {{"pluckwidth", 0.0f}}},
        GestureCase{"PickupDraggedThroughTheOverlay",
                    0.25f,
                    false,
                    {{334, 103}, {354, 98}, {374, 90}},
                    {{"pickuppos", 0.85f}, {"pluckpos", 0.25f}}},
        GestureCase{"AmplitudeBarClickedAtItsTop", 0.25f, false, {{134, 57}}, {{"pluckampvelsens", 0.0f}}},
        GestureCase{"AmplitudeBarDraggedPastItsBottom",
                    0.25f,
                    false,
                    {{134, 89}, {134, 120}},
                    {{"pluckampvelsens", 1.0f}}},
        GestureCase{"LeftwardPositionBarClickedAtStringPositionZero",
                    0.25f,
                    false,
                    {{34, 90}},
                    {{"pluckposvelsens", 0.25f}}},
        GestureCase{"LeftwardPositionBarClickedNextToThePlectrum",
                    0.25f,
                    false,
                    {{133, 90}},
                    {{"pluckposvelsens", 0.0025f}}},
        GestureCase{"RightwardPositionBarClickedAtItsFarEnd",
                    0.5f,
                    false,
                    {{433, 92}},
                    {{"pluckposvelsens", 0.4975f}}},
        GestureCase{"RightwardPositionBarClickedAtThePlectrum",
                    0.5f,
                    false,
                    {{234, 92}},
                    {{"pluckposvelsens", 0.0f}}},
        GestureCase{"SoftnessBarClickedInItsMiddle", 0.25f, false, {{334, 124}}, {{"attacktime", 2.5f}}},
        GestureCase{"DisabledSoftnessBarIgnoresTheMouse",
                    0.25f,
                    true,
                    {{334, 124}, {380, 124}},
                    {{"attacktime", 0.0f}}}),
    [] (const ::testing::TestParamInfo<GestureCase>& testCase) { return std::string (testCase.param.name); });

// A change from anywhere (the host, a preset) of the pluck position, the pluck
// width or the exciter calls back, so that the editor rebuilds the baseline
// preview; by then the velocity bars hang from the new plectrum. The other
// parameters only repaint the view that shows them.
TEST (PlotPanel, ParameterChangesCallBackOrRepaintTheirViews)
{
    struct Case
    {
        const char* parameterID;
        float value;
        bool callsBack;
        const char* repainted; // of the views below, when not calling back
    };

    const std::vector<Case> cases{
        {"pluckpos", 0.6f, true, nullptr},
        {"pluckwidth", 0.4f, true, nullptr},
        {"exciter", 1.0f, true, nullptr},
        {"pickuppos", 0.4f, false, nullptr},
        {"attacktime", 2.0f, false, "softness bar"},
        {"pluckampvelsens", 0.7f, false, "amplitude bar"},
        {"pluckposvelsens", 0.3f, false, "position bar"},
    };

    for (const auto& c : cases)
    {
        AttachedPlotPanel fixture;
        auto& panel = fixture.panel;
        const RepaintWatch watch ({
            {"softness bar", &panel.attackBar},
            {"amplitude bar", &panel.ampVelocityBar},
            {"position bar", &panel.positionVelocityBar},
        });

        fixture.set (c.parameterID, c.value);

        EXPECT_EQ (fixture.callbackCalls, c.callsBack ? 2 : 1) << c.parameterID;

        if (!c.callsBack)
        {
            EXPECT_EQ (watch.repainted(), c.repainted != nullptr ? std::set<juce::String>{c.repainted}
                                                                 : std::set<juce::String>{})
                << c.parameterID;
        }
    }

    // The plectrum of 0.6 is at 34 + 240: the amplitude bar is 10 px wide around it.
    AttachedPlotPanel fixture;
    fixture.set ("pluckpos", 0.6f);
    EXPECT_EQ (fixture.ampBarXAtCallback, 269);
}

TEST (PlotPanel, PickupRingAndOverlayRepaintOnlyWhenTheyChange)
{
    AttachedPlotPanel fixture;
    auto& panel = fixture.panel;

    // Ticks of the editor's timer: the slider is repainted when its thumb turns
    // into a ring or back, the overlay when its values moved since the last tick.
    struct Tick
    {
        float amount, level;
        bool hollow;
        std::set<juce::String> repainted;
    };
    const std::vector<Tick> ticks{
        {0.0051f, 1.0f, true, {"pickup slider", "overlay"}},
        {0.0051f, 1.0f, true, {}},
        {0.005f, 1.0f, false, {"pickup slider", "overlay"}},
        {0.3f, 1.0f, true, {"pickup slider", "overlay"}},
        {0.3f, 0.995f, true, {}},
        {0.3f, 0.98f, true, {"overlay"}},
        {nan, 0.98f, false, {"pickup slider", "overlay"}},
        {inf, 0.98f, false, {}},
    };
    for (const auto& t : ticks)
    {
        const RepaintWatch watch (
            {{"pickup slider", &panel.pickupPositionSlider}, {"overlay", &panel.pickupMotionOverlay}});
        panel.updatePickupMotion (0.5f, t.amount, 1.0f, t.level);
        EXPECT_EQ (panel.pickupLookAndFeel.hollow, t.hollow) << t.amount;
        EXPECT_EQ (watch.repainted(), t.repainted) << t.amount << ", level " << t.level;
        EXPECT_TRUE (std::isfinite (panel.pickupMotionOverlay.lfoAmount));
    }

    // The overlay's centre is the pickup slider's value.
    fixture.set ("pickuppos", 0.4f);
    panel.updatePickupMotion (0.5f, 0.2f, 20.0f, 1.0f);
    EXPECT_FLOAT_EQ (panel.pickupMotionOverlay.centrePosition, 0.4f);
}

TEST (PlotPanel, DestroyedInTheMiddleOfADrag)
{
    auto fixture = std::make_unique<AttachedPlotPanel>();
    PaperWindow window (fixture->panel);
    WindowMouse mouse (window);

    mouse.press ({134, 49});
    mouse.dragTo ({140, 30}); // posts a width change
    fixture.reset();

    mouse.dragTo ({150, 20});
    mouse.release ({150, 20});
    dispatchPendingMessages();
    EXPECT_EQ (window.getNumChildComponents(), 0);
}

//==============================================================================
// Both panels at their editor sizes and places (the header left out), showing a
// note that was really played.
class PlotSheet : public juce::Component
{
public:
    PlotSheet()
    {
        setSize (660, 166);
        fixture.panel.setTopLeftPosition (8, 8);
        addAndMakeVisible (fixture.panel);
        legendPanel.initialise (176, 150);
        legendPanel.setTopLeftPosition (476, 8);
        addAndMakeVisible (legendPanel);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::paper); }

    AttachedPlotPanel fixture;
    LegendPanel legendPanel;
};

TEST (PlotSheet, ShowsAPlayedNote)
{
    PlotSheet sheet;
    auto& f = sheet.fixture;
    f.set ("pluckpos", 0.3f);
    f.set ("pluckwidth", 0.2f);
    f.set ("pluckampvelsens", 0.5f);
    f.set ("pluckposvelsens", 0.15f);
    f.set ("attacktime", 1.5f);
    f.set ("pickuplfoamount", 0.2f);
    f.set ("pickuplfofreq", 20.0f);

    auto& panel = f.panel;
    showPlayedNote (f.processor, panel);
    ASSERT_GT (panel.stringState.data.size(), 3u);
    ASSERT_GT (panel.pickupMotionOverlay.level, 0.01f);

    const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 1.0f);

    // The plot's area (panel at 8, 8; plot at 10, 42 in the panel).
    const juce::Rectangle<int> plot (18, 50, 440, 96);
    const auto countNear = [&] (juce::Rectangle<int> area, juce::Colour colour)
    { return countPixels (image, area, [colour] (juce::Colour c) { return isNear (c, colour, 40); }); };
    EXPECT_GT (countNear (plot, Palette::green), 20) << "the baseline excitation";
    EXPECT_GT (countNear (plot, Palette::grey), 20) << "the last note's excitation";

    // The axes: the vertical one at the string's left end, the horizontal one
    // along the middle up to its arrow head.
    EXPECT_TRUE (isInked (image.getPixelAt (8 + 34, 8 + 42 + 20)));
    EXPECT_GT (countPixels (image, {8 + 440, 8 + 42 + 47, 1, 3}, isInked), 0);

    // The swept band of the 20 Hz LFO, around the pickup at 0.75.
    const auto bandX = 8 + 34 + 300;
    EXPECT_FALSE (isPaper (image.getPixelAt (bandX - 30, 8 + 103)));
    EXPECT_TRUE (isPaper (image.getPixelAt (bandX - 60, 8 + 103)));

    // Titles.
    EXPECT_GT (countPixels (image, {8, 18, 460, 24}, isInked), 50);
    EXPECT_GT (countPixels (image, {476, 18, 176, 24}, isInked), 30);
}
} // namespace
