#pragma once

#include "Protocol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// What the framework's accessibility handlers say of a component, in the accessibility bus's terms.
namespace velkor::atspi
{

Role roleOf (const juce::AccessibilityHandler& handler);

// The title; a window without one is named as its title bar shows it.
std::string nameOf (const juce::AccessibilityHandler& handler);

StateSet statesOf (const juce::AccessibilityHandler& handler);

// The components whose handlers are this one's children and parent, as the framework's tree has
// them; a window's parent is the application, so none.
std::vector<juce::Component*> childrenOf (const juce::AccessibilityHandler& handler);
juce::Component* parentOf (const juce::AccessibilityHandler& handler);

// What is at a point on screen (in the framework's units) within this handler's component: the
// deepest of its descendants there that a reader also reaches by children (each one listed by
// childrenOf of its parent); null where that is none but the component itself.
juce::Component* objectAt (juce::AccessibilityHandler& handler, juce::Point<int> screenPoint);

// The application's children: its windows on screen.
std::vector<juce::Component*> windowsOnScreen();

// The actions offered, by their names on the bus: a press is a "click".
struct NamedAction
{
    const char* name;
    juce::AccessibilityActionType type;
};

std::vector<NamedAction> actionsOf (const juce::AccessibilityHandler& handler);

// Coordinates are asked for on the screen, within the window, or within the parent.
enum class CoordinateType : std::uint32_t
{
    screen = 0,
    window = 1,
    parent = 2
};

// The component's area in device pixels, relative to what the coordinates are asked for.
juce::Rectangle<int> extentsOf (const juce::AccessibilityHandler& handler, CoordinateType type);

// A point given relative to what the coordinates are asked for, as a point on screen in the
// framework's units.
juce::Point<int> screenPointOf (const juce::AccessibilityHandler& handler, juce::Point<int> point, CoordinateType type);

} // namespace velkor::atspi
