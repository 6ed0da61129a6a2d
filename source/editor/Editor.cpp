/*
 * Builds and runs the plug-in's editor window: the constructor lays out every child once at fixed
 * bounds, attaches each control to its parameter and starts a 60 Hz timer. paint draws the paper
 * and header from an image cached per pixel scale, while the panels draw themselves. Each timer
 * tick copies the processor's published read-outs into the plot, accuracy panel and keyboard, and
 * scrolls the keyboard after the last note. The damping-mode and exciter handlers are free
 * functions on the panels, so the editor and any other owner of the panels share them.
 */
#include "Editor.h"

#include "EditorPalette.h"
#include "Exciter.h"
#include "FactoryPresets.h"
#include "LogoImage.h"
#include "ParameterIDs.h"
#include "PaperTexture.h"
#include "PresetFolder.h"
#include "SafeMath.h"

#include <cmath>

namespace
{
// With the 8 px margin the window's 660 x 470 leaves a 644 x 454 area, of which the header takes
// the top 55.
constexpr int editorWidth = 660;
constexpr int editorHeight = 470;
constexpr int timerHz = 60;
constexpr int margin = 8;
constexpr int headerHeight = 55;
constexpr int tooltipDelayMilliseconds = 400;

// Header, from the right: the gain knob under its label, then the preset menu
// over the save button; from the left: the logo, then the title.
constexpr int gainColumnWidth = 44;
constexpr int gainBlockHeight = 48;
constexpr int gainLabelHeight = 13;
constexpr int gapRightOfPresets = 10;
constexpr int gapLeftOfGain = 12;
constexpr int presetColumnWidth = 140;
constexpr int presetRowHeight = 20;
constexpr int presetRowGap = 6;
constexpr int logoInset = 10;
constexpr int logoWidth = 94;
constexpr int logoHeight = 46;
constexpr int gapAfterLogo = 30;

// Body: the plot and legend row, the three lower panels, the keyboard.
constexpr int upperRowHeight = 150;
constexpr int plotPanelWidth = 460;
constexpr int panelGap = 8;
constexpr int keyboardHeight = 56;
constexpr int keyboardLowestKey = 36;
constexpr int pickupLFOPanelOverlap = 16;
constexpr int separatorBelowUpperRow = 4;

// The low-note protection row at the foot of the Model Accuracy panel.
constexpr int lowNoteRowInset = 10;
constexpr int lowNoteRowAboveBottom = 26;
constexpr int lowNoteRowHeight = 16;
constexpr int overloadLabelGap = 6;
constexpr int overloadLabelSpare = 4;

constexpr float labelFontHeight = 16.0f;
constexpr float titleFontHeight = 32.0f;
constexpr float smallFontHeight = 15.0f;
constexpr int titleGap = 16;
constexpr float headerRuleAlpha = 0.2f;
constexpr float separatorAlpha = 0.28f;
constexpr int headerBandExtra = 3;

// Only the baseline excitation curve uses this amplitude, so the curve shows shape without any
// note's velocity.
constexpr float baselineAmplitude = 0.15f;
constexpr float defaultStateTolerance = 0.0001f;
// Looked up by name among the "<number> <name>" menu entries when the editor opens.
const juce::String defaultPresetName{"Bright pluck"};
const juce::String productName{"Morvenquillet"};
const juce::String subtitle{"Finite-difference time-domain physical modelling synthesiser"};

// The plug-in's version after a "v", then, after three spaces, a fixed notice text; only the
// header's cached drawing shows it.
juce::String versionLine()
{
    return "v" + juce::String (JucePlugin_VersionString) + "   " +
           juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 2026 Halbrecken"));
}

// No border, so the text spans the label's whole bounds and the layout's arithmetic alone places
// it.
void styleHeaderLabel (juce::Label& label, const juce::Font& font, juce::Justification justification)
{
    label.setFont (font);
    label.setColour (juce::Label::textColourId, EditorPalette::ink);
    label.setJustificationType (justification);
    label.setBorderSize (juce::BorderSize<int> (0));
}

// Whether every parameter the default state names holds that state's value
// within the tolerance. An unreadable text or an unknown parameter counts as a
// difference.
bool parametersEqualDefaultState (const juce::AudioProcessorValueTreeState& parameters)
{
    // Parsed again on every call; the editor calls this once, when it opens.
    const auto xml = juce::XmlDocument::parse (defaultStateXml);

    if (xml == nullptr)
        return false;

    for (const auto* param : xml->getChildWithTagNameIterator ("PARAM"))
    {
        // A PARAM without a value attribute constrains nothing and is skipped.
        if (!param->hasAttribute ("value"))
            continue;

        const auto* current = parameters.getRawParameterValue (param->getStringAttribute ("id"));

        if (current == nullptr)
            return false;

        const auto stored = static_cast<float> (param->getDoubleAttribute ("value"));

        // Example: a stored 0.5 against a current 0.50005 differs by 0.00005 and still counts as
        // equal.
        if (std::abs (current->load() - stored) > defaultStateTolerance)
            return false;
    }

    return true;
}

// The index of the first "<number> <name>" entry with exactly this name; -1 when none.
int indexOfPresetNamed (const juce::StringArray& presetStrings, const juce::String& name)
{
    // The name is everything after the first space, so "3 Bright pluck" matches "Bright pluck",
    // and an entry with no space is skipped.
    for (int i = 0; i < presetStrings.size(); ++i)
        if (presetStrings[i].contains (" ") &&
            presetStrings[i].fromFirstOccurrenceOf (" ", false, false) == name)
            return i;

    return -1;
}

// A choice parameter's raw value as its index: nearest integer, halves away from zero.
int choiceIndex (const std::atomic<float>& rawValue) noexcept
{
    // Example: a raw 1.5 gives 2 and 0.4 gives 0.
    return truncateToInt (std::round (rawValue.load()));
}
} // namespace

