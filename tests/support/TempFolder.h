#pragma once

#include <filesystem>
#include <string>

namespace velkor::test
{

// A fresh folder under the system's temporary folder, removed with everything in it at scope end.
class TempFolder final
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return root; }

private:
    std::filesystem::path root;
};

// Small fixture steps for tests that break the log folder on purpose.
void writeFile (const std::filesystem::path& file, const std::string& bytes);
void removeWriteBits (const std::filesystem::path& path);

} // namespace velkor::test
