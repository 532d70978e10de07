// Velkor on a machine with several accounts: one instance per account, each with its own logs, and
// nothing another account leaves in a folder that every account can write decides whether it starts.
#include "VelkorOnDisplay.h"

#include "support/Expected.h"
#include "support/TestAccount.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using velkor::test::TestAccount;

namespace
{
// Where the framework keeps its single-instance lock file on Linux, for every account at once.
const fs::path machineWideLockFile { "/var/tmp/juceAppLock_Velkor" };

// Asks with F_GETLK, which takes no lock itself. The query is for a write lock, as that conflicts
// with read and write locks alike, and its zero start and length cover the whole file. The kernel
// sets l_type to F_UNLCK when nothing conflicts. A file that is missing or is a symlink counts as
// not locked, so this can be polled before the holder has made its file.
bool someoneLocks (const fs::path& file)
{
    const auto descriptor = ::open (file.c_str(), O_RDONLY | O_NOFOLLOW);

    if (descriptor < 0)
        return false;

    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    const auto locked = ::fcntl (descriptor, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close (descriptor);
    return locked;
}

// Sorted because a directory iterator gives no particular order, while the tests compare with
// alphabetical lists.
std::vector<std::string> filesIn (const fs::path& folder)
{
    std::vector<std::string> names;

    for (const auto& entry : fs::directory_iterator (folder))
        names.push_back (entry.path().filename().string());

    std::sort (names.begin(), names.end());
    return names;
}
} // namespace

// Fixture that copies the programs to where other accounts can run them, and makes users whose
// homes lie in the scratch folder. The framework's lock path is outside that folder and shared by
// the whole machine, so it is cleared before and after each test.
class Accounts : public VelkorOnDisplay
{
protected:
    // An account with its home and the variables its programs get on top of the usual ones. The
    // log helpers read from this home, not from the fixture's own.
    struct User
    {
        TestAccount account;
        fs::path home;
        velkor::test::Environment extraEnvironment {};

        fs::path logFile (const char* name) const { return home / ".config" / "Velkor" / name; }
        Lines messages (const char* name) const { return velkor::test::readLogMessages (logFile (name)); }
    };

