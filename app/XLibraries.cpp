#include "XLibraries.h"

#if defined (__linux__) || defined (__FreeBSD__)

#include <dlfcn.h>

std::string missingXLibrary()
{
    // What the framework loads, in its order. Each stays loaded: the framework opens it again a
    // moment later, and unloading it in between would have the system map and relocate it again.
    for (const auto* name : { "libX11.so.6", "libXext.so.6" })
        if (::dlopen (name, RTLD_LAZY | RTLD_LOCAL) == nullptr)
            return name;

    return {};
}

#else

std::string missingXLibrary() { return {}; }

#endif