// The attachments are built in the initialiser list, so each slider and combo box already holds
// its parameter's value before the panels' initialise adds callbacks.
StringSynthAudioProcessorEditor::StringSynthAudioProcessorEditor (StringSynthAudioProcessor& p)
    : juce::AudioProcessorEditor (p), presetDatabase (getPresetFolder()),
      keyboard (p.keyboardState, juce::KeyboardComponentBase::horizontalKeyboard),
      presetCombo (juce::StringArray()), gainLabel (juce::String(), "Gain"),
      webLink (juce::String(), juce::URL (JucePlugin_ManufacturerWebsite)),
      modelAccuracyPanel (&knobLookAndFeel),
      plotPanel (&knobLookAndFeel, [this] { exciterPositionOrTypeChanged(); }),
      decayPanel (&knobLookAndFeel, [this] { dampingModeChanged(); }), pickupLFOPanel (&knobLookAndFeel),
      lowNoteRow (&modelAccuracyPanel.lowNoteCombo, false, true),
      overloadLabel (juce::String(), "Overload protection:"),
      gainAttachment (p.parameters, ParameterIDs::gain, gainKnob),
      pluckPositionAttachment (p.parameters, ParameterIDs::pluckPosition, plotPanel.pluckPositionSlider),
      pluckWidthAttachment (p.parameters, ParameterIDs::pluckWidth, plotPanel.pluckWidthSlider),
      pickupPositionAttachment (p.parameters, ParameterIDs::pickupPosition, plotPanel.pickupPositionSlider),
      attackAttachment (p.parameters, ParameterIDs::attackTime, plotPanel.attackSlider),
      decayAttachment (p.parameters, ParameterIDs::decayTime, decayPanel.decaySlider),
      dampedDecayAttachment (p.parameters, ParameterIDs::dampedDecayTime, decayPanel.dampedDecaySlider),
      accuracyAttachment (p.parameters, ParameterIDs::accuracy, modelAccuracyPanel.accuracySlider),
      lfoAmountAttachment (p.parameters, ParameterIDs::pickupLFOAmount, pickupLFOPanel.lfoAmountSlider),
      lfoFrequencyAttachment (p.parameters, ParameterIDs::pickupLFOFrequency,
                              pickupLFOPanel.lfoFrequencySlider),
      lfoPhaseAttachment (p.parameters, ParameterIDs::pickupLFOPhase, pickupLFOPanel.lfoPhaseSlider),
      pluckAmpVelocityAttachment (p.parameters, ParameterIDs::pluckAmplitudeVelocitySensitivity,
                                  plotPanel.pluckAmpVelocitySlider),
      pluckPosVelocityAttachment (p.parameters, ParameterIDs::pluckPositionVelocitySensitivity,
                                  plotPanel.pluckPosVelocitySlider),
      accuracyModeAttachment (p.parameters, ParameterIDs::accuracyMode, modelAccuracyPanel.accuracyModeCombo),
      dampingModeAttachment (p.parameters, ParameterIDs::dampingMode, decayPanel.dampingModeCombo),
      exciterAttachment (p.parameters, ParameterIDs::exciter, plotPanel.exciterCombo),
      lowNoteAttachment (p.parameters, ParameterIDs::lowNoteProtection, modelAccuracyPanel.lowNoteCombo),
      backgroundColour (EditorPalette::paper),
      savePresetButtonListener (&saveDialogOptions, &presetDatabase, &p.parameters, &presetCombo),
      presetSelectionListener (&presetDatabase, &p.parameters), tooltipWindow (this, tooltipDelayMilliseconds)
{
    // The timer starts before the layout, but its first tick can only run once the constructor has
    // returned to the message loop.
    startTimerHz (timerHz);

    setResizable (false, false);
    setSize (editorWidth, editorHeight);
    // The paper covers every pixel: whatever lies behind the window need not be drawn.
    setOpaque (true);

    auto area = getLocalBounds().reduced (margin);
    headerArea = area.removeFromTop (headerHeight);
    layOutHeader (headerArea);

    auto body = area;
    // The body starts at y 63 and is 399 tall: 150 for the plot and legend, 56 for the keyboard, 8
    // of gap, 185 for the lower panels.
    auto top = body.removeFromTop (upperRowHeight);

    const auto plotBounds = top.removeFromLeft (plotPanelWidth);
    plotPanel.initialise (plotBounds.getWidth(), plotBounds.getHeight());
    plotPanel.setBounds (plotBounds);
    addAndMakeVisible (plotPanel);

    top.removeFromLeft (panelGap);
    // The legend takes what the 460 px plot and 8 px gap leave of 644: 176 px.
    legendPanel.initialise (top.getWidth(), top.getHeight());
    legendPanel.setBounds (top);
    addAndMakeVisible (legendPanel);

    // Read by the save button's listener whenever it opens the dialog, so these must be set before
    // the first click.
    saveDialogOptions.componentToCentreAround = this;
    saveDialogOptions.dialogBackgroundColour = backgroundColour;
    saveDialogOptions.dialogTitle = "Save preset";
    saveDialogOptions.escapeKeyTriggersCloseButton = false;
    saveDialogOptions.useNativeTitleBar = false;
    saveDialogOptions.resizable = false;
    saveDialogOptions.useBottomRightCornerResizer = false;

    const auto keyboardBounds = body.removeFromBottom (keyboardHeight);
    // The computer keyboard then plays no notes on this on-screen keyboard.
    keyboard.clearKeyMappings();
    addAndMakeVisible (keyboard);
    keyboard.setBounds (keyboardBounds);
    // trackedLowestKey is the start of the view that keepNoteInView compares notes against; it and
    // the visible key start out equal.
    keyboard.trackedLowestKey = keyboardLowestKey;
    keyboard.setLowestVisibleKey (keyboardLowestKey);

    body.removeFromBottom (panelGap);
    const auto lower = body;
    auto rest = lower;
    // 644 / 3 gives 214: Decay and Pickup LFO take 214 each and Model Accuracy the remaining 216.
    const auto third = lower.getWidth() / 3;

    const auto decayBounds = rest.removeFromLeft (third);
    decayPanel.initialise (decayBounds.getWidth(), decayBounds.getHeight());
    decayPanel.setBounds (decayBounds);
    addAndMakeVisible (decayPanel);
    // The damping mode combo got its value from the attachment before initialise set its onChange,
    // so no callback ran; this call sets the damped slider's enabled state for the mode at open.
    dampingModeChanged();

    // Overlaps the Decay panel's right edge, and lies above it.
    const auto lfoBounds = rest.removeFromLeft (third);
    pickupLFOPanel.initialise (lfoBounds.getWidth(), lfoBounds.getHeight());
    // The panel is shifted 16 px left, and since it is added after the Decay panel it is drawn
    // over that panel's right edge.
    pickupLFOPanel.setBounds (lfoBounds.translated (-pickupLFOPanelOverlap, 0));
    addAndMakeVisible (pickupLFOPanel);

    modelAccuracyPanel.initialise (rest.getWidth(), rest.getHeight());
    modelAccuracyPanel.setBounds (rest);
    addAndMakeVisible (modelAccuracyPanel);

    // The row's right edge comes from the margin area, 652, not from the Model Accuracy panel's
    // bounds.
    layOutLowNoteRow (lower, area.getRight());

    // The panels that change only with their parameters and read-outs keep their
    // drawing as an image until one of their views repaints: a repaint of the
    // window (whose curves and keyboard move on every tick) then copies them.
    for (auto* panel : std::initializer_list<juce::Component*>{&legendPanel, &decayPanel, &pickupLFOPanel,
                                                               &modelAccuracyPanel})
        panel->setBufferedToImage (true);

    // The only separator: a full-width rule 4 px under the lower panels' top edge, y 217; it is
    // drawn into the cached header image.
    separators.add ({0.0f, static_cast<float> (lower.getY() + separatorBelowUpperRow),
                     static_cast<float> (getWidth()),
                     static_cast<float> (lower.getY() + separatorBelowUpperRow)});
}

