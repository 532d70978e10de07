// Holds a POSIX record lock on a file that every account may open, as a program of any account can,
// until it is killed.
//   lock-holder <path>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    const auto file = ::open (argv[1], O_RDWR | O_CREAT, 0666);

    if (file < 0 || ::fchmod (file, 0666) != 0 || ::lockf (file, F_LOCK, 0) != 0)
        return 1;

    for (;;)
        ::pause();
}
