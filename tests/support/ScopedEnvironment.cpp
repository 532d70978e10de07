/*
 * Changes environment variables and undoes that at scope end, noting each variable's present value
 * before touching it. The notes are replayed newest first: a variable that was 1, then set to 2
 * and to 3, goes back to 2 and then to 1.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>

namespace velkor::test
{

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    {
        if (it->second)
            ::setenv (it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv (it->first.c_str());
    }
}

void ScopedEnvironment::set (const std::string& name, const std::string& value)
{
    remember (name);
    ::setenv (name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::remove (const std::string& name)
{
    remember (name);
    ::unsetenv (name.c_str());
}

void ScopedEnvironment::remember (const std::string& name)
{
    const auto* value = std::getenv (name.c_str());
    // No value means the variable was unset, which differs from empty.
    saved.emplace_back (name, value != nullptr ? std::optional<std::string> (value) : std::nullopt);
}

} // namespace velkor::test
