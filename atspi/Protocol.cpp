/*
 * Spells roles and states the way the bus expects, by searching two constant tables from the
 * front. The views returned point at string literals, so callers may keep them for the life of the
 * program. The two lookups differ on a value missing from its table: a role falls back to a real
 * role name, a state to empty text.
 */
#include "Protocol.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velkor::atspi
{

namespace
{
    // Holds a row for every Role enumerator, so a new one needs a row here too or it will be
    // reported as "unknown". Spellings need not follow the enumerator: staticText is sent as
    // "static".
    constexpr std::pair<Role, std::string_view> roleNames[] {
        { Role::invalid, "invalid" },
        { Role::checkBox, "check box" },
        { Role::comboBox, "combo box" },
        { Role::dialog, "dialog" },
        { Role::frame, "frame" },
        { Role::image, "image" },
        { Role::label, "label" },
        { Role::list, "list" },
        { Role::listItem, "list item" },
        { Role::menuBar, "menu bar" },
        { Role::menuItem, "menu item" },
        { Role::pageTab, "page tab" },
        { Role::pageTabList, "page tab list" },
        { Role::panel, "panel" },
        { Role::popupMenu, "popup menu" },
        { Role::progressBar, "progress bar" },
        { Role::pushButton, "push button" },
        { Role::radioButton, "radio button" },
        { Role::scrollBar, "scroll bar" },
        { Role::slider, "slider" },
        { Role::table, "table" },
        { Role::tableCell, "table cell" },
        { Role::tableColumnHeader, "table column header" },
        { Role::toggleButton, "toggle button" },
        { Role::toolTip, "tool tip" },
        { Role::tree, "tree" },
        { Role::unknown, "unknown" },
        { Role::window, "window" },
        { Role::application, "application" },
        { Role::entry, "entry" },
        { Role::redundantObject, "redundant object" },
        { Role::link, "link" },
        { Role::tableRow, "table row" },
        { Role::treeItem, "tree item" },
        { Role::staticText, "static" },
    };

    // Also complete for State, including states that are not in announcedStates, such as focusable
    // and checkable.
    constexpr std::pair<State, std::string_view> stateNames[] {
        { State::active, "active" },       { State::checked, "checked" },       { State::defunct, "defunct" },
        { State::enabled, "enabled" },     { State::focusable, "focusable" },   { State::focused, "focused" },
        { State::resizable, "resizable" }, { State::selectable, "selectable" }, { State::selected, "selected" },
        { State::sensitive, "sensitive" }, { State::showing, "showing" },       { State::visible, "visible" },
        { State::checkable, "checkable" },
    };
} // namespace

std::string_view roleName (Role role)
{
    // Matches on the enumerator, not on position: role numbers have gaps (checkBox is 7, comboBox
    // 11), so the table can't be indexed by them.
    const auto entry =
        std::find_if (std::begin (roleNames), std::end (roleNames), [role] (const auto& e) { return e.first == role; });
    // Covers a number cast to Role that has no enumerator, so the caller still gets a valid name.
    return entry != std::end (roleNames) ? entry->second : "unknown";
}

std::string_view stateName (State state)
{
    // The order of rows has no effect on the result, as each state appears once.
    const auto entry = std::find_if (std::begin (stateNames), std::end (stateNames),
                                     [state] (const auto& e) { return e.first == state; });
    // Empty text is the only sign that the state had no row.
    return entry != std::end (stateNames) ? entry->second : "";
}

} // namespace velkor::atspi
