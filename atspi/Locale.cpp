/*
 * Picks the first of three environment variables that is set and not empty, read afresh at each
 * call, and cuts the codeset out of its value.
 */
#include "Locale.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velkor::atspi
{

std::string userLocale (LocaleCategory category)
{
    static constexpr std::array categoryVariables { "LC_MESSAGES", "LC_COLLATE", "LC_CTYPE",
                                                    "LC_MONETARY", "LC_NUMERIC", "LC_TIME" };
    const auto index = static_cast<size_t> (category);
    // The array follows the enum's order; a number beyond it falls back to LC_MESSAGES.
    const auto* own = index < categoryVariables.size() ? categoryVariables[index] : "LC_MESSAGES";

    for (const auto* variable : { "LC_ALL", own, "LANG" })
        if (const auto* value = std::getenv (variable); value != nullptr && *value != '\0')
        {
            const std::string name (value);
            const auto modifier = name.find ('@');
            // "de_DE.UTF-8@euro" becomes "de_DE", then "@euro" is put back; with neither mark,
            // npos keeps the whole name.
            auto locale = name.substr (0, std::min (name.find ('.'), modifier));

            if (modifier != std::string::npos)
                locale += name.substr (modifier);

            return locale;
        }

    return "C";
}

} // namespace velkor::atspi