    void SetUp() override
    {
        // Skipping here also keeps the test body from running.
        if (::geteuid() != 0)
            GTEST_SKIP() << "making accounts and starting programs as them needs root";

        // The accounts reach their homes and the programs through the scratch folder, not the build tree,
        // which may sit where they cannot read.
        fs::permissions (scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory (programs);
        fs::copy_file (velkor::test::velkorExecutable(), program);
        fs::copy_file (VELKOR_LOCK_HOLDER, lockHolder);

        // Set outright, so that the umask does not matter. The folder needs the execute bit to be
        // entered, just as the programs need it to be run; other accounts get no write access.
        for (const auto& file : { programs, program, lockHolder })
            fs::permissions (file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                       | fs::perms::others_read | fs::perms::others_exec);

        // A file or symlink left by an earlier run would decide the outcome. Removing a symlink
        // leaves its target alone, and a missing file is no error.
        fs::remove (machineWideLockFile);
    }

    void TearDown() override
    {
        fs::remove (machineWideLockFile);
        VelkorOnDisplay::TearDown();
    }

    // An account with a home of its own in the scratch folder; with a private runtime folder, if asked.
    User user (const std::string& name, bool withRuntimeFolder)
    {
        User made { TestAccount (name), scratch.path() / ("home-" + name) };
        fs::create_directory (made.home);
        // The folder was made by root, so the account could not write its logs there until it is
        // handed over.
        made.account.give (made.home);

        if (withRuntimeFolder)
        {
            // Private to its owner (mode 0700), as a runtime folder has to be. Without one, the
            // first test expects the lock under the home's .cache folder.
            const auto runtime = scratch.path() / ("run-" + name);
            fs::create_directory (runtime);
            fs::permissions (runtime, fs::perms::owner_all);
            made.account.give (runtime);
            made.extraEnvironment["XDG_RUNTIME_DIR"] = runtime.string();
        }

        return made;
    }

    // Runs the copy in the scratch folder, not the built program. The account is passed by its
    // address inside who, so who must outlive the call.
    velkor::test::VelkorProcess& startAs (const User& who)
    {
        return startVelkorWithHome (
            who.home,
            { .extraEnvironment = who.extraEnvironment, .account = &who.account, .program = program.string() });
    }

    // The order matters: members are initialised as declared, and the next two paths are built
    // from this one. The scratch folder belongs to the base class, so it exists by then.
    const fs::path programs = scratch.path() / "programs";
    const fs::path program = programs / "Velkor";
    const fs::path lockHolder = programs / "lock-holder";
};

// A has a runtime folder and B has none, so that both places for the lock are covered in one run.
TEST_F (Accounts, EachAccountRunsOneVelkorOfItsOwnWithItsOwnLogs)
{
    const auto a = user ("velkor-test-a", true);
    const auto b = user ("velkor-test-b", false);

    auto& firstOfA = startAs (a);
    const auto windowOfA = firstOfA.waitForWindow();
    ASSERT_NE (windowOfA, 0u) << firstOfA.standardError();

    auto& firstOfB = startAs (b);
    const auto windowOfB = firstOfB.waitForWindow();
    ASSERT_NE (windowOfB, 0u) << "another account's Velkor must not stop B's: " << firstOfB.standardError();
    EXPECT_NE (windowOfA, windowOfB);

    // A's first instance is still running, so this start must end by itself with status 0, no
    // window and no output of its own.
    auto& secondOfA = startAs (a);
    EXPECT_EQ (secondOfA.process().waitForExit (std::chrono::seconds (10)), 0);
    EXPECT_TRUE (probe.windowsOfProcess (secondOfA.process().pid()).empty());
    EXPECT_EQ (velkor::test::withoutKnownFrameworkOutput (secondOfA.standardError()), "");

    // A window can be there before both startup lines are, so the logs are compared once the lines
    // have arrived.
    ASSERT_TRUE (velkor::test::waitUntil (
        [&] { return a.messages ("startup.log").size() == 2 && b.messages ("startup.log").size() == 2; },
        std::chrono::seconds (10)));
    EXPECT_EQ (a.messages ("startup.log"), startupLines);
    EXPECT_EQ (a.messages ("stability.log"), velkor::test::expected::defaultScanLines);
    EXPECT_EQ (a.messages ("shutdown.log"), shutdownLines) << "A's second start writes its shutdown line";
    EXPECT_EQ (b.messages ("startup.log"), startupLines);
    EXPECT_EQ (b.messages ("stability.log"), velkor::test::expected::defaultScanLines);
    EXPECT_FALSE (fs::exists (b.logFile ("shutdown.log")));

    // Each account's lock where only it can write; the log folder holds the logs and nothing else.
    EXPECT_TRUE (fs::exists (a.extraEnvironment.at ("XDG_RUNTIME_DIR") + "/Velkor.lock"));
    EXPECT_TRUE (fs::exists (b.home / ".cache" / "Velkor" / "Velkor.lock"));
    // symlink_status looks at the path itself, so even a dangling symlink there would fail this.
    EXPECT_FALSE (fs::exists (fs::symlink_status (machineWideLockFile)));

    EXPECT_EQ (filesIn (a.home / ".config" / "Velkor"), (Lines { "shutdown.log", "stability.log", "startup.log" }));
    EXPECT_EQ (filesIn (b.home / ".config" / "Velkor"), (Lines { "stability.log", "startup.log" }));

    probe.requestClose (windowOfA);
    EXPECT_EQ (waitForExit (firstOfA), 0);
    probe.requestClose (windowOfB);
    EXPECT_EQ (waitForExit (firstOfB), 0);
    // One line from the second start, which ended at once, and one from the first instance, closed
    // just now.
    EXPECT_EQ (a.messages ("shutdown.log"), Lines (2, shutdownLines.front()));
    EXPECT_EQ (b.messages ("shutdown.log"), shutdownLines);
}

// SIGKILL gives the first instance no chance to clean up, so the next start succeeds only if a
// leftover lock file does not count as a held lock. The single shutdown line at the end is the
// second instance's; the killed one wrote none.
TEST_F (Accounts, AnInstanceKilledOutrightLeavesNoLockBehind)
{
    const auto a = user ("velkor-test-a", true);

    auto& first = startAs (a);
    ASSERT_NE (first.waitForWindow(), 0u) << first.standardError();
    first.process().kill (SIGKILL);
    ASSERT_EQ (first.process().waitForExit (std::chrono::seconds (10)), -1 - SIGKILL);

    auto& next = startAs (a);
    const auto window = next.waitForWindow();
    ASSERT_NE (window, 0u) << next.standardError();
    probe.requestClose (window);
    EXPECT_EQ (waitForExit (next), 0);
    EXPECT_EQ (a.messages ("shutdown.log"), shutdownLines);
}

TEST_F (Accounts, AnotherAccountsLockAtTheMachineWidePathDoesNotStopVelkor)
{
    const auto b = user ("velkor-test-b", false);
    const TestAccount c ("velkor-test-c");

    // C holds a lock on a file every account may open, where the framework looks for its lock.
    velkor::test::ChildProcess holder (c.runAs ({ lockHolder.string(), machineWideLockFile.string() }),
                                       velkor::test::minimalEnvironment());
    // Without this wait Velkor might start before C has the lock, and the test would pass without
    // having tried anything.
    ASSERT_TRUE (
        velkor::test::waitUntil ([] { return someoneLocks (machineWideLockFile); }, std::chrono::seconds (10)));

    auto& velkorOfB = startAs (b);
    const auto window = velkorOfB.waitForWindow();
    ASSERT_NE (window, 0u) << "C's lock kept B's Velkor from starting: " << velkorOfB.standardError();
    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkorOfB), 0);
}

// Velkor runs as root here because root may create files in the scratch folder: following the link
// would leave a file at the target. An ordinary account has no write access there, so its failure
// to create one would prove nothing.
TEST_F (Accounts, AnotherAccountsSymlinkAtTheMachineWidePathIsNotFollowed)
{
    const TestAccount c ("velkor-test-c");

    // C plants a symlink there, to a file that does not exist; root starts Velkor.
    const auto target = scratch.path() / "planted-target";
    ASSERT_EQ (velkor::test::runToEnd (c.runAs ({ "/bin/ln", "-s", target.string(), machineWideLockFile.string() }),
                                       velkor::test::minimalEnvironment()),
               0);
    // Checks the link itself, since its target is missing on purpose.
    ASSERT_TRUE (fs::is_symlink (machineWideLockFile));

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();
    EXPECT_FALSE (fs::exists (fs::symlink_status (target))) << "a file was made through C's symlink";
    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor), 0);
}
