#pragma once

#include <dbus/dbus.h>

// libdbus, loaded when the bridge first needs it (on its registering thread) rather than with the
// program: linked, it and what it needs (libsystemd and the compression and crypto libraries
// behind it) would be mapped and relocated at every start, adding milliseconds and a mebibyte
// before the first paint, bus or no bus. The calls the bridge makes, by their names less "dbus_".
namespace velkor::atspi
{

// An X macro's list, grouped by what its calls work on, as no formatter would.
// clang-format off
#define VELKOR_DBUS_FUNCTIONS(X) \
    X (bus_get_unique_name) X (bus_set_unique_name) \
    X (connection_add_filter) X (connection_close) X (connection_dispatch) X (connection_get_outgoing_size) \
    X (connection_open_private) X (connection_register_fallback) X (connection_register_object_path) \
    X (connection_remove_filter) X (connection_send) X (connection_send_with_reply_and_block) \
    X (connection_set_exit_on_disconnect) X (connection_set_watch_functions) X (connection_unref) \
    X (connection_unregister_object_path) \
    X (error_free) X (error_init) X (free) \
    X (message_get_args) X (message_get_interface) X (message_get_member) X (message_get_no_reply) \
    X (message_get_path) X (message_get_reply_serial) X (message_get_signature) X (message_get_type) \
    X (message_is_method_call) X (message_marshal) \
    X (message_is_signal) X (message_set_no_reply) \
    X (message_iter_append_basic) X (message_iter_close_container) X (message_iter_get_arg_type) \
    X (message_iter_get_basic) X (message_iter_init) X (message_iter_init_append) X (message_iter_next) \
    X (message_iter_open_container) X (message_iter_recurse) X (message_new_error) \
    X (message_new_method_call) X (message_new_method_return) X (message_new_signal) X (message_unref) \
    X (validate_utf8) \
    X (watch_get_enabled) X (watch_get_flags) X (watch_get_unix_fd) X (watch_handle)
// clang-format on

struct DBusLibrary
{
#define VELKOR_DBUS_POINTER(name) decltype (::dbus_##name)* name = nullptr;
    VELKOR_DBUS_FUNCTIONS (VELKOR_DBUS_POINTER)
#undef VELKOR_DBUS_POINTER
};

// Loads the library once, from any thread; null where it is not installed (or lacks a function).
const DBusLibrary* loadDBusLibrary();

// The library, once loadDBusLibrary() has given it: every connection is made after that.
const DBusLibrary& libdbus();

} // namespace velkor::atspi
