// What the bus is told when something changes: the tree is looked at again, and each difference
// from what the bus was last told is announced.
#include "AccessibleNodes.h"
#include "BusSession.h"

#include <functional>
#include <optional>

namespace velkor::atspi
{

void BusSession::componentBeingDeleted (juce::Component& component)
{
    // Its number leaves the table now: a call on it is answered with an error from here on, and its
    // parent's children change at the next look.
    const auto id = objects.idOf (component);
    // Sent now and not at the next look, because by then the component has left the table and told
    // holds nothing to compare it with.
    emit (id, names::objectEvents, "StateChanged", stateName (State::defunct), 1);
    told.erase (id);
    objects.forget (component);
    triggerAsyncUpdate();
}

namespace
{
    // The window's tree as the bridge's table numbers it.
    class TreeOfTheWindow final : public TreeNow
    {
    public:
        // The table is held by reference, so this view must not outlive it; handleAsyncUpdate
        // makes one for each look and drops it afterwards.
        TreeOfTheWindow (ObjectTable& objectsIn, std::function<std::vector<int> (int)> childIdsIn)
            : objects (objectsIn),
              childIds (std::move (childIdsIn))
        {
        }

        std::vector<int> childrenOf (int id) override { return childIds (id); }

        std::optional<StateSet> statesOf (int id) override
        {
            if (auto* handler = handlerOf (id))
                return atspi::statesOf (*handler);

            return {};
        }

        std::optional<int> parentOf (int id) override
        {
            // Empty when the number has no component, the component has no handler, or the handler
            // has no parent; otherwise the parent is numbered by the same table.
            if (auto* handler = handlerOf (id))
                if (auto* parent = atspi::parentOf (*handler))
                    return objects.idOf (*parent);

            return {};
        }

        std::vector<int> knownIds() override
        {
            std::vector<int> ids;

            for (const auto& [id, component] : objects.components())
                ids.push_back (id);

            return ids;
        }

    private:
        juce::AccessibilityHandler* handlerOf (int id) const
        {
            // Either step can give null: the table may hold no component for the number, and JUCE
            // gives no handler for a component that is not accessible.
            auto* component = objects.componentOf (id);
            return component != nullptr ? component->getAccessibilityHandler() : nullptr;
        }

        ObjectTable& objects;
        std::function<std::vector<int> (int)> childIds;
    };
} // namespace

// AsyncUpdater folds the triggers that arrive before this runs into one call, so a burst of
// changes costs one look at the tree, and states passed through in between are not announced.
void BusSession::handleAsyncUpdate()
{
    if (connection == nullptr)
        return;

    TreeOfTheWindow tree (objects, [this] (int id) { return calls.childIds (id); });

    for (const auto& change : changesSinceTold (tree, told))
        announce (change);
}

void BusSession::announce (const Announcement& change)
{
    using Kind = Announcement::Kind;

    switch (change.kind)
    {
        case Kind::childAdded:
        case Kind::childRemoved:
        {
            // A child added at index 2 goes out as "add", 2, 0 and the child's reference; the
            // signature "(so)" has to match the string and object path that reference() writes.
            const auto ref = objects.refOf (change.child);
            emit (
                change.id, names::objectEvents, "ChildrenChanged", change.kind == Kind::childAdded ? "add" : "remove",
                static_cast<int> (change.index), [&] (MessageWriter& v) { v.reference (ref); }, "(so)");
            break;
        }
        case Kind::stateChanged:
            emit (change.id, names::objectEvents, "StateChanged", stateName (change.state), change.on ? 1 : 0);
            break;
        case Kind::windowActivated:
        case Kind::windowDeactivated:
            emit (change.id, names::windowEvents, change.kind == Kind::windowActivated ? "Activate" : "Deactivate", "",
                  0);
            break;
        case Kind::selectionChanged: emit (change.id, names::objectEvents, "SelectionChanged", "", 0); break;
        case Kind::focused: emit (change.id, names::focusEvents, "Focus", "", 0); break;
    }
}

void BusSession::emit (int id, const char* interface, const char* member, std::string_view detail, int detail1,
                       const std::function<void (MessageWriter&)>& data, const char* dataSignature)
{
    if (connection == nullptr)
        return;

    Message signal (libdbus().message_new_signal (objects.pathOf (id).c_str(), interface, member));

    if (signal == nullptr)
        return;

    // The body keeps one order: the detail, detail1, a second integer that is 0 here, a variant,
    // and an empty dictionary. A caller that passes data must pass its signature too, since the
    // default "i" describes the integer 0 written when there is none.
    MessageWriter (signal.get())
        .string (detail)
        .int32 (detail1)
        .int32 (0)
        .variant (dataSignature,
                  [&] (MessageWriter& v)
                  {
                      if (data)
                          data (v);
                      else
                          v.int32 (0);
                  })
        .array ("{sv}", [] (MessageWriter&) {});

    send (signal.get());
}

} // namespace velkor::atspi
