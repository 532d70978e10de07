#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the framework's accessibility roles cannot say what a component is (they have no tab or tab
// list), the component names its role as the Linux accessibility bus spells it ("page tab"), in its
// property of this name, which the bridge to that bus (atspi/) reads. Elsewhere the property is
// unread. Named here once, for the pages that set it and the bridge that reads it.
inline const juce::Identifier accessibleRoleProperty { "accessibleRole" };

inline void setAccessibleRole (juce::Component& component, const char* roleName)
{
    component.getProperties().set (accessibleRoleProperty, roleName);
}
