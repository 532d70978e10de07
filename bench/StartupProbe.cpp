// Starts programs on the X display named by DISPLAY and measures, per run: the time from exec to
// the window being mapped and to its first paint (the first damage to it), its resident memory once
// painted and after idling, and its CPU time and context switches (wake-ups) while idling.
//   startup-probe <runs> <program> <program>...     runs them in turn (each round starting with the
//                                                   next), prints a table in which each is compared
//                                                   with the last (the baseline)
// With VELKOR_STARTUP_EVENTS set to a file, it also appends a line per run there: the program, its
// process id, the CLOCK_MONOTONIC times in ns of the fork, the map and the first paint (so that
// timestamps taken inside the program, by perf and uprobes, can be set against what the X server
// saw), and its resident memory in KiB once painted.
// VELKOR_STARTUP_IDLE_SECONDS sets how long each program idles after its first paint (default 5).
// VELKOR_STARTUP_MAPPINGS set to a folder copies each run's /proc/PID/smaps there once painted and
// after idling (<program's name>.<process id>.painted and .idle), for bench/mappings.awk.
// VELKOR_STARTUP_COLD=1 drops the system's page cache before each run (as root): a start as after a
// reboot, with every file read from the disk.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Figures
{
    double mapMs = 0, paintMs = 0, rssPaintedKb = 0, rssIdleKb = 0, idleCpuMs = 0, idleWakeups = 0;
};

long long nanoseconds (Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (time.time_since_epoch()).count();
}

// steady_clock is CLOCK_MONOTONIC on Linux, the clock perf records with when given -k monotonic.
void appendEvents (const std::string& program, pid_t pid, Clock::time_point start, Clock::time_point map,
                   Clock::time_point paint, double rssKb)
{
    if (const auto* file = std::getenv ("VELKOR_STARTUP_EVENTS"))
        std::ofstream (file, std::ios::app) << program << ' ' << pid << ' ' << nanoseconds (start) << ' '
                                            << nanoseconds (map) << ' ' << nanoseconds (paint) << ' ' << rssKb << '\n';
}

void copyMappings (const std::string& program, pid_t pid, const char* moment)
{
    if (const auto* folder = std::getenv ("VELKOR_STARTUP_MAPPINGS"))
    {
        std::ifstream smaps ("/proc/" + std::to_string (pid) + "/smaps");
        std::ofstream ((std::filesystem::path (folder) / std::filesystem::path (program).filename()).string() + "."
                       + std::to_string (pid) + "." + moment)
            << smaps.rdbuf();
    }
}

long statusField (pid_t pid, const std::string& task, const std::string& name)
{
    std::ifstream status ("/proc/" + std::to_string (pid) + task + "/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind (name + ":", 0) == 0)
            return std::atol (line.c_str() + name.size() + 1);

    return 0;
}

long wakeups (pid_t pid)
{
    long total = 0;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/" + std::to_string (pid) + "/task"))
    {
        const auto name = "/task/" + task.path().filename().string();
        total +=
            statusField (pid, name, "voluntary_ctxt_switches") + statusField (pid, name, "nonvoluntary_ctxt_switches");
    }

    return total;
}

double cpuMs (pid_t pid)
{
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string text ((std::istreambuf_iterator<char> (stat)), {});
    std::istringstream fields (text.substr (text.rfind (')') + 2));
    std::vector<std::string> values ((std::istream_iterator<std::string> (fields)), {});
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the command name.
    return (std::stod (values[11]) + std::stod (values[12])) * 1000.0 / static_cast<double> (::sysconf (_SC_CLK_TCK));
}

std::optional<pid_t> windowPid (Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;

    if (XGetWindowProperty (display, window, XInternAtom (display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                            &type, &format, &count, &remaining, &data)
            == Success
        && count == 1)
        pid = static_cast<pid_t> (*reinterpret_cast<unsigned long*> (data));

    if (data != nullptr)
        XFree (data);

    return pid;
}

std::chrono::milliseconds idleTime()
{
    const auto* seconds = std::getenv ("VELKOR_STARTUP_IDLE_SECONDS");
    return std::chrono::milliseconds (seconds != nullptr ? std::atoi (seconds) * 1000 : 5000);
}

// Handles X events for up to the given time; returns early when done() says so.
template <typename Handler, typename Done>
void pumpEvents (Display* display, std::chrono::milliseconds limit, Handler&& handle, Done&& done)
{
    const auto deadline = Clock::now() + limit;

    while (! done() && Clock::now() < deadline)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            handle (event, Clock::now());
        }

        if (done())
            break;

        pollfd descriptor { ConnectionNumber (display), POLLIN, 0 };
        ::poll (&descriptor, 1, 5);
    }
}

