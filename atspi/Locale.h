#pragma once

#include <cstdint>
#include <string>

namespace velkor::atspi
{

// The locale categories a reader asks the application for (GetLocale), in the bus's numbering.
enum class LocaleCategory : std::uint32_t
{
    messages,
    collate,
    ctype,
    monetary,
    numeric,
    time
};

// The user's locale for a category, as the C library resolves it from the environment (LC_ALL,
// then the category's own variable, then LANG, else "C"), without its codeset ("de_DE.UTF-8" is
// "de_DE"): what a reader picks its language by. The program's own locale is left as it is: Velkor
// sets only its character type, to read and write UTF-8.
std::string userLocale (LocaleCategory category);

} // namespace velkor::atspi
