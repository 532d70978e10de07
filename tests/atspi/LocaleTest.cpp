// The locale a reader is told, for each category it asks for, from the user's environment.
#include "Locale.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using velkor::atspi::LocaleCategory;

// One environment, the category asked for in it, and the locale expected.
struct LocaleCase
{
    const char* name;
    std::map<std::string, std::string> environment; // every other locale variable is unset
    LocaleCategory category;
    const char* locale;
};

// Together the rows fix the precedence: LC_ALL, the category's own variable, LANG, then "C", with
// an empty value passed over. The codeset goes but a modifier stays, so sr_RS.UTF-8@latin becomes
// sr_RS@latin. Category 17 has no variable of its own and is answered from LC_MESSAGES.
const LocaleCase localeCases[] {
    { "nothing set", {}, LocaleCategory::messages, "C" },
    { "LANG alone, its codeset dropped", { { "LANG", "de_DE.UTF-8" } }, LocaleCategory::messages, "de_DE" },
    { "the category's own over LANG",
      { { "LANG", "de_DE.UTF-8" }, { "LC_MESSAGES", "fr_FR.UTF-8" } },
      LocaleCategory::messages,
      "fr_FR" },
    { "another category's own does not count",
      { { "LANG", "de_DE.UTF-8" }, { "LC_TIME", "fr_FR.UTF-8" } },
      LocaleCategory::messages,
      "de_DE" },
    { "the time asked for",
      { { "LANG", "de_DE.UTF-8" }, { "LC_TIME", "fr_FR.UTF-8" } },
      LocaleCategory::time,
      "fr_FR" },
    { "LC_ALL over all",
      { { "LANG", "de_DE.UTF-8" }, { "LC_NUMERIC", "fr_FR" }, { "LC_ALL", "vi_VN.UTF-8" } },
      LocaleCategory::numeric,
      "vi_VN" },
    { "an empty value does not count",
      { { "LC_ALL", "" }, { "LANG", "pt_BR.UTF-8" } },
      LocaleCategory::collate,
      "pt_BR" },
    { "a modifier kept", { { "LANG", "sr_RS.UTF-8@latin" } }, LocaleCategory::ctype, "sr_RS@latin" },
    { "a category the bus does not number: the messages'",
      { { "LC_MESSAGES", "fr_FR" } },
      static_cast<LocaleCategory> (17),
      "fr_FR" },
};
} // namespace

TEST (ReadersLocale, IsTheUsersForTheCategoryAsked)
{
    for (const auto& c : localeCases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::ScopedEnvironment environment;

        // Has to come before the row's own variables are set. An LC_ALL inherited from the caller
        // would otherwise win over the rows that set only LANG or one category.
        for (const auto* variable :
             { "LC_ALL", "LC_MESSAGES", "LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LANG" })
            environment.remove (variable);

        // An empty value is set as an empty string and not left out, which is what the row with
        // the empty LC_ALL depends on.
        for (const auto& [variable, value] : c.environment)
            environment.set (variable, value);

        EXPECT_EQ (velkor::atspi::userLocale (c.category), c.locale);
    }
}
