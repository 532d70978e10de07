/*
 * Adds Space as a key that presses the button, and paints a focus ring over the framework's own
 * drawing.
 */
#include "PageButton.h"

#include "KeyboardUse.h"

bool PageButton::keyPressed (const juce::KeyPress& key)
{
    noteKeyboardUse (*this);

    if (isEnabled() && key == juce::KeyPress (juce::KeyPress::spaceKey))
    {
        triggerClick();
        return true;
    }

    return juce::TextButton::keyPressed (key);
}

void PageButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    juce::TextButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    if (hasKeyboardFocus (false) && keyboardHasBeenUsed (*this))
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId));
        // The 2-wide stroke reaches 1 beyond its path, so the 1.5 inset keeps it inside the
        // bounds.
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.5f), 4.0f, 2.0f);
    }
}
