#ifdef _WIN32

# include "LogFileSystem.h"

# include "LogLine.h"

# include <optional>

# include <shlobj.h>
# include <windows.h>

namespace velkor
{

PathString appDataFolder()
{
    wchar_t buffer[MAX_PATH] {};

    if (! SHGetSpecialFolderPathW (nullptr, buffer, CSIDL_APPDATA, FALSE))
        return {};

    return buffer;
}

void createLogFolder (const PathString& logFolder)
{
    CreateDirectoryW (logFolder.c_str(), nullptr);
}

namespace
{
    // Velkor's processes take turns around each line's one write. A handle that may only append
    // makes NTFS put each write at the end in one piece, but Wine (and perhaps other file systems)
    // seek and write in two steps, where two processes can land on the same offset. The turn is a
    // byte-range lock on a byte far past any offset a file can reach, so it blocks no reader or
    // writer of the file's content. Unlike a named mutex it belongs to the file itself: it holds
    // across logon sessions and for processes on other machines writing to a file share, and the
    // system releases it when its holder closes the handle or dies, so no turn is ever abandoned.
    class WriteTurn final
    {
    public:
        explicit WriteTurn (HANDLE fileToLock)
            : file (fileToLock)
        {
            // Bounded: a line is written, in turn or not, within about a second.
            for (const auto deadline = GetTickCount64() + 1000;;)
            {
                auto where = turnByte();

                if (LockFileEx (file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where))
                {
                    held = true;
                    return;
                }

                if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline)
                    return;

                Sleep (1);
            }
        }

        ~WriteTurn()
        {
            if (held)
            {
                auto where = turnByte();
                UnlockFileEx (file, 0, 1, 0, &where);
            }
        }

        WriteTurn (const WriteTurn&) = delete;
        WriteTurn& operator= (const WriteTurn&) = delete;

    private:
        static OVERLAPPED turnByte()
        {
            OVERLAPPED where {};
            where.Offset = 0xfffffff0u;
            where.OffsetHigh = 0x7fffffffu;
            return where;
        }

        HANDLE file;
        bool held = false;
    };

    HANDLE openForAppending (const PathString& path, DWORD access)
    {
        return CreateFileW (path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
} // namespace

SharedAppendFile::SharedAppendFile (const PathString& path)
    : handle (openForAppending (path, FILE_APPEND_DATA | FILE_READ_DATA)) // reading only so that the turn can be locked
{
    // A file that may be appended to but not read (its access rights, or another process holding it
    // open sharing writes only) still takes the line, as it would from any appending writer: without
    // a turn, since taking one needs the read right.
    if (const auto error = GetLastError();
        handle == INVALID_HANDLE_VALUE && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION))
    {
        handle = openForAppending (path, FILE_APPEND_DATA);
        takesTurns = false;
    }
}

SharedAppendFile::~SharedAppendFile()
{
    if (isOpen())
        CloseHandle (handle);
}

bool SharedAppendFile::isOpen() const noexcept
{
    return handle != INVALID_HANDLE_VALUE;
}

void SharedAppendFile::writeLine (std::string_view line)
{
    const auto bytes = withCrLfLineEnds (line);
    std::optional<WriteTurn> turn;

    if (takesTurns)
        turn.emplace (handle);

    DWORD written = 0;
    WriteFile (handle, bytes.data(), static_cast<DWORD> (bytes.size()), &written, nullptr);
}

} // namespace velkor

#endif
