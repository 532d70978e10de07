// What the bus is told when something changes: the tree is looked at again, and each difference
// from what the bus was last told is announced.
#include "AccessibleNodes.h"
#include "BusSession.h"

#include <set>

namespace velkor::atspi
{

void BusSession::componentBeingDeleted (juce::Component& component)
{
    // Its number leaves the table now: a call on it is answered with an error from here on, and its
    // parent's children change at the next look.
    const auto id = objects.idOf (component);
    emit (id, names::objectEvents, "StateChanged", stateName (State::defunct), 1);
    told.erase (id);
    objects.forget (component);
    triggerAsyncUpdate();
}

void BusSession::handleAsyncUpdate()
{
    if (connection == nullptr)
        return;

    // The tree from the application down, each object once, parents before children.
    std::vector<int> seen { ObjectTable::application };
    std::set<int> reached { ObjectTable::application };

    for (size_t next = 0; next < seen.size(); ++next)
    {
        const auto id = seen[next];
        const auto children = childIds (id);
        auto& last = told[id];

        if (last.childrenTold && children != last.children)
            announceChildren (id, last.children, children);

        last.children = children;
        last.childrenTold = true;

        for (auto child : children)
            if (reached.insert (child).second)
                seen.push_back (child);
    }

    // Then the states, of what is in the tree and of what has just left it; the focus last, lost
    // before it is gained, as a reader expects.
    for (const auto& [id, component] : objects.components())
        if (reached.count (id) == 0)
            seen.push_back (id);

    std::set<int> selectionsChanged;
    std::vector<int> focusLost, focusGained;

    for (auto id : seen)
    {
        if (id == ObjectTable::application || told.count (id) == 0)
            continue;

        // Out of the window (as a page its tab no longer shows is), it has left the tree: its
        // parent's children have changed, and it has no states to tell until it comes back.
        auto* component = objects.componentOf (id);

        if (component == nullptr || component->getAccessibilityHandler() == nullptr)
            continue;

        const auto now = currentStates (id);
        const auto before = std::exchange (told[id].states, now);

        for (auto state : announcedStates)
        {
            const auto on = has (now, state);

            if (on == has (before, state))
                continue;

            if (state == State::focused)
            {
                (on ? focusGained : focusLost).push_back (id);
                continue;
            }

            emit (id, names::objectEvents, "StateChanged", stateName (state), on ? 1 : 0);

            if (state == State::active)
                emit (id, names::windowEvents, on ? "Activate" : "Deactivate", "", 0);

            if (state == State::selected)
                if (auto* parent = parentOf (*component->getAccessibilityHandler()))
                    selectionsChanged.insert (objects.idOf (*parent));
        }
    }

    for (auto id : selectionsChanged)
        emit (id, names::objectEvents, "SelectionChanged", "", 0);

    for (auto id : focusLost)
        emit (id, names::objectEvents, "StateChanged", stateName (State::focused), 0);

    for (auto id : focusGained)
    {
        emit (id, names::objectEvents, "StateChanged", stateName (State::focused), 1);
        emit (id, names::focusEvents, "Focus", "", 0);
    }

    keepUnsentBounded();
}

void BusSession::announceChildren (int id, const std::vector<int>& before, const std::vector<int>& now)
{
    const auto announce = [&] (const char* change, int child, size_t index)
    {
        const auto ref = objects.refOf (child);
        emit (
            id, names::objectEvents, "ChildrenChanged", change, static_cast<int> (index),
            [&] (MessageWriter& v) { v.reference (ref); }, "(so)");
    };

    // Removed ones from the last, so that each index is where the child was.
    for (auto index = before.size(); index-- > 0;)
        if (std::find (now.begin(), now.end(), before[index]) == now.end())
            announce ("remove", before[index], index);

    for (size_t index = 0; index < now.size(); ++index)
        if (std::find (before.begin(), before.end(), now[index]) == before.end())
            announce ("add", now[index], index);
}

void BusSession::emit (int id, const char* interface, const char* member, std::string_view detail, int detail1,
                       const std::function<void (MessageWriter&)>& data, const char* dataSignature)
{
    if (connection == nullptr)
        return;

    Message signal (libdbus().message_new_signal (objects.pathOf (id).c_str(), interface, member));

    if (signal == nullptr)
        return;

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

    libdbus().connection_send (connection.get(), signal.get(), nullptr);
}

} // namespace velkor::atspi
