// What the bus hears when the window's tree changes, tried on trees written out by hand.
#include "TreeChanges.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
using namespace velkor::atspi;

StateSet statesOf (std::initializer_list<State> states)
{
    StateSet set;

    for (auto state : states)
        add (set, state);

    return set;
}

// Each set below differs from this one only in the states a case is about: disabled lacks enabled
// and sensitive, which is why disabling a button is heard as two lines.
const auto shown = statesOf ({ State::enabled, State::sensitive, State::visible, State::showing });
const auto disabled = statesOf ({ State::visible, State::showing });
const auto focusedButton =
    statesOf ({ State::enabled, State::sensitive, State::visible, State::showing, State::focused });
const auto activeWindow =
    statesOf ({ State::enabled, State::sensitive, State::visible, State::showing, State::active });
const auto selectedTab =
    statesOf ({ State::enabled, State::sensitive, State::visible, State::showing, State::selected });

struct Node
{
    std::vector<int> children;
    std::optional<StateSet> states = shown; // nothing: out of the window
    // Repeats the link that the parent's children list holds, so a case that adds an object has to
    // set both.
    std::optional<int> parent;
};

// A tree written as its objects by number; 0 is the application.
class WrittenTree final : public TreeNow
{
public:
    explicit WrittenTree (std::map<int, Node> nodesIn)
        : nodes (std::move (nodesIn))
    {
    }

    std::vector<int> childrenOf (int id) override
    {
        // Asked with count first, because operator[] would insert an empty node for an unknown
        // number, and knownIds would then report it.
        return nodes.count (id) != 0 ? nodes[id].children : std::vector<int> {};
    }
    std::optional<StateSet> statesOf (int id) override
    {
        // Nothing is the answer both for a number not in the map and for an object that is out of
        // the window.
        return nodes.count (id) != 0 ? nodes[id].states : std::nullopt;
    }
    std::optional<int> parentOf (int id) override { return nodes.count (id) != 0 ? nodes[id].parent : std::nullopt; }

    // Objects out of the window are included, as they still have a node; the application, 0, is
    // not. The map yields the numbers in ascending order.
    std::vector<int> knownIds() override
    {
        std::vector<int> ids;

        for (const auto& [id, node] : nodes)
            if (id != 0)
                ids.push_back (id);

        return ids;
    }

private:
    std::map<int, Node> nodes;
};

// The window (1) holds a tab list (2) with two tabs (3, 4), the first chosen, and its page (5) with
// two buttons (6, 7), the first focused.
std::map<int, Node> windowWithAPage()
{
    return {
        { 0, { { 1 }, shown, std::nullopt } },
        { 1, { { 2, 5 }, activeWindow, std::nullopt } },
        { 2, { { 3, 4 }, shown, 1 } },
        { 3, { {}, selectedTab, 2 } },
        { 4, { {}, shown, 2 } },
        { 5, { { 6, 7 }, shown, 1 } },
        { 6, { {}, focusedButton, 5 } },
        { 7, { {}, shown, 5 } },
    };
}

template <typename Change>
std::map<int, Node> changed (Change change)
{
    auto nodes = windowWithAPage();
    change (nodes);
    return nodes;
}

// What the bus hears when it has been told `told` and the tree is now `nodes`.
std::vector<std::string> heardNow (std::map<int, Node> nodes, ToldTree& told)
{
    // The tree lives for this one look only; what carries over to the next look is told.
    WrittenTree now (std::move (nodes));
    std::vector<std::string> lines;

    for (const auto& change : changesSinceTold (now, told))
        lines.push_back (describe (change));

    return lines;
}

std::vector<std::string> heard (std::map<int, Node> before, std::map<int, Node> after)
{
    ToldTree told;
    // The first look fills told, and its lines are thrown away, so that only the step from before
    // to after is compared.
    heardNow (std::move (before), told);
    return heardNow (std::move (after), told);
}

struct ChangeCase
{
    const char* name;
    std::map<int, Node> after;
    // The order counts as well: the vectors are compared line by line.
    std::vector<std::string> heard;
};

