#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

// The names and numbers of the accessibility bus's protocol (AT-SPI 2) that the bridge speaks.
namespace velkor::atspi
{

namespace paths
{
    inline constexpr const char* objects = "/org/a11y/atspi/accessible";
    inline constexpr const char* root = "/org/a11y/atspi/accessible/root"; // an application's root, and the desktop's
    inline constexpr const char* cache = "/org/a11y/atspi/cache";
} // namespace paths

namespace names
{
    inline constexpr const char* registry = "org.a11y.atspi.Registry";
    inline constexpr const char* accessible = "org.a11y.atspi.Accessible";
    inline constexpr const char* application = "org.a11y.atspi.Application";
    inline constexpr const char* component = "org.a11y.atspi.Component";
    inline constexpr const char* action = "org.a11y.atspi.Action";
    inline constexpr const char* selection = "org.a11y.atspi.Selection";
    inline constexpr const char* text = "org.a11y.atspi.Text";
    inline constexpr const char* socket = "org.a11y.atspi.Socket";
    inline constexpr const char* objectEvents = "org.a11y.atspi.Event.Object";
    inline constexpr const char* windowEvents = "org.a11y.atspi.Event.Window";
    inline constexpr const char* focusEvents = "org.a11y.atspi.Event.Focus";
    inline constexpr const char* cache = "org.a11y.atspi.Cache";
    inline constexpr const char* properties = "org.freedesktop.DBus.Properties";
    inline constexpr const char* introspectable = "org.freedesktop.DBus.Introspectable";
    inline constexpr const char* unknownObject = "org.freedesktop.DBus.Error.UnknownObject";
    inline constexpr const char* invalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
    inline constexpr const char* unknownInterface = "org.freedesktop.DBus.Error.UnknownInterface";
    inline constexpr const char* limitsExceeded = "org.freedesktop.DBus.Error.LimitsExceeded";
} // namespace names

enum class Role : std::uint32_t
{
    invalid = 0,
    checkBox = 7,
    comboBox = 11,
    dialog = 16,
    frame = 23,
    image = 27,
    label = 29,
    list = 31,
    listItem = 32,
    menuBar = 34,
    menuItem = 35,
    pageTab = 37,
    pageTabList = 38,
    panel = 39,
    popupMenu = 41,
    progressBar = 42,
    pushButton = 43,
    radioButton = 44,
    scrollBar = 48,
    slider = 51,
    table = 55,
    tableCell = 56,
    tableColumnHeader = 57,
    toggleButton = 62,
    toolTip = 64,
    tree = 65,
    unknown = 67,
    window = 69,
    application = 75,
    entry = 79,
    redundantObject = 86,
    link = 88,
    tableRow = 90,
    treeItem = 91,
    staticText = 116
};

// A role's name as the protocol spells it ("push button").
std::string_view roleName (Role role);

enum class State : std::uint32_t
{
    active = 1,
    checked = 4,
    defunct = 6,
    enabled = 8,
    focusable = 11,
    focused = 12,
    resizable = 21,
    selectable = 22,
    selected = 23,
    sensitive = 24,
    showing = 25,
    visible = 30,
    checkable = 41
};

// The states an object is in: bit n for the state numbered n, sent as two 32-bit words.
using StateSet = std::bitset<64>;

inline StateSet& add (StateSet& set, State state)
{
    return set.set (static_cast<size_t> (state));
}
inline bool has (const StateSet& set, State state)
{
    return set.test (static_cast<size_t> (state));
}

// The state's name in a state-changed event ("focused").
std::string_view stateName (State state);

// The states whose changes are announced, in the order their events are sent.
inline constexpr State announcedStates[] { State::defunct,  State::enabled, State::sensitive,
                                           State::visible,  State::showing, State::checked,
                                           State::selected, State::active,  State::focused };

} // namespace velkor::atspi
