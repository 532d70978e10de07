# velkor_compressed (TARGET INPUT OUTPUT): a target, built with the default ones, that makes OUTPUT,
# INPUT compressed as Debian does: gzip -9 with no name or time inside, so that it is the same bytes
# each time.
include_guard (GLOBAL)

function (velkor_compressed target input output)
    add_custom_command (OUTPUT "${output}"
        COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${input}" "${output}"
        DEPENDS "${input}" VERBATIM)
    add_custom_target ("${target}" ALL DEPENDS "${output}")
endfunction ()
