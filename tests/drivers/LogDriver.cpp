// Appends lines through the program's own log writer, so that tests can drive it from other
// processes: log-driver <startup|stability|shutdown> <message> [count]
#include "log/Log.h"

#include <cstdlib>
#include <string>

int main (int argc, char* argv[])
{
    if (argc < 3)
        return 2;

    const std::string file = argv[1];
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
