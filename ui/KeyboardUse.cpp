#include "KeyboardUse.h"

namespace
{
const juce::Identifier keyboardUsed { "velkorKeyboardUsed" };
}

void noteKeyboardUse (juce::Component& componentInWindow)
{
    auto& properties = componentInWindow.getTopLevelComponent()->getProperties();

    if (properties.contains (keyboardUsed))
        return;

    properties.set (keyboardUsed, true);

    // The focused control now draws its focus, which it did not when it last painted.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->repaint();
}

bool keyboardHasBeenUsed (const juce::Component& componentInWindow)
{
    return componentInWindow.getTopLevelComponent()->getProperties().contains (keyboardUsed);
}
