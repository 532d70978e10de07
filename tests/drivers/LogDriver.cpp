// Appends lines through the program's own log writer, so that tests can drive it from other
// processes.
//   log-driver <startup|stability|shutdown> <message> [count]   the same message count times
//   log-driver burst <writer> <count>                           stability lines of burstLineLength
//                                                               letters 'A' + writer, in order
#include "BurstPattern.h"

#include "Log.h"

#include <cstdlib>
#include <string>

namespace
{
int appendBurst (int writer, int count)
{
    for (int index = 0; index < count; ++index)
        velkor::logStability (std::string (burstLineLength (writer, index), burstLetter (writer)));

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 3)
        return 2;

    const std::string file = argv[1];

    if (file == "burst")
        return argc == 4 ? appendBurst (std::atoi (argv[2]), std::atoi (argv[3])) : 2;

    const std::string message = argv[2];
    const auto count = argc > 3 ? std::atoi (argv[3]) : 1;

    for (int i = 0; i < count; ++i)
    {
        if (file == "startup")
            velkor::logStartup (message);
        else if (file == "stability")
            velkor::logStability (message);
        else if (file == "shutdown")
            velkor::logShutdown (message);
        else
            return 2;
    }

    return 0;
}
