/*
 * Supplies the ink-on-paper look for combo boxes and their popup menus, and a combo box that
 * installs that look on itself. The look-and-feel draws the closed box with its arrow, places the
 * box's text label, and draws each popup item. Its constructor sets the colours these drawing
 * methods read back through findColour. StringSynthCombo owns its look-and-feel as a member, so it
 * must detach it in its destructor before the member is destroyed.
 */
#include "Controls.h"

#include "EditorPalette.h"

//==============================================================================
ComboLookAndFeel::ComboLookAndFeel()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentWhite);
    setColour (juce::ComboBox::textColourId, EditorPalette::ink);
    setColour (juce::ComboBox::arrowColourId, EditorPalette::ink);
    setColour (juce::ComboBox::outlineColourId, EditorPalette::ink);
    // Popup colours are set here as well because drawPopupMenuItem reads them from this same
    // look-and-feel.
    setColour (juce::PopupMenu::backgroundColourId, EditorPalette::paper);
    setColour (juce::PopupMenu::textColourId, EditorPalette::ink);
    setColour (juce::PopupMenu::highlightedTextColourId, EditorPalette::ink);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, EditorPalette::pressedShade);
}

ComboLookAndFeel::~ComboLookAndFeel() = default;

void ComboLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                     juce::ComboBox& box)
{
    const juce::Rectangle<int> bounds (0, 0, width, height);
    // Only the outline and arrow fade when disabled; the background is drawn as it is.
    const auto alpha = box.isEnabled() ? 1.0f : 0.4f;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (bounds);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId).withAlpha (alpha));
    g.drawRect (bounds, 1);

    // A downward triangle 7 pixels wide and 4 high, centred 11 pixels in from the right edge; for
    // a 100 by 24 box its top corners sit at y 10 and its apex at (89, 14).
    const auto ax = static_cast<float> (width) - 11.0f;
    const auto ay = static_cast<float> (height) * 0.5f;
    juce::Path arrow;
    arrow.addTriangle (ax - 3.5f, ay - 2.0f, ax + 3.5f, ay - 2.0f, ax, ay + 2.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (alpha));
    g.fillPath (arrow);
}

juce::Font ComboLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return fontFactory.create (FontStyle::plain, 13.0f);
}

juce::Font ComboLookAndFeel::getPopupMenuFont()
{
    return fontFactory.create (FontStyle::plain, 13.0f);
}

void ComboLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts 6 pixels in and ends 18 pixels short of the right edge, clear of the arrow;
    // jmax keeps its size at zero rather than negative on boxes narrower than 24 or shorter than 2
    // pixels.
    label.setBounds (6, 1, juce::jmax (0, box.getWidth() - 24), juce::jmax (0, box.getHeight() - 2));
    label.setFont (getComboBoxFont (box));
}

void ComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                          bool isSeparator, bool isActive, bool isHighlighted,
                                          bool /*isTicked*/, bool hasSubMenu, const juce::String& text,
                                          const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                          const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Drops the top to the row's middle so the one-pixel line is centred; a 9-pixel row drops
        // 4 pixels.
        r.removeFromTop (juce::roundToInt (r.getHeight() * 0.5 - 0.5));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // An item's own colour applies only when it is not highlighted; a highlighted active item
    // always uses highlightedTextColourId.
    const auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // Side padding is a twentieth of the item width, capped at 5 pixels.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    // The cap only shapes the shortcut text; the item text keeps its full height.
    auto font = getPopupMenuFont();
    // The row's inner height over 1.3: an inner height of 26 gives 20, which is also the width of
    // the icon column.
    const auto maxFontHeight = static_cast<float> (r.getHeight()) / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (fontFactory.create (FontStyle::plain, 13.0f));

    // The icon column is reserved whether or not there is an icon, so all item texts start at the
    // same x.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    // A ticked item (the current choice of a combo box) shows no tick mark.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }

    if (hasSubMenu)
    {
        // The submenu chevron is stroked in whatever colour was chosen above, at 0.6 of the font's
        // ascent, from a strip taken off the right.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = static_cast<float> (r.removeFromRight (static_cast<int> (arrowH)).getX());
        const auto halfH = static_cast<float> (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, halfH);
        arrow.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is right-aligned in the same area as the item text, at three quarters of
        // the capped font height.
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

//==============================================================================
StringSynthCombo::StringSynthCombo (juce::StringArray items) : juce::ComboBox (juce::String())
{
    // Pairs with the destructor, which clears this pointer before the member look-and-feel is
    // destroyed.
    setLookAndFeel (&comboLookAndFeel);

    // Ids start at 1 because a JUCE combo box does not accept 0 as an item id.
    for (int i = 0; i < items.size(); ++i)
        addItem (items[i], i + 1);
}

StringSynthCombo::~StringSynthCombo()
{
    // The look-and-feel is a member and dies before the ComboBox base: nothing,
    // not even an open popup, may still refer to it by then.
    hidePopup();
    setLookAndFeel (nullptr);
}
