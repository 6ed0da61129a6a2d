#include "PlotPanel.h"

#include "EditorPalette.h"

#include <cmath>

namespace
{
// The range of both position sliders, as the parameters have it.
constexpr double positionStart = 0.01;
constexpr double positionEnd = 0.99;

constexpr int positionSliderHeight = 15;
constexpr int pickupSliderOffset = 54; // below the pluck slider's top

int roundHalfAway (double value)
{
    return static_cast<int> (std::lround (value));
}

void stylePositionSlider (juce::Slider& slider, juce::Component& popupParent, juce::LookAndFeel& lookAndFeel,
                          const juce::String& tooltip)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setRange (positionStart, positionEnd, 0.0);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setPopupDisplayEnabled (true, true, &popupParent, 2000);
    slider.setColour (juce::Slider::thumbColourId, EditorPalette::brickRed);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setTooltip (tooltip);
}
} // namespace

//==============================================================================
PluckDragListener::PluckDragListener (juce::Slider* sliderToSet) : widthSlider (sliderToSet) {}

PluckDragListener::~PluckDragListener() = default;

void PluckDragListener::mouseDrag (const juce::MouseEvent& e)
{
    if (widthSlider == nullptr)
        return;

    const auto dy = e.getDistanceFromDragStartY();
    const auto step = 0.01f * static_cast<float> (std::abs (dy));

    // Above the press the height alone sets the width; below it the width keeps
    // falling at every event while the mouse stays down there.
    const auto width =
        dy < 0 ? static_cast<double> (step) : widthSlider->getValue() - static_cast<double> (step);
    widthSlider->setValue (width, juce::sendNotificationAsync);
}

//==============================================================================
PlotPanel::PlotPanel (KnobLookAndFeel* knobLookAndFeelToKeep, std::function<void()> changeCallback)
    : knobLookAndFeel (knobLookAndFeelToKeep), callback (std::move (changeCallback))
{
}

PlotPanel::~PlotPanel()
{
    // The listener is declared after the slider and would go first.
    pluckPositionSlider.removeMouseListener (&pluckDragListener);
}

void PlotPanel::notifyExcitationChanged()
{
    if (callback)
        callback();
}

