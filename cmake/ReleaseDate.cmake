# The release this tree makes is the latest entry of the package changelog
# (debian/changelog, the source package's), and its date is the release's date:
# - VELKOR_RELEASE_DATE (YYYY-MM-DD), which the manual page and the AppStream release show;
# - VELKOR_RELEASE_EPOCH, the same moment in seconds since 1970 (what `dpkg-parsechangelog
#   -STimestamp` prints), which stands for "now" in what the build makes (cmake/Reproducible.cmake).
# (The package tests check that the entry's version is the one project() names.)
include_guard (GLOBAL)

set (velkor_changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
file (STRINGS "${velkor_changelog}" velkor_changelog_trailers REGEX "^ -- ")
list (GET velkor_changelog_trailers 0 velkor_latest_trailer)

# " -- Name <address>  Mon, 14 Dec 2026 12:00:00 +0000"
if (NOT velkor_latest_trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    message (FATAL_ERROR "The changelog's latest entry has no date as Debian writes it: ${velkor_latest_trailer}")
endif ()

block (SCOPE_FOR VARIABLES PROPAGATE VELKOR_RELEASE_DATE VELKOR_RELEASE_EPOCH)
    set (months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list (FIND months "${CMAKE_MATCH_2}" month)
    if (month LESS 0)
        message (FATAL_ERROR "The changelog's latest entry names no month: ${velkor_latest_trailer}")
    endif ()
    math (EXPR month "${month} + 1")
    # CMake's numbers read a leading 0 as decimal, as wanted here.
    set (day "${CMAKE_MATCH_1}")
    set (year "${CMAKE_MATCH_3}")
    set (hours "${CMAKE_MATCH_4}")
    set (minutes "${CMAKE_MATCH_5}")
    set (seconds "${CMAKE_MATCH_6}")
    set (zone "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted from 1 March so
    # that the leap day ends a year (years from 1970 on, where every number here is positive).
    if (month GREATER 2)
        math (EXPR shifted_month "${month} - 3")
        set (shifted_year "${year}")
    else ()
        math (EXPR shifted_month "${month} + 9")
        math (EXPR shifted_year "${year} - 1")
    endif ()
    math (EXPR days "365 * ${shifted_year} + ${shifted_year} / 4 - ${shifted_year} / 100 + ${shifted_year} / 400
                     + (153 * ${shifted_month} + 2) / 5 + ${day} - 1 - 719468")
    math (EXPR VELKOR_RELEASE_EPOCH "${days} * 86400 + ${hours} * 3600 + ${minutes} * 60 + ${seconds} - ${zone}")

    foreach (part day month)
        math (EXPR ${part} "${${part}}") # "01" and "1" alike
        if (${part} LESS 10)
            set (${part} "0${${part}}")
        endif ()
    endforeach ()
    set (VELKOR_RELEASE_DATE "${year}-${month}-${day}")
endblock ()
set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${velkor_changelog}")
