// One log line through the real writer, against the least the writer's rules allow: the same
// folder creation, an open for appending, one write and a close, made directly with system calls.
#include "Log.h"
#include "Timestamp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string message = "[ISOLATED SCAN] Start worker (stub): C:\\Program Files\\Common Files\\VST3";

// A private HOME for the whole run, so nothing lands in the real user's folders.
struct BenchmarkHome
{
    BenchmarkHome()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "velkor-bench-XXXXXX").string();
        path = ::mkdtemp (pattern.data());
        ::setenv ("HOME", path.c_str(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~BenchmarkHome() { std::filesystem::remove_all (path); }

    std::string path;
};

BenchmarkHome& home()
{
    static BenchmarkHome instance;
    return instance;
}

void logLineThroughTheWriter (benchmark::State& state)
{
    home();

    for (auto _ : state)
        velkor::logStability (message);
}

void floorOfOneLine (benchmark::State& state)
{
    const auto configFolder = home().path + "/.config";
    const auto logFolder = configFolder + "/Velkor";
    const auto file = logFolder + "/floor.log";
    const auto line = "14 Dec 2026 07:20:00AM  " + message + "\r\n";

    for (auto _ : state)
    {
        ::mkdir (configFolder.c_str(), 0700);
        ::mkdir (logFolder.c_str(), 0777);
        const auto descriptor = ::open (file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize (::write (descriptor, line.data(), line.size()));
        ::close (descriptor);
    }
}

void timestampAlone (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (velkor::makeTimestamp());
}
} // namespace

BENCHMARK (floorOfOneLine);
BENCHMARK (logLineThroughTheWriter);
BENCHMARK (timestampAlone);

BENCHMARK_MAIN();
