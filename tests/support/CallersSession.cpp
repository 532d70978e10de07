#include "CallersSession.h"

#include <cstdlib>
#include <initializer_list>

namespace velkor::test
{

void forgetTheCallersSession()
{
    for (const auto* name : { "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                              "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR" })
        ::unsetenv (name);
}

} // namespace velkor::test
