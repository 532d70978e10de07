// Holds a file open as another Windows program can, for appending and sharing only what it is told
// to, until it is ended; it also keeps the Wine session it runs in alive meanwhile.
//   share-holder <file|-> <read|write|read-write|none> <ready-file>
// "-" holds no file. The ready file is made once the file is held.
#include <windows.h>

#include <string>

int main (int argc, char* argv[])
{
    if (argc != 4)
        return 2;

    const std::string file = argv[1], sharing = argv[2];
    const DWORD share = sharing == "read"         ? FILE_SHARE_READ
                        : sharing == "write"      ? FILE_SHARE_WRITE
                        : sharing == "read-write" ? FILE_SHARE_READ | FILE_SHARE_WRITE
                                                  : 0;

    if (share == 0 && sharing != "none")
        return 2;

    if (file != "-"
        && CreateFileA (file.c_str(), FILE_APPEND_DATA, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
               == INVALID_HANDLE_VALUE)
        return 1;

    const auto ready = CreateFileA (argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (ready == INVALID_HANDLE_VALUE)
        return 1;

    CloseHandle (ready);

    for (;;)
        Sleep (INFINITE);
}
