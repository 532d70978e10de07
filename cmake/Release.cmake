# The release this tree makes is the top entry of the package changelog (packaging/debian/changelog):
# VELKOR_RELEASE_DATE (YYYY-MM-DD) is its date, which the manual page and the AppStream release show.
# (The package tests check that its version is the one project() names.)
include_guard (GLOBAL)

set (velkor_changelog "${PROJECT_SOURCE_DIR}/packaging/debian/changelog")
file (STRINGS "${velkor_changelog}" velkor_changelog_trailers REGEX "^ -- ")
list (GET velkor_changelog_trailers 0 velkor_latest_trailer)

if (NOT velkor_latest_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message (FATAL_ERROR "The changelog's top entry has no date: ${velkor_latest_trailer}")
endif ()

block (SCOPE_FOR VARIABLES PROPAGATE VELKOR_RELEASE_DATE)
    set (day "${CMAKE_MATCH_1}")
    set (year "${CMAKE_MATCH_3}")
    set (months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list (FIND months "${CMAKE_MATCH_2}" month)
    math (EXPR month "${month} + 1")

    foreach (part day month)
        if (${part} LESS 10)
            set (${part} "0${${part}}")
        endif ()
    endforeach ()

    set (VELKOR_RELEASE_DATE "${year}-${month}-${day}")
endblock ()
set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${velkor_changelog}")
