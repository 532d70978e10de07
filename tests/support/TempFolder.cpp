/*
 * Creates a uniquely named folder for a test and removes it with its contents at scope end,
 * ignoring errors on the way out; also writes files and takes away write permission for tests.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace velkor::test
{

TempFolder::TempFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "velkor-test-XXXXXX").string();

    // mkdtemp replaces the X's in pattern itself, which then holds the real name.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");

    root = pattern;
}

TempFolder::~TempFolder()
{
    // Tests may leave read-only folders behind; make them writable so that they can go.
    std::error_code ignored;

    // A folder is visited before its contents, so the added bits also let the walk enter it. Links
    // are left alone, since permissions would follow them to their targets.
    for (auto it = std::filesystem::recursive_directory_iterator (root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment (ignored))
        if (it->is_directory (ignored) && ! it->is_symlink (ignored))
            std::filesystem::permissions (it->path(), std::filesystem::perms::owner_all,
                                          std::filesystem::perm_options::add, ignored);

    // The walk does not visit root itself.
    std::filesystem::permissions (root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all (root, ignored);
}

void writeFile (const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream (file, std::ios::binary) << bytes;
}

void removeWriteBits (const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    fs::permissions (path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                     fs::perm_options::remove);
}

} // namespace velkor::test