void PlotPanel::initialise (int width, int height)
{
    ControlPanel::initialise (width, height);
    titleLabel.setText ("String State", juce::dontSendNotification);
    const auto panelFont = fonts.create (FontStyle::plain, 16.0f);

    addAndMakeVisible (exciterCombo);
    exciterCombo.setTooltip ("How the string is excited: plucked with a finger, or struck with a hammer.");
    exciterCombo.onChange = [this] { notifyExcitationChanged(); };

    addChildComponent (attackSlider);
    attackSlider.setRange (0.0, 5.0, 0.0);
    attackSlider.onValueChange = [this] { attackBar.repaint(); };

    addAndMakeVisible (attackBar);
    attackBar.setTooltip ("How softly the excitation is applied to the string. Higher values give a gentler, "
                          "less clicky attack.");

    addAndMakeVisible (softnessLabel);
    softnessLabel.setFont (panelFont);
    softnessLabel.setColour (juce::Label::textColourId, EditorPalette::ink);
    softnessLabel.setJustificationType (juce::Justification::centredLeft);
    softnessLabel.setBorderSize (juce::BorderSize<int> (0));

    // Later curves are drawn over earlier ones: the baseline on top.
    addAndMakeVisible (plotComponent);
    for (auto* curve : {&stringState, &lastNoteExcitation, &baselineExcitation})
    {
        plotComponent.addAndMakeVisible (*curve);
        curve->setBounds (plotComponent.stringArea);
    }

    addAndMakeVisible (pluckPositionSlider);
    stylePositionSlider (
        pluckPositionSlider, *this, pluckLookAndFeel,
        "Excitation point. Drag along the string to set where it is plucked or struck; drag up "
        "and down to change the width of the excitation.");

    // The baseline curve is built from the attached values before the panel shows.
    notifyExcitationChanged();
    pluckPositionSlider.onValueChange = [this]
    {
        positionVelocityBars();
        notifyExcitationChanged();
    };
    pluckPositionSlider.addMouseListener (&pluckDragListener, false);

    addAndMakeVisible (pickupPositionSlider);
    stylePositionSlider (pickupPositionSlider, *this, pickupLookAndFeel,
                         "Pickup. Drag along the string to set where its vibration is picked up.");

    addChildComponent (pluckWidthSlider);
    pluckWidthSlider.setRange (0.0, static_cast<double> (0.9f), 0.0); // the parameter's float end
    pluckWidthSlider.onValueChange = callback;

    addChildComponent (pluckAmpVelocitySlider);
    pluckAmpVelocitySlider.setRange (0.0, 1.0, 0.0);
    pluckAmpVelocitySlider.onValueChange = [this] { ampVelocityBar.repaint(); };
    addChildComponent (pluckPosVelocitySlider);
    pluckPosVelocitySlider.setRange (0.0, 0.5, 0.0);
    pluckPosVelocitySlider.onValueChange = [this] { positionVelocityBar.repaint(); };

    addAndMakeVisible (ampVelocityBar);
    ampVelocityBar.setTooltip (
        "Velocity to amplitude: drag downwards from the plectrum to increase how much note "
        "velocity affects the excitation strength. At zero, all notes are excited equally "
        "hard.");
    addAndMakeVisible (positionVelocityBar);
    positionVelocityBar.setTooltip (
        "Velocity to position: drag along the string from the plectrum to set how far "
        "note velocity pushes the excitation point towards the end of the string.");

    // Layout. The position sliders span exactly the pixels of string positions
    // 0.01..0.99 on the curves, whose points lie `step` pixels apart.
    plotComponent.setBounds (contentArea);
    stringLeft = plotLayout.yLabelWidth + plotLayout.labelGap + 10;
    stringLength = (stringState.curveWidth / stringState.step) * stringState.step - stringState.step;
    sliderTop = contentArea.getY();

    const auto sliderX = stringLeft + roundHalfAway (positionStart * stringLength);
    const auto sliderWidth = roundHalfAway ((positionEnd - positionStart) * stringLength);
    pluckPositionSlider.setBounds (sliderX, sliderTop, sliderWidth, positionSliderHeight);
    pickupPositionSlider.setBounds (sliderX, sliderTop + pickupSliderOffset, sliderWidth,
                                    positionSliderHeight);

    // Over everything, letting the mouse through to the pickup slider.
    addAndMakeVisible (pickupMotionOverlay);
    pickupMotionOverlay.setBounds (pickupPositionSlider.getBounds());

    juce::Rectangle<int> controlRow (stringLeft + 20, sliderTop + 73, stringLength - 30, 18);
    exciterCombo.setBounds (controlRow.removeFromLeft (92));
    const auto barSlot = controlRow.removeFromRight (180);
    attackBar.setBounds (barSlot.getX(), barSlot.getY() + 4, barSlot.getWidth(), 10);
    controlRow.removeFromRight (6);
    softnessLabel.setBounds (controlRow.removeFromRight (52));
    softnessLabel.setJustificationType (juce::Justification::centredRight);

    positionVelocityBars();
}

void PlotPanel::positionVelocityBars()
{
    const auto p = static_cast<float> (pluckPositionSlider.getValue());
    const auto plectrumX =
        stringLeft + static_cast<int> (std::lround (static_cast<float> (stringLength) * p));

    // From the pluck slider's bottom edge down to the string's rest line.
    ampVelocityBar.setBounds (plectrumX - 5, sliderTop + 15, 10, 33);

    // Along the rest line, towards position 0 left of the middle and towards 1
    // from it on; half the string stands for the range, so the fill ends where the
    // highest velocity moves the pluck point.
    const auto half = roundHalfAway (stringLength * 0.5);
    const bool leftward = p < 0.5f;
    positionVelocityBar.inverted = leftward;
    positionVelocityBar.repaint();
    positionVelocityBar.length = static_cast<float> (half);

    if (leftward)
        positionVelocityBar.setBounds (juce::jmax (plectrumX - half, stringLeft), sliderTop + 43,
                                       juce::jmin (half, plectrumX - stringLeft), 10);
    else
        positionVelocityBar.setBounds (plectrumX, sliderTop + 43,
                                       juce::jmin (half, stringLeft + stringLength - plectrumX), 10);
}

void PlotPanel::updatePickupMotion (float position, float amount, float frequency, float amplitude)
{
    // A ring marks the centre of a moving pickup.
    const bool moving = finiteOrZero (amount) > 0.005f;

    if (moving != pickupLookAndFeel.hollow)
    {
        pickupLookAndFeel.hollow = moving;
        pickupPositionSlider.repaint();
    }

    const auto centre = static_cast<float> (pickupPositionSlider.getValue());

    if (pickupMotionOverlay.setMotion (position, centre, amount, frequency, amplitude))
        pickupMotionOverlay.repaint();
}
