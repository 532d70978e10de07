#include "CharacterLocale.h"

#include <clocale>

void useUtf8CharacterLocale()
{
#if defined(__linux__) || defined(__FreeBSD__)
    // The framework hands window titles to Xlib, which converts them through the character locale;
    // under "C" it drops every non-ASCII character (the title's em dash) from what X clients see.
    std::setlocale (LC_CTYPE, "C.UTF-8");
#endif
}