void StringSynthAudioProcessorEditor::layOutHeader (juce::Rectangle<int> header)
{
    const auto labelFont = fontFactory.create (FontStyle::plain, labelFontHeight);

    const auto gainColumn = header.removeFromRight (gainColumnWidth);
    // Centres the 48 px gain block in the 55 px header: gainTop is 8 + 3 = 11.
    const auto gainTop = gainColumn.getY() + (gainColumn.getHeight() - gainBlockHeight) / 2;
    addAndMakeVisible (gainLabel);
    styleHeaderLabel (gainLabel, labelFont, juce::Justification::centred);
    gainLabel.setBounds (gainColumn.getX(), gainTop, gainColumn.getWidth(), gainLabelHeight);

    addAndMakeVisible (gainKnob);
    gainKnob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    gainKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    gainKnob.setPopupDisplayEnabled (true, true, this, 2000);
    gainKnob.setLookAndFeel (&knobLookAndFeel);
    gainKnob.setTooltip ("Gain: the synth's output volume.");
    gainKnob.setBounds (gainColumn.getX(), gainTop + gainLabelHeight, gainColumn.getWidth(),
                        gainBlockHeight - gainLabelHeight);

    // Both gaps are taken in turn, so 22 px separate the preset column from the gain column.
    header.removeFromRight (gapRightOfPresets);
    header.removeFromRight (gapLeftOfGain);

    const auto presetColumn = header.removeFromRight (presetColumnWidth);
    const auto presetBlockHeight = 2 * presetRowHeight + presetRowGap;
    // The two 20 px rows and their 6 px gap make 46 px, centred in the header: presetTop is 8 + 4
    // = 12.
    const auto presetTop = presetColumn.getY() + (presetColumn.getHeight() - presetBlockHeight) / 2;

    addAndMakeVisible (presetCombo);
    // Factory presets are installed before the menu reads the list, so they appear among its
    // items; item ids start at 1, so an item's id is its index plus one.
    presetDatabase.installFactoryPresets();
    presetCombo.addItemList (presetDatabase.getPresetStrings(), 1);
    presetCombo.setTextWhenNothingSelected ("Select preset...");
    presetCombo.addListener (&presetSelectionListener);
    presetCombo.setTooltip ("Load a saved preset.");
    presetCombo.setBounds (presetColumn.getX(), presetTop, presetColumn.getWidth(), presetRowHeight);

    // Runs after the items are added and before the save button exists; it needs only the menu and
    // the parameters.
    preselectDefaultPreset();

    addAndMakeVisible (savePresetButton);
    savePresetButton.setButtonText ("Save preset");
    savePresetButton.addListener (&savePresetButtonListener);
    savePresetButton.setLookAndFeel (&buttonLookAndFeel);
    savePresetButton.setTooltip ("Save the current settings as a new preset.");
    savePresetButton.setBounds (presetColumn.getX(), presetTop + presetRowHeight + presetRowGap,
                                presetColumn.getWidth(), presetRowHeight);

    logo = loadTrimmedLogo();

    header.removeFromLeft (logoInset);
    const auto logoColumn = header.removeFromLeft (logoWidth);
    // The logo is centred horizontally in its column but top-aligned with the preset menu, not
    // centred in the header.
    logoBounds =
        juce::Rectangle<int> (logoWidth, logoHeight).withCentre (logoColumn.getCentre()).withY (presetTop);
    header.removeFromLeft (gapAfterLogo);
    titleArea = header;

    addAndMakeVisible (webLink);
    webLink.setBounds (logoBounds);
    // The link covers exactly the logo's box, so a click on the logo opens the maker's site and
    // its tooltip shows the URL's domain.
    webLink.setTooltip (webLink.getURL().getDomain());
}

