/*
 * Opens libdbus at run time and fills one shared table of function pointers, published through
 * loaded only when each listed symbol was found, so callers get a whole table or null.
 */
#include "DBusLibrary.h"

#include <dlfcn.h>

#include <cassert>
#include <mutex>

namespace velkor::atspi
{

namespace
{
    DBusLibrary library;
    const DBusLibrary* loaded = nullptr;
    std::once_flag loading;

    void load()
    {
        // Kept for the rest of the run: connections may outlive any one user of them.
        auto* handle = dlopen ("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return;

        auto complete = true;

#define VELKOR_DBUS_RESOLVE(name)                                                          \
 library.name = reinterpret_cast<decltype (library.name)> (dlsym (handle, "dbus_" #name)); \
 complete = complete && library.name != nullptr;
        VELKOR_DBUS_FUNCTIONS (VELKOR_DBUS_RESOLVE)
#undef VELKOR_DBUS_RESOLVE

        if (complete)
            loaded = &library;
    }
} // namespace

const DBusLibrary* loadDBusLibrary()
{
    // The outcome of the first call stands for the whole run: a failed load stays null and is not
    // tried again, and threads arriving meanwhile wait for it.
    std::call_once (loading, load);
    return loaded;
}

const DBusLibrary& libdbus()
{
    assert (loaded != nullptr);
    return *loaded;
}

} // namespace velkor::atspi
