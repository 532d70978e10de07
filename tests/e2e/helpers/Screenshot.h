#pragma once

#include "XProbe.h"

#include <filesystem>

namespace velkor::test
{

// Saves a capture of the screen as a PNG file, creating its folder.
bool savePng (const ScreenCapture& capture, const std::filesystem::path& file);

} // namespace velkor::test