void StringSynthAudioProcessorEditor::layOutLowNoteRow (juce::Rectangle<int> lowerRow, int rightEdge)
{
    addAndMakeVisible (overloadLabel);
    const auto labelFont = fontFactory.create (FontStyle::plain, labelFontHeight);
    styleHeaderLabel (overloadLabel, labelFont, juce::Justification::centredRight);

    addAndMakeVisible (lowNoteRow);
    lowNoteRow.setTooltip (
        "Low-note protection for notes too low to simulate in real time at the current accuracy (shaded on "
        "the keyboard). Off: play them anyway (may glitch). Mute: silence them. Shift up: raise them by "
        "octaves into the playable range. Bounce/freeze the track to render the true notes regardless.");

    // The panel gives this combo box no onChange of its own: the row follows
    // "lownoteprotect" from any source (host automation, presets).
    modelAccuracyPanel.lowNoteCombo.onChange = [this] { lowNoteRow.repaint(); };

    // The row is as wide as its own items need and is right-aligned, with the label placed to its
    // left.
    const auto rowWidth = lowNoteRow.getNaturalWidth();
    const auto right = rightEdge - lowNoteRowInset;
    // The row is placed 26 px above the lower panels' bottom: 398 - 26 = 372; with the inset its
    // right edge is 652 - 10 = 642.
    const auto y = lowerRow.getBottom() - lowNoteRowAboveBottom;
    lowNoteRow.setBounds (right - rowWidth, y, rowWidth, lowNoteRowHeight);

    // The label is sized to its text in the font it was just given, plus 4 px, and ends 6 px left
    // of the row.
    const auto labelWidth = labelFont.getStringWidth (overloadLabel.getText()) + overloadLabelSpare;
    overloadLabel.setBounds (right - rowWidth - overloadLabelGap - labelWidth, y, labelWidth,
                             lowNoteRowHeight);
}

