#ifndef _WIN32

# include "ScannerPresence.h"

# include <sys/stat.h>

namespace velkor
{

bool pathExists (const PathString& path)
{
    // lstat, like GetFileAttributesW, reports the entry itself and does not follow a link.
    struct stat status = {};
    return ::lstat (path.c_str(), &status) == 0;
}

} // namespace velkor

#endif
