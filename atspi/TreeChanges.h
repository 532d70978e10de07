#pragma once

#include "Protocol.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// What the bus must hear when the tree has changed: the difference between what it was last told of
// each object and what the tree is now. Plain data in and out, so that the rules can be tried on any
// tree without a bus or a window.
namespace velkor::atspi
{

// The tree as it is now, asked object by object (so that only what is reached is looked at).
class TreeNow
{
public:
    virtual ~TreeNow() = default;

    virtual std::vector<int> childrenOf (int id) = 0;
    // Nothing for an object that has left the window (a page its tab no longer shows).
    virtual std::optional<StateSet> statesOf (int id) = 0;
    // The object its selection belongs to; nothing for a window.
    virtual std::optional<int> parentOf (int id) = 0;
    // Every live object the bus knows of, in the tree or not.
    virtual std::vector<int> knownIds() = 0;
};

// What the bus was last told of one object.
struct Told
{
    StateSet states;
    std::vector<int> children;
    bool childrenTold = false; // the first look at its children is what the bus is first told, not a change
};

using ToldTree = std::map<int, Told>;

// What a reader is first told of an object is its states when it is first seen; but an object seen
// first as it takes the focus has its focus announced.
Told firstTold (StateSet states);

struct Announcement
{
    enum class Kind
    {
        childAdded,
        childRemoved,
        stateChanged,
        windowActivated,
        windowDeactivated,
        selectionChanged,
        focused,
    };

    Kind kind;
    int id;
    State state = {}; // stateChanged
    bool on = false; // stateChanged
    int child = 0; // childAdded, childRemoved
    std::size_t index = 0; // childAdded, childRemoved: where the child is, or was

    bool operator== (const Announcement&) const = default;
};

// The announcements, in the order they are sent: children first, from the application down; then
// states; selections; and the focus last, lost before it is gained. `told` becomes the tree now.
std::vector<Announcement> changesSinceTold (TreeNow& now, ToldTree& told);

// "12 state focused on", "0 children add 4 at 1": as tests and logs read them.
std::string describe (const Announcement& announcement);

} // namespace velkor::atspi
