/*
 * Takes the lock under made-up environment variables and password entries, and checks where its
 * file lands, who holds it and what is reported when no place will do. The made-up values are
 * globals that lookups() stands for, and lockWith refills them before it makes each lock. Folders
 * are built under a TempFolder, and the second holder is a forked process that keeps the lock
 * until it is killed.
 */
#include "AccountInstanceLock.h"

#include "support/FakeUserFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using velkor::AccountInstanceLock;
using State = AccountInstanceLock::State;
using namespace velkor::test::fakeUserFolders;

namespace
{
// Clearing first keeps one case's variables from leaking into the next. The lock is returned as a
// temporary, so it is built straight in the caller's variable, with no move or copy.
AccountInstanceLock lockWith (const std::map<std::string, std::string>& variables, const std::string& home = {})
{
    environment.clear();

    for (const auto& [name, value] : variables)
        environment[name] = value.c_str();

    passwordHome = home;
    return AccountInstanceLock ("Velkor", lookups());
}

fs::path madeFolder (const fs::path& folder, fs::perms permissions)
{
    fs::create_directories (folder);
    // Set in a second step because the umask takes bits away from the mode a new folder gets,
    // while permissions() replaces the mode exactly.
    fs::permissions (folder, permissions);
    return folder;
}

// Another process of the account that takes the lock and keeps it until it is killed.
class OtherInstance final
{
public:
    explicit OtherInstance (const std::map<std::string, std::string>& variables)
    {
        int ready[2];
        EXPECT_EQ (::pipe (ready), 0);

        if ((pid = ::fork()) == 0)
        {
            // The child works on its own copy of the globals, so the parent's stay as they were.
            // The lock has to stay in scope through pause(), or it would be given up before the
            // parent tries for it.
            const auto lock = lockWith (variables);
            const char held = lock.state() == State::held ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write (ready[1], &held, 1);
            ::pause();
            ::_exit (0);
        }

        char held = 0;
        // Blocks until the child has tried for the lock, so a test cannot run ahead of it.
        EXPECT_EQ (::read (ready[0], &held, 1), 1);
        EXPECT_EQ (held, 'y') << "the other process did not get the lock";
        ::close (ready[0]);
        ::close (ready[1]);
    }

    ~OtherInstance() { killNow(); }

    // SIGKILL leaves the child no chance to run a destructor, so it is the end of the process that
    // frees the lock. waitpid returns only after that end, so a test may try the lock right away.
    void killNow()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
            // Lets the destructor follow an explicit killNow without signalling a number that may
            // by then belong to another process.
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
};
} // namespace

