#pragma once

#include "UserFolders.h"

#include <map>
#include <string>

// User-folder lookups that answer from what a test sets here, instead of the process's environment
// and password database entry.
namespace velkor::test::fakeUserFolders
{

inline std::map<std::string, const char*> environment;
inline std::string passwordHome;
inline int passwordLookups = 0;

inline UserFolderLookups lookups()
{
    return { [] (const char* name) -> const char*
             {
                 const auto found = environment.find (name);
                 return found != environment.end() ? found->second : nullptr;
             },
             []
             {
                 ++passwordLookups;
                 return passwordHome;
             } };
}

} // namespace velkor::test::fakeUserFolders
