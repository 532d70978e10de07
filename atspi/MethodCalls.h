#pragma once

#include "Interfaces.h"
#include "ObjectTable.h"
#include "Protocol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <span>
#include <vector>

namespace velkor::atspi
{

// The calls a screen reader makes on the bridge's objects, answered from the framework's handlers
// by the rows of the interfaces each object offers. Needs libdbus loaded, and no connection: what
// it answers is sent by its owner.
class MethodCalls
{
public:
    MethodCalls (ObjectTable& objectsIn, const ObjectRef& desktopIn)
        : objects (objectsIn),
          desktop (desktopIn)
    {
    }

    // The reply or error for a method call; null for one left to libdbus, which answers
    // UnknownMethod (a member of an interface the object does not offer).
    Message answer (DBusMessage* call);

    // The interfaces an object offers, as GetInterfaces lists them: without Properties and
    // Introspectable, which every object offers beside them.
    static std::vector<const InterfaceTable*> interfacesOf (juce::AccessibilityHandler* handler);

    std::vector<int> childIds (int id);
    std::vector<int> selectedChildIds (int id);
    ObjectRef parentRef (int id);
    StateSet currentStates (int id);

    ObjectTable& objects;
    const ObjectRef& desktop; // the registry's root, the application's parent
    std::int32_t applicationId = 0; // the registry numbers the applications it embeds
};

// Every interface the bridge has, each once.
std::span<const InterfaceTable* const> everyInterface();

} // namespace velkor::atspi