void StringSynthAudioProcessorEditor::preselectDefaultPreset()
{
    // Selected without notification: nothing is loaded.
    if (!parametersEqualDefaultState (getProcessor().parameters))
        return;

    // Checked only when the parameters equal the default state, so a project that opens with other
    // settings shows no preset selected.
    const auto index = indexOfPresetNamed (presetDatabase.getPresetStrings(), defaultPresetName);

    if (index < 0)
        return;

    presetCombo.setSelectedItemIndex (index, juce::dontSendNotification);
    // The listener is handed the id now shown, since the selection was made without a change
    // message.
    presetSelectionListener.setShownItemId (presetCombo.getSelectedId());
}

StringSynthAudioProcessorEditor::~StringSynthAudioProcessorEditor()
{
    // Nothing may call back into a half-destroyed editor: no tick, no menu or
    // button notice, and no save dialog left pointing at the library and menu.
    stopTimer();
    presetCombo.removeListener (&presetSelectionListener);
    savePresetButton.removeListener (&savePresetButtonListener);
    modelAccuracyPanel.lowNoteCombo.onChange = nullptr;
    savePresetButtonListener.closeDialog();

    // Both controls are left holding no look-and-feel, which is member data of this editor.
    gainKnob.setLookAndFeel (nullptr);
    savePresetButton.setLookAndFeel (nullptr);
}

