#pragma once

#include "Message.h"

#include <chrono>
#include <memory>
#include <optional>

namespace velkor::atspi
{

// A connection of the program's own to the accessibility bus, on which its root has been embedded
// in the desktop.
struct Registration
{
    Connection connection;
    ObjectRef desktop; // the registry's root, the application's parent
};

// Finds the accessibility bus (the root window's property, when the display has one, is given),
// connects and embeds the root: every step blocks, each for at most the time given, so this runs
// away from the message thread. Nothing where there is no bus or it does not answer.
std::optional<Registration> registerWithAccessibilityBus (std::optional<std::string> rootWindowAddress,
                                                          std::chrono::milliseconds timeout);

// The registry's Embed call for this connection's root, and the desktop its reply names: also how a
// registered program embeds itself again in a registry that has been restarted.
Message embedCall (DBusConnection* connection);
std::optional<ObjectRef> desktopFromEmbedReply (DBusMessage* reply);

} // namespace velkor::atspi
