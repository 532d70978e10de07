// Faults around the log folder, driven through a separate process that has lost root's power to
// ignore permission bits: the write must really fail, silently, and touch nothing else.
#include "support/ChildProcess.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;
using velkor::test::readLogMessages;
using velkor::test::removeWriteBits;
using velkor::test::writeFile;
using Lines = std::vector<std::string>;

namespace
{
struct FaultCase
{
    const char* name;
    // Prepares the fault below root and returns the value for XDG_CONFIG_HOME.
    std::function<fs::path (const fs::path& root)> arrange;
    // The log file that would receive the line, if it could be written.
    const char* logFile;
    bool lineLands;
};
} // namespace

TEST (LogWriterFaults, LineIsDroppedSilentlyAndNothingElseChanges)
{
    const FaultCase cases[] {
        { "writable file (control)",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config" / "Velkor");
              writeFile (root / "config" / "Velkor" / "startup.log", "");
              return root / "config";
          },
          "config/Velkor/startup.log", true },
        { "read-only log file",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config" / "Velkor");
              writeFile (root / "config" / "Velkor" / "startup.log", "old\r\n");
              removeWriteBits (root / "config" / "Velkor" / "startup.log");
              return root / "config";
          },
          "config/Velkor/startup.log", false },
        { "read-only log folder",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config" / "Velkor");
              removeWriteBits (root / "config" / "Velkor");
              return root / "config";
          },
          "config/Velkor/startup.log", false },
        { "read-only configuration folder",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config");
              removeWriteBits (root / "config");
              return root / "config";
          },
          "config/Velkor/startup.log", false },
        { "log folder path taken by a file",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config");
              writeFile (root / "config" / "Velkor", "not a folder");
              return root / "config";
          },
          "config/Velkor/startup.log", false },
        { "full disk",
          [] (const fs::path& root)
          {
              fs::create_directories (root / "config" / "Velkor");
              fs::create_symlink ("/dev/full", root / "config" / "Velkor" / "startup.log");
              return root / "config";
          },
          "config/Velkor/startup.log", false },
        { "missing parent", [] (const fs::path& root) { return root / "missing" / "config"; },
          "missing/config/Velkor/startup.log", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::TempFolder root;
        const auto configHome = c.arrange (root.path());
        const auto before = velkor::test::snapshotTree (root.path());

        auto environment = velkor::test::minimalEnvironment();
        environment["HOME"] = (root.path() / "home").string();
        environment["XDG_CONFIG_HOME"] = configHome.string();

        const auto status = velkor::test::runToEnd (
            velkor::test::withoutPermissionOverride ({ VELKOR_LOG_DRIVER, "startup", "the line" }), environment);
        EXPECT_EQ (status, 0) << "the writer must neither fail nor crash";

        if (c.lineLands)
        {
            EXPECT_EQ (readLogMessages (root.path() / c.logFile), Lines { "the line" });
        }
        else
        {
            EXPECT_EQ (velkor::test::snapshotTree (root.path()), before);
            EXPECT_FALSE (fs::exists (root.path() / "home"));
        }
    }
}

// With no folder of the account's to be found (no XDG_CONFIG_HOME, no HOME, no password database
// entry), the lines go to the folder Velkor at the root of the file system. Shown on the system as it
// is, seen through an overlay that keeps every write in a temporary folder, with an empty password
// database, in a private mount namespace.
TEST (LogWriterFaults, WithoutAnyUserFolderTheLinesGoToVelkorAtTheRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private mount namespace needs root";

    velkor::test::TempFolder root;
    const std::string script = R"(
        set -e
        root="$1"
        mkdir "$root/written" "$root/overlay-work" "$root/system"
        mount -t overlay overlay -o "lowerdir=/,upperdir=$root/written,workdir=$root/overlay-work" "$root/system"
        mount -t proc proc "$root/system/proc"
        : > "$root/system/etc/passwd"
        echo "passwd: files" > "$root/system/etc/nsswitch.conf"
        exec chroot "$root/system" "$2" startup fallback)";

    const auto status = velkor::test::runToEnd (
        { "/usr/bin/unshare", "--mount", "--", "/bin/sh", "-c", script, "sh", root.path().string(), VELKOR_LOG_DRIVER },
        velkor::test::minimalEnvironment()); // no HOME
    EXPECT_EQ (status, 0);
    EXPECT_EQ (readLogMessages (root.path() / "written" / "Velkor" / "startup.log"), Lines { "fallback" });
}
