#pragma once

#include "Message.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace velkor::atspi
{

// The components the bus has been told of, each under a path of its own for as long as it lives;
// the application is the root. A component's path is never given to another, even at the same
// address after it has gone.
class ObjectTable
{
public:
    static constexpr int application = 0;

    explicit ObjectTable (std::string busName)
        : bus (std::move (busName))
    {
    }

    // The component's number, given it the first time it is asked for (then told to the watcher).
    int idOf (juce::Component& component);

    // The live component of a number; nothing for the application, or one that has gone.
    juce::Component* componentOf (int id) const;
    bool isKnown (int id) const { return id == application || componentOf (id) != nullptr; }

    // A path's number, whether or not anything lives there any more; nothing for a path of another form.
    static std::optional<int> idOfPath (const char* path);

    std::string pathOf (int id) const;
    ObjectRef refOf (int id) const { return { bus, pathOf (id) }; }
    ObjectRef refOf (juce::Component& component) { return refOf (idOf (component)); }
    ObjectRef nullRef() const { return { "", "/org/a11y/atspi/null" }; }

    // The component is gone: its number leaves the table.
    void forget (const juce::Component& component);

    // Every live component, by number.
    const std::map<int, juce::Component::SafePointer<juce::Component>>& components() const { return byId; }

    std::function<void (int, juce::Component&)> onNewComponent;

private:
    std::string bus;
    int nextId = 1;
    std::map<int, juce::Component::SafePointer<juce::Component>> byId;
    std::unordered_map<const juce::Component*, int> byComponent;
};

} // namespace velkor::atspi
