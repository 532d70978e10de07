// Ends the Windows session for one program as Windows does at log-off: WM_QUERYENDSESSION to its
// window, then, if it agrees, WM_ENDSESSION, and the process terminated as soon as that returns.
//   session-ender <the start of the window's title>
// Exit status: 0 once it is done, 1 when no such window is found, 3 when the program refused.
#include "ShownWindow.h"

#include <windows.h>

#include <string>

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    const auto window = findShownWindow (argv[1]);

    if (window == nullptr)
        return 1;

    DWORD processId = 0;
    GetWindowThreadProcessId (window, &processId);
    const auto process = OpenProcess (PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);

    if (process == nullptr)
        return 1;

    DWORD_PTR agrees = FALSE;
    SendMessageTimeoutW (window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &agrees);

    if (agrees == FALSE)
        return 3;

    SendMessageTimeoutW (window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr);
    TerminateProcess (process, 0);
    WaitForSingleObject (process, 5000);
    CloseHandle (process);
    return 0;
}
