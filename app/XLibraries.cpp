#include "XLibraries.h"

#if defined (__linux__) || defined (__FreeBSD__)

#include <array>
#include <dlfcn.h>

std::string missingXLibrary()
{
    // What the framework loads, in its order.
    for (const auto* name : { "libX11.so.6", "libXext.so.6" })
    {
        auto* handle = ::dlopen (name, RTLD_LAZY | RTLD_LOCAL);

        if (handle == nullptr)
            return name;

        ::dlclose (handle); // only checked: the framework loads it again itself
    }

    return {};
}

#else

std::string missingXLibrary() { return {}; }

#endif
