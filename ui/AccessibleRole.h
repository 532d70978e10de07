#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the framework's accessibility roles cannot say what a component is (they have no tab or tab
// list), the component names its role as the Linux accessibility bus spells it ("page tab"), in its
// "accessibleRole" property, which the bridge to that bus reads. Elsewhere the property is unread.
inline void setAccessibleRole (juce::Component& component, const char* roleName)
{
    component.getProperties().set ("accessibleRole", roleName);
}