// Ends a program the way Ctrl+C does, which the framework answers by quitting normally: killed
// outright, a framework program leaves its shared-memory image segments behind, and a few thousand
// runs fill the system's table of them. Killed if it has not ended within two seconds.
void endProgram (pid_t pid)
{
    ::kill (pid, SIGINT);

    for (int tenth = 0; tenth < 20; ++tenth)
    {
        if (::waitpid (pid, nullptr, WNOHANG) == pid)
            return;

        ::usleep (100'000);
    }

    ::kill (pid, SIGKILL);
    ::waitpid (pid, nullptr, 0);
}

bool startsCold()
{
    const auto* cold = std::getenv ("VELKOR_STARTUP_COLD");
    return cold != nullptr && std::string (cold) == "1";
}

void dropPageCache()
{
    ::sync();

    if (! (std::ofstream ("/proc/sys/vm/drop_caches") << "3\n"))
        std::fprintf (stderr, "the page cache could not be dropped (not root?)\n");
}

std::optional<Figures> measure (Display* display, int damageEvent, const std::string& program)
{
    auto home = (std::filesystem::temp_directory_path() / "velkor-startup-XXXXXX").string();
    if (::mkdtemp (home.data()) == nullptr)
        return std::nullopt;

    if (startsCold())
        dropPageCache();

    const auto start = Clock::now();
    const auto pid = ::fork();

    if (pid == 0)
    {
        ::setenv ("HOME", home.c_str(), 1);
        ::execl (program.c_str(), program.c_str(), nullptr);
        ::_exit (127);
    }

    std::map<Window, Damage> damages;
    std::map<Window, Clock::time_point> firstDamage;
    Window mapped = 0;
    Clock::time_point mapTime;

    const auto handle = [&] (const XEvent& event, Clock::time_point now)
    {
        if (event.type == CreateNotify)
            damages[event.xcreatewindow.window] =
                XDamageCreate (display, event.xcreatewindow.window, XDamageReportNonEmpty);
        else if (event.type == MapNotify && mapped == 0 && windowPid (display, event.xmap.window) == pid)
            std::tie (mapped, mapTime) = std::pair (event.xmap.window, now);
        else if (event.type == damageEvent + XDamageNotify)
        {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&> (event);
            firstDamage.emplace (damage.drawable, now);
            XDamageSubtract (display, damage.damage, None, None);
        }
    };
    const auto painted = [&] { return mapped != 0 && firstDamage.count (mapped) > 0; };

    pumpEvents (display, std::chrono::seconds (30), handle, painted);

    std::optional<Figures> figures;

    if (painted())
    {
        Figures f;
        f.mapMs = std::chrono::duration<double, std::milli> (mapTime - start).count();
        const auto paintTime = std::max (firstDamage[mapped], mapTime);
        f.paintMs = std::chrono::duration<double, std::milli> (paintTime - start).count();
        f.rssPaintedKb = static_cast<double> (statusField (pid, "", "VmRSS"));
        appendEvents (program, pid, start, mapTime, paintTime, f.rssPaintedKb);
        copyMappings (program, pid, "painted");
        const auto cpuBefore = cpuMs (pid);
        const auto wakeupsBefore = wakeups (pid);

        pumpEvents (display, idleTime(), handle, [] { return false; });

        f.rssIdleKb = static_cast<double> (statusField (pid, "", "VmRSS"));
        copyMappings (program, pid, "idle");
        f.idleCpuMs = cpuMs (pid) - cpuBefore;
        f.idleWakeups = static_cast<double> (wakeups (pid) - wakeupsBefore);
        figures = f;
    }

    endProgram (pid);

    for (const auto& [window, damage] : damages)
        XDamageDestroy (display, damage);

    XSync (display, True);
    std::filesystem::remove_all (home);
    return figures;
}

struct Summary
{
    double median, minimum, maximum;
};

Summary summarise (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    const auto median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return { median, values.front(), values.back() };
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 4)
    {
        std::fprintf (stderr, "usage: %s <runs> <program> <program>... (the last is the baseline)\n", argv[0]);
        return 2;
    }

    const auto runs = std::atoi (argv[1]);
    const std::vector<std::string> programs (argv + 2, argv + argc);
    auto* display = XOpenDisplay (nullptr);
    int damageEvent = 0, damageError = 0;

    if (display == nullptr || ! XDamageQueryExtension (display, &damageEvent, &damageError))
    {
        std::fprintf (stderr, "no X display with the DAMAGE extension\n");
        return 1;
    }

    // Windows vanish with their programs, and input-only windows take no damage: neither is a fault.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    std::vector<std::vector<Figures>> results (programs.size());

    // Each round starts with the next program, so that none always follows the same one.
    for (int run = 0; run < runs; ++run)
        for (size_t turn = 0; turn < programs.size(); ++turn)
        {
            const auto p = (static_cast<size_t> (run) + turn) % programs.size();

            if (const auto figures = measure (display, damageEvent, programs[p]))
                results[p].push_back (*figures);
            else
                std::fprintf (stderr, "run %d of %s: no painted window\n", run + 1, programs[p].c_str());
        }

    const struct
    {
        const char* name;
        double Figures::*field;
    } metrics[] {
        { "exec to map (ms)", &Figures::mapMs },          { "exec to first paint (ms)", &Figures::paintMs },
        { "RSS painted (KiB)", &Figures::rssPaintedKb },  { "RSS after idling (KiB)", &Figures::rssIdleKb },
        { "CPU while idling (ms)", &Figures::idleCpuMs }, { "wake-ups while idling", &Figures::idleWakeups },
    };

    std::printf (
        "%d runs of each, in turn, each round starting with the next; each idles %.0f s after its first paint\n", runs,
        static_cast<double> (idleTime().count()) / 1000.0);

    for (size_t p = 0; p < programs.size(); ++p)
        std::printf ("- %c: %s (%zu painted)%s\n", static_cast<char> ('A' + p), programs[p].c_str(), results[p].size(),
                     p + 1 == programs.size() ? ", the baseline" : "");

    std::printf ("\n| metric |");
    for (size_t p = 0; p < programs.size(); ++p)
        std::printf (" %c median (min-max) |", static_cast<char> ('A' + p));
    for (size_t p = 0; p + 1 < programs.size(); ++p)
        std::printf (" %c / %c |", static_cast<char> ('A' + p), static_cast<char> ('A' + programs.size() - 1));
    std::printf ("\n|---|");
    for (size_t column = 0; column < 2 * programs.size() - 1; ++column)
        std::printf ("---|");
    std::printf ("\n");

    for (const auto& metric : metrics)
    {
        std::vector<Summary> summaries;

        for (const auto& figures : results)
        {
            std::vector<double> values;

            for (const auto& f : figures)
                values.push_back (f.*metric.field);

            summaries.push_back (values.empty() ? Summary {} : summarise (values));
        }

        std::printf ("| %s |", metric.name);
        for (const auto& summary : summaries)
            std::printf (" %.1f (%.1f-%.1f) |", summary.median, summary.minimum, summary.maximum);
        for (size_t p = 0; p + 1 < summaries.size(); ++p)
            std::printf (summaries.back().median != 0 ? " %.3f |" : " n/a |",
                         summaries[p].median / summaries.back().median);
        std::printf ("\n");
    }

    XCloseDisplay (display);
    return std::any_of (results.begin(), results.end(), [] (const auto& r) { return r.empty(); }) ? 1 : 0;
}
