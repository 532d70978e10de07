#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a window has been used from the keyboard. Until it has, nothing shows where the focus is,
// so a mouse user sees the window as it always was; from the first key press on, the focused
// control shows it (what browsers call focus-visible). Kept on the window that holds the component.
void noteKeyboardUse (juce::Component& componentInWindow);
bool keyboardHasBeenUsed (const juce::Component& componentInWindow);
