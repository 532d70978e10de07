# Writes ExpectedFacts.h, the C++ tests' copy of the name='value' lines of expected.sh: one list of
# what the tests expect, read by the shell tests and the C++ tests alike.
function (velkor_write_expected_facts list_file header)
    file (STRINGS "${list_file}" facts REGEX "^[a-z_]+='[^']*'( *#.*)?$")
    string (CONCAT text "// Written by CMake from ${list_file}: edit that file.\n#pragma once\n\n#include <string>\n\n"
                        "namespace velkor::test::expected\n{\n\n")

    foreach (fact IN LISTS facts)
        string (REGEX MATCH "^([a-z_]+)='([^']*)'" matched "${fact}")
        set (value "${CMAKE_MATCH_2}")
        string (REGEX REPLACE "^expected_" "" key "${CMAKE_MATCH_1}")

        if (value MATCHES "[\"\\\\]")
            message (FATAL_ERROR "${list_file}: ${key} holds a quote or a backslash, which this list does not escape")
        endif ()

        # snake_case to lowerCamelCase
        string (REGEX MATCHALL "_[a-z]" humps "${key}")
        foreach (hump IN LISTS humps)
            string (SUBSTRING "${hump}" 1 1 letter)
            string (TOUPPER "${letter}" letter)
            string (REPLACE "${hump}" "${letter}" key "${key}")
        endforeach ()

        string (APPEND text "inline const std::string ${key} = \"${value}\";\n")
    endforeach ()

    string (APPEND text "\n} // namespace velkor::test::expected\n")
    file (CONFIGURE OUTPUT "${header}" CONTENT "${text}" @ONLY)
    set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
endfunction ()
