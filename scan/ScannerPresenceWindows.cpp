/*
 * Looks up a path's attributes on Windows; any failure counts as absent.
 */
#ifdef _WIN32

# include "ScannerPresence.h"

# include <windows.h>

namespace velkor
{

bool pathExists (const PathString& path)
{
    return GetFileAttributesW (path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace velkor

#endif
