#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velkor::test
{

// Sets or removes environment variables of this process, restoring them at scope end.
class ScopedEnvironment final
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

    void set (const std::string& name, const std::string& value);
    void remove (const std::string& name);

private:
    void remember (const std::string& name);

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace velkor::test
