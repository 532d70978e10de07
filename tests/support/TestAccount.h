#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velkor::test
{

// An ordinary account of this machine for tests that need a second user: made (no home, no login
// shell) when it does not exist yet. Making one needs root.
struct TestAccount
{
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;

    explicit TestAccount (const std::string& accountName);

    // Arguments that run a command as this account, with its own groups only.
    std::vector<std::string> runAs (std::vector<std::string> arguments) const;

    // Makes a folder of the test's belong to this account.
    void give (const std::filesystem::path& path) const;
};

} // namespace velkor::test