TEST (AccountInstanceLock, LivesInAPrivateRuntimeFolderOrElseInTheAccountsCacheFolder)
{
    velkor::test::TempFolder scratch;
    const auto root = scratch.path();
    const auto privateRuntime = madeFolder (root / "run-private", fs::perms::owner_all).string();
    const auto sharedRuntime = madeFolder (root / "run-shared", fs::perms::all).string();
    // Mode 0744: others may read but not write, and such a folder is still accepted, unlike the
    // one with 0777 above.
    const auto readableRuntime =
        madeFolder (root / "run-readable", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read)
            .string();
    const auto home = (root / "home").string();
    const auto cacheHome = (root / "cache").string();
    fs::create_directory (home);

    const struct
    {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string passwordHome;
        std::string expectedFolder;
    } cases[] {
        { "runtime folder 0700", { { "XDG_RUNTIME_DIR", privateRuntime }, { "HOME", home } }, {}, privateRuntime },
        { "runtime folder others can read",
          { { "XDG_RUNTIME_DIR", readableRuntime }, { "HOME", home } },
          {},
          readableRuntime },
        { "runtime folder others can write",
          { { "XDG_RUNTIME_DIR", sharedRuntime }, { "HOME", home } },
          {},
          home + "/.cache/Velkor" },
        { "relative runtime folder",
          { { "XDG_RUNTIME_DIR", "run-private" }, { "HOME", home } },
          {},
          home + "/.cache/Velkor" },
        { "missing runtime folder",
          { { "XDG_RUNTIME_DIR", root.string() + "/none" }, { "HOME", home } },
          {},
          home + "/.cache/Velkor" },
        { "cache home", { { "XDG_CACHE_HOME", cacheHome }, { "HOME", home } }, {}, cacheHome + "/Velkor" },
        { "home from the password database", {}, home, home + "/.cache/Velkor" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Four cases end in the same home/.cache/Velkor. Each lock is destroyed at the end of its
        // round, before the next case tries for the same file.
        const auto lock = lockWith (c.variables, c.passwordHome);
        EXPECT_EQ (lock.state(), State::held) << lock.problem();
        EXPECT_EQ (lock.folder(), c.expectedFolder);

        const auto file = fs::path (c.expectedFolder) / "Velkor.lock";
        ASSERT_TRUE (fs::is_regular_file (fs::symlink_status (file))) << file;
        EXPECT_EQ (fs::status (file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ (fs::status (c.expectedFolder).permissions() & (fs::perms::group_write | fs::perms::others_write),
                   fs::perms::none);
    }

    // Being turned down must leave no trace: the shared folder gets no lock file, even though the
    // test could have written one there.
    EXPECT_FALSE (fs::exists (fs::path (sharedRuntime) / "Velkor.lock"));
}

TEST (AccountInstanceLock, RuntimeFolderOfAnotherAccountIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another account needs root";

    velkor::test::TempFolder scratch;
    // Mode 0700 would do for a folder of one's own, so the owner is the only reason left to refuse
    // it.
    const auto othersRuntime = madeFolder (scratch.path() / "run", fs::perms::owner_all);
    ASSERT_EQ (::chown (othersRuntime.c_str(), 65534, 65534), 0);

    const auto lock = lockWith ({ { "XDG_RUNTIME_DIR", othersRuntime.string() }, { "HOME", scratch.path().string() } });
    EXPECT_EQ (lock.state(), State::held) << lock.problem();
    EXPECT_EQ (lock.folder(), (scratch.path() / ".cache" / "Velkor").string());
    EXPECT_FALSE (fs::exists (othersRuntime / "Velkor.lock"));
}

TEST (AccountInstanceLock, HeldByAnotherProcessUntilItDies)
{
    velkor::test::TempFolder scratch;
    const std::map<std::string, std::string> variables { { "HOME", scratch.path().string() } };

    OtherInstance other (variables);
    EXPECT_EQ (lockWith (variables).state(), State::heldElsewhere);
    EXPECT_EQ (lockWith (variables).state(), State::heldElsewhere) << "a failed attempt must not change anything";

    other.killNow();
    // A lock file that outlives its process does not count as held, so a killed instance does not
    // block the next one.
    EXPECT_EQ (lockWith (variables).state(), State::held);
}

TEST (AccountInstanceLock, WithoutAPrivatePlaceItSaysWhyAndHoldsNothing)
{
    velkor::test::TempFolder scratch;
    const auto cacheHome = scratch.path() / "cache";
    madeFolder (cacheHome / "Velkor", fs::perms::all);
    // This path is never made, so the link to it dangles. An open that followed the link and
    // created the file would bring it into being, which the check at the end of the test would
    // see.
    const auto target = scratch.path() / "elsewhere";
    const auto linkedHome = scratch.path() / "linked";
    fs::create_directories (linkedHome / ".cache" / "Velkor");
    fs::create_symlink (target, linkedHome / ".cache" / "Velkor" / "Velkor.lock");

    const struct
    {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string expectedInProblem;
    } cases[] {
        { "no home at all", {}, "no folder" },
        { "a cache folder others can write in",
          { { "XDG_CACHE_HOME", cacheHome.string() } },
          (cacheHome / "Velkor").string() },
        { "a symlink where the lock file goes", { { "HOME", linkedHome.string() } }, "cannot open" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lock = lockWith (c.variables);
        EXPECT_EQ (lock.state(), State::unavailable);
        EXPECT_NE (lock.problem().find (c.expectedInProblem), std::string::npos) << lock.problem();
    }

    EXPECT_FALSE (fs::exists (fs::symlink_status (target))) << "the symlink was followed";
    EXPECT_FALSE (fs::exists (cacheHome / "Velkor" / "Velkor.lock"));
}
