#pragma once

#include <string>

// On X11 the framework loads its X libraries at run time and shows no window without libX11 and
// libXext. The file name of the first of them that cannot be loaded, or empty when both can (and
// always empty on other window systems). Those it finds stay loaded.
std::string missingXLibrary();
