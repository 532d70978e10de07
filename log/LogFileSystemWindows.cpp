#ifdef _WIN32

#include "LogFileSystem.h"

#include <share.h>
#include <shlobj.h>
#include <windows.h>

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

SharedAppendFile::SharedAppendFile (const PathString& path)
    : stream (_wfsopen (path.c_str(), L"a", _SH_DENYNO))
{
}

SharedAppendFile::~SharedAppendFile()
{
    if (stream != nullptr)
        std::fclose (stream);
}

bool SharedAppendFile::isOpen() const noexcept
{
    return stream != nullptr;
}

void SharedAppendFile::writeText (std::string_view text)
{
    // The stream is in text mode: the runtime writes each LF as CR LF.
    std::fwrite (text.data(), 1, text.size(), stream);
}

} // namespace velkor

#endif