//==============================================================================
void StringSynthAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The texture is made on the first paint and kept for the editor's lifetime; only the combined
    // image below depends on the display scale.
    if (!backgroundTexture.isValid())
        createBackgroundTexture();

    // The paper and the header never change: they are drawn once for the
    // display's pixel scale and copied after that. Drawing them afresh (the
    // texture resampled, the logo resampled in high quality, the texts) would
    // take milliseconds on every repaint of a region the timer moves.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (!paperAndHeader.isValid() || !juce::approximatelyEqual (scale, paperAndHeaderScale))
    {
        // Example: at scale 2.0 the 660 x 470 window is cached as a 1320 x 940 image, drawn in
        // logical coordinates through the scale transform.
        paperAndHeader =
            juce::Image (juce::Image::RGB, juce::roundToInt (static_cast<float> (getWidth()) * scale),
                         juce::roundToInt (static_cast<float> (getHeight()) * scale), false);
        juce::Graphics cached (paperAndHeader);
        cached.addTransform (juce::AffineTransform::scale (scale));
        paintPaperAndHeader (cached);
        paperAndHeaderScale = scale;
    }

    // The cached image is stretched back onto the window's logical bounds, so at scale 2.0 each
    // image pixel maps to one physical pixel.
    g.drawImage (paperAndHeader, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void StringSynthAudioProcessorEditor::paintPaperAndHeader (juce::Graphics& g)
{
    // The texture is twice the window's size and is scaled down to fit it.
    g.drawImage (backgroundTexture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit,
                 false);

    // The plain paper band covers the texture from the top down to 3 px below the header, where
    // the faint rule is drawn.
    const auto bandBottom = headerArea.getBottom() + headerBandExtra;
    g.setColour (EditorPalette::paper);
    g.fillRect (0, 0, getWidth(), bandBottom);

    g.setColour (EditorPalette::ink.withAlpha (headerRuleAlpha));
    g.drawLine (0.0f, static_cast<float> (bandBottom), static_cast<float> (getWidth()),
                static_cast<float> (bandBottom), 1.0f);

    g.setColour (EditorPalette::ink);

    const auto titleHeight = static_cast<int> (titleFontHeight);
    const auto subtitleHeight = static_cast<int> (smallFontHeight);
    // The title and subtitle, 32 + 15 = 47 px together, are centred as one block in the title
    // area.
    const auto ty = titleArea.getY() + (titleArea.getHeight() - (titleHeight + subtitleHeight)) / 2;
    const auto titleFont = fontFactory.create (FontStyle::bolditalic, titleFontHeight);
    g.setFont (titleFont);
    g.drawText (productName, titleArea.getX(), ty, titleArea.getWidth(), titleHeight,
                juce::Justification::bottomLeft, false);

    // The version line starts 16 px after the title's measured width; its width is clamped at zero
    // so a long title leaves it no negative width.
    const auto tw = titleFont.getStringWidth (productName) + titleGap;
    g.setFont (fontFactory.create (FontStyle::plain, smallFontHeight));
    g.drawText (versionLine(), titleArea.getX() + tw, ty, juce::jmax (0, titleArea.getWidth() - tw),
                titleHeight, juce::Justification::bottomLeft, false);
    g.drawText (subtitle, titleArea.getX(), ty + titleHeight, titleArea.getWidth(), subtitleHeight,
                juce::Justification::topLeft, false);

    if (logo.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageWithin (logo, logoBounds.getX(), logoBounds.getY(), logoBounds.getWidth(),
                           logoBounds.getHeight(), juce::RectanglePlacement::centred, false);
    }

    g.setColour (EditorPalette::ink.withAlpha (separatorAlpha));

    for (const auto& line : separators)
        g.drawLine (line, 1.0f);
}

void StringSynthAudioProcessorEditor::createBackgroundTexture()
{
    // Twice the window's size in each dimension.
    backgroundTexture = makePaperTexture (2 * getWidth(), 2 * getHeight(), backgroundColour);
}

// Empty: every bound is set in the constructor and the window cannot be resized.
void StringSynthAudioProcessorEditor::resized() {}

int StringSynthAudioProcessorEditor::getControlParameterIndex (juce::Component& control)
{
    // Indices in the processor's parameter order.
    const std::pair<const juce::Component*, int> controls[]{
        {&gainKnob, 0},
        {&plotPanel.pluckPositionSlider, 1},
        {&plotPanel.pickupPositionSlider, 3},
        {&plotPanel.attackSlider, 4},
        {&decayPanel.decaySlider, 5},
        {&modelAccuracyPanel.accuracySlider, 7},
        {&modelAccuracyPanel.accuracyModeCombo, 13},
    };

    // A control missing from the table, including every other slider and combo box, gives -1.
    for (const auto& [component, index] : controls)
        if (component == &control)
            return index;

    return -1;
}

void StringSynthAudioProcessorEditor::hostMIDIControllerIsAvailable (bool controllerIsAvailable)
{
    keyboard.setVisible (!controllerIsAvailable);
}

void StringSynthAudioProcessorEditor::valueChanged (juce::Value&) {}

StringSynthAudioProcessor& StringSynthAudioProcessorEditor::getProcessor() const
{
    // The constructor accepts only a StringSynthAudioProcessor, so the editor's processor is
    // always of that type.
    return static_cast<StringSynthAudioProcessor&> (processor);
}

void StringSynthAudioProcessorEditor::updateTrackProperties() {}

//==============================================================================
void StringSynthAudioProcessorEditor::timerCallback()
{
    auto& p = getProcessor();
    auto& synth = p.synth;

    // The last note's string and excitation are copied and the plot's views repaint on every tick,
    // whether or not they changed.
    plotPanel.stringState.data = p.getLastPlayedStringState();
    plotPanel.stringState.repaint();
    plotPanel.lastNoteExcitation.data = p.getLastPlayedPluckShape();
    plotPanel.lastNoteExcitation.repaint();

    modelAccuracyPanel.setDisplayedAchievedAccuracy (p.getLastPlayedNoteAccuracy());
    // The load is read from an atomic the synth keeps, so this read neither locks nor waits for a
    // block.
    modelAccuracyPanel.setDisplayedCpuLoad (synth.displayedLoad.load());

    const auto amplitude = p.getLastPlayedAmplitude();
    // The LFO's amount and frequency are read as raw parameter values, not from the sliders, so
    // they hold even if the sliders lag.
    const auto frequency = p.parameters.getRawParameterValue (ParameterIDs::pickupLFOFrequency)->load();
    const auto amount = p.parameters.getRawParameterValue (ParameterIDs::pickupLFOAmount)->load();
    plotPanel.updatePickupMotion (p.getLastPlayedPickupPosition(), amount, frequency, amplitude);

    // Both published by the audio thread after each block: neither waits for one.
    keyboard.noteVisualisation = synth.getDisplayedNoteVisualisation();

    const auto lowestPlayable = synth.displayedLowestPlayableNote.load();
    auto mode = choiceIndex (*p.parameters.getRawParameterValue (ParameterIDs::lowNoteProtection));
    // In mode 0, Off, the cap is 0 so no key is shaded; any other mode shades from the synth's
    // lowest playable note.
    const auto cap = mode == 0 ? 0 : lowestPlayable;

    // A value outside the three modes shades nothing.
    if (mode < 0 || mode > 2)
        mode = 0;

    // The keyboard is repainted here only when the cap or the mode has changed.
    if (cap != keyboard.capNote || mode != keyboard.capMode)
    {
        keyboard.capNote = cap;
        keyboard.capMode = mode;
        keyboard.repaint();
    }

    // Scrolls only when the last note lies outside the tracked range; the repaint then redraws the
    // sounding voices.
    keepNoteInView (p.getLastPlayedNote());
    keyboard.repaint();
}

void StringSynthAudioProcessorEditor::keepNoteInView (int note)
{
    const auto keyWidth = keyboard.getKeyWidth();

    // Notes outside 0 to 127 are ignored, and so is every note while the keyboard has no positive
    // key width, such as before it has a size.
    if (note < 0 || note > 127 || !(keyWidth > 0.0f))
        return;

    // A note below the view becomes its lowest key at once.
    if (note < keyboard.trackedLowestKey)
    {
        keyboard.trackedLowestKey = note;
        keyboard.setLowestVisibleKey (note);
        return;
    }

    // The white keys that fit beside the two scroll buttons, as semitones.
    const auto keys = juce::jmax (
        1, static_cast<int> ((static_cast<float> (keyboard.getWidth()) - 2.0f * keyWidth) / keyWidth));
    // White keys are turned into semitones by 12 / 7. Example: width 644 and key width 16 give
    // (644 - 32) / 16 = 38 keys and a span of 65, so from key 36 a note of 101 or higher scrolls
    // the view.
    const auto span = juce::jmax (2, keys * 12 / 7);

    if (note >= keyboard.trackedLowestKey + span)
    {
        // The note becomes the highest key of the span: with a span of 65, note 101 gives a lowest
        // key of 37; the lowest key is never below 0.
        const auto lowest = juce::jmax (0, note - span + 1);
        keyboard.trackedLowestKey = lowest;
        keyboard.setLowestVisibleKey (lowest);
    }
}

void StringSynthAudioProcessorEditor::exciterPositionOrTypeChanged()
{
    showBaselineExcitation (plotPanel);
}

void StringSynthAudioProcessorEditor::dampingModeChanged()
{
    enableDampedDecayForDampingMode (decayPanel);
}

//==============================================================================
void showBaselineExcitation (PlotPanel& panel)
{
    // The settings take the sliders' current values, so the curve follows the controls
    // immediately, even between timer ticks.
    const PluckSettings settings{static_cast<float> (panel.pluckPositionSlider.getValue()), baselineAmplitude,
                                 static_cast<float> (panel.pluckWidthSlider.getValue())};
    auto& curve = panel.baselineExcitation;
    const auto n = curve.curveWidth;
    // The exciter is chosen by the combo box's shown text, and the curve is made with one point
    // per unit of the curve's width.
    curve.data = panel.exciterCombo.getText() == "Hammer" ? makeHannPluck (settings, n)
                                                          : makeFingerPluck (settings, n);
    curve.repaint();
}

void enableDampedDecayForDampingMode (DecayPanel& panel)
{
    // No selection reads as an empty text.
    const auto mode =
        StringSynthComboItems::dampingModeComboItems[panel.dampingModeCombo.getSelectedItemIndex()];
    // With nothing selected the index is -1, which JUCE's StringArray answers with an empty
    // string, so the slider stays enabled.
    panel.dampedDecaySlider.setEnabled (mode != "Off");
}
