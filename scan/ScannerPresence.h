#pragma once

#include "PathString.h"

namespace velkor
{

// True when any file-system entry has this path: a file, a folder, even a dangling link.
bool pathExists (const PathString& path);

} // namespace velkor