const std::vector<ChangeCase> changeCases {
    { "nothing", windowWithAPage(), {} },
    { "a child added",
      changed (
          [] (auto& t) {
              t[5].children = { 6, 8, 7 }, t[8] = { {}, shown, 5 };
          }),
      { "5 children add 8 at 1" } },
    { "a child removed",
      changed ([] (auto& t) { t[5].children = { 7 }, t.erase (6); }),
      { "5 children remove 6 at 0" } },
    { "children reordered",
      changed (
          [] (auto& t) {
              // Removals are heard from the last index to the first and additions from the first
              // to the last, so each index is right for the list as it stands at that moment: 6 7,
              // then 6, then empty, then 7, then 7 6.
              t[5].children = { 7, 6 };
          }),
      { "5 children remove 7 at 1", "5 children remove 6 at 0", "5 children add 7 at 0", "5 children add 6 at 1" } },
    { "one added and the others kept in order",
      changed (
          [] (auto& t) {
              // Only 9 is new; 2 and 5 move along by one but keep their order, so nothing is heard
              // of them.
              t[1].children = { 9, 2, 5 }, t[9] = { {}, shown, 1 };
          }),
      { "1 children add 9 at 0" } },
    { "a button disabled",
      changed ([] (auto& t) { t[7].states = disabled; }),
      { "7 state enabled off", "7 state sensitive off" } },
    { "the focus moved",
      changed ([] (auto& t) { t[6].states = shown, t[7].states = focusedButton; }),
      { "6 state focused off", "7 state focused on", "7 focus" } },
    { "the window deactivated",
      changed ([] (auto& t) { t[1].states = shown; }),
      { "1 state active off", "1 window deactivate" } },
    { "the page swapped for the second tab's",
      changed (
          [] (auto& t)
          {
              t[1].children = { 2, 8 };
              t[3].states = shown, t[4].states = selectedTab;
              // The nodes stay in the map, so the objects are still known. Button 6 had the focus,
              // yet no "focused off" is heard for it, since it has no states to compare.
              t[5].states = t[6].states = t[7].states = std::nullopt; // out of the window
              t[8] = { { 9 }, shown, 1 };
              // Neither this button nor its page has been told before: the page is heard as a
              // child of 1, and of the button only its focus is heard. The two tabs' changes bring
              // a single selection line, for their parent 2.
              t[9] = { {}, focusedButton, 8 };
          }),
      { "1 children remove 5 at 1", "1 children add 8 at 1", "3 state selected off", "4 state selected on",
        "2 selection changed", "9 state focused on", "9 focus" } },
};

TEST (TreeChanges, EachChangeIsHeardAsReadersExpect)
{
    for (const auto& c : changeCases)
        EXPECT_EQ (heard (windowWithAPage(), c.after), c.heard) << c.name;
}

TEST (TreeChanges, TheFirstLookTellsOnlyTheFocus)
{
    // Nothing has been told yet, and the tree is not announced as a series of additions; even the
    // active window 1 brings no line.
    ToldTree told;
    EXPECT_EQ (heardNow (windowWithAPage(), told), (std::vector<std::string> { "6 state focused on", "6 focus" }));
}

TEST (TreeChanges, AnObjectBackInTheWindowIsToldOnlyWhatChangedMeanwhile)
{
    auto away =
        changed ([] (auto& t) { t[1].children = { 2 }, t[5].states = t[6].states = t[7].states = std::nullopt; });
    // Built from the full window again, not from away: the page is back with 6 no longer focused
    // and 7 disabled.
    auto back = changed ([] (auto& t) { t[6].states = shown, t[7].states = disabled; });

    EXPECT_EQ (heard (windowWithAPage(), away), (std::vector<std::string> { "1 children remove 5 at 1" }));

    // One ToldTree goes through all three looks, so the last is compared with what was told of 6
    // and 7 before they left. The focus line comes after the other states, though 6 is the lower
    // number, and no "focus" line follows because nothing has gained it.
    ToldTree told;
    heardNow (windowWithAPage(), told);
    heardNow (away, told);
    EXPECT_EQ (heardNow (back, told), (std::vector<std::string> { "1 children add 5 at 1", "7 state enabled off",
                                                                  "7 state sensitive off", "6 state focused off" }));
}

} // namespace
