#include "TreeChanges.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace velkor::atspi
{

namespace
{
    bool contains (const std::vector<int>& ids, int id)
    {
        return std::find (ids.begin(), ids.end(), id) != ids.end();
    }

    // The children of `of` that are also in `other`, in their order.
    std::vector<int> keptOf (const std::vector<int>& of, const std::vector<int>& other)
    {
        std::vector<int> kept;
        std::copy_if (of.begin(), of.end(), std::back_inserter (kept), [&] (int id) { return contains (other, id); });
        return kept;
    }

    void childChanges (int id, const std::vector<int>& before, const std::vector<int>& now,
                       std::vector<Announcement>& out)
    {
        // Children kept in another order cannot be told as additions and removals at single places:
        // a reader's copy of the list is told all of it again.
        const auto reordered = keptOf (before, now) != keptOf (now, before);

        // Removed ones from the last, so that each index is where the child was.
        for (auto index = before.size(); index-- > 0;)
            if (reordered || ! contains (now, before[index]))
                out.push_back ({ Announcement::Kind::childRemoved, id, {}, false, before[index], index });

        for (std::size_t index = 0; index < now.size(); ++index)
            if (reordered || ! contains (before, now[index]))
                out.push_back ({ Announcement::Kind::childAdded, id, {}, false, now[index], index });
    }
} // namespace

Told firstTold (StateSet states)
{
    states.reset (static_cast<std::size_t> (State::focused));
    return { states, {}, false };
}

std::vector<Announcement> changesSinceTold (TreeNow& now, ToldTree& told)
{
    constexpr int application = 0;
    std::vector<Announcement> out;

    // The tree from the application down, each object once, parents before children.
    std::vector<int> seen { application };
    std::set<int> reached { application };

    for (std::size_t next = 0; next < seen.size(); ++next)
    {
        const auto id = seen[next];
        const auto children = now.childrenOf (id);

        for (auto child : children)
            if (told.count (child) == 0)
                if (auto states = now.statesOf (child))
                    told[child] = firstTold (*states);

        auto& last = told[id];

        if (last.childrenTold && children != last.children)
            childChanges (id, last.children, children, out);

        last.children = children;
        last.childrenTold = true;

        for (auto child : children)
            if (reached.insert (child).second)
                seen.push_back (child);
    }

    // Then the states, of what is in the tree and of what has just left it.
    for (auto id : now.knownIds())
        if (reached.count (id) == 0)
            seen.push_back (id);

    std::set<int> selectionsChanged;
    std::vector<int> focusLost, focusGained;

    for (auto id : seen)
    {
        if (id == application || told.count (id) == 0)
            continue;

        // Out of the window, it has left the tree: its parent's children have changed, and it has no
        // states to tell until it comes back.
        const auto states = now.statesOf (id);

        if (! states)
            continue;

        const auto before = std::exchange (told[id].states, *states);

        for (auto state : announcedStates)
        {
            const auto on = has (*states, state);

            if (on == has (before, state))
                continue;

            if (state == State::focused)
            {
                (on ? focusGained : focusLost).push_back (id);
                continue;
            }

            out.push_back ({ Announcement::Kind::stateChanged, id, state, on });

            if (state == State::active)
                out.push_back (
                    { on ? Announcement::Kind::windowActivated : Announcement::Kind::windowDeactivated, id });

            if (state == State::selected)
                if (auto parent = now.parentOf (id))
                    selectionsChanged.insert (*parent);
        }
    }

    for (auto id : selectionsChanged)
        out.push_back ({ Announcement::Kind::selectionChanged, id });

    for (auto id : focusLost)
        out.push_back ({ Announcement::Kind::stateChanged, id, State::focused, false });

    for (auto id : focusGained)
    {
        out.push_back ({ Announcement::Kind::stateChanged, id, State::focused, true });
        out.push_back ({ Announcement::Kind::focused, id });
    }

    return out;
}

std::string describe (const Announcement& a)
{
    const auto id = std::to_string (a.id);

    switch (a.kind)
    {
        case Announcement::Kind::childAdded:
        case Announcement::Kind::childRemoved:
            return id + " children " + (a.kind == Announcement::Kind::childAdded ? "add " : "remove ")
                   + std::to_string (a.child) + " at " + std::to_string (a.index);
        case Announcement::Kind::stateChanged:
            return id + " state " + std::string (stateName (a.state)) + (a.on ? " on" : " off");
        case Announcement::Kind::windowActivated: return id + " window activate";
        case Announcement::Kind::windowDeactivated: return id + " window deactivate";
        case Announcement::Kind::selectionChanged: return id + " selection changed";
        case Announcement::Kind::focused: return id + " focus";
    }

    return id;
}

} // namespace velkor::atspi
