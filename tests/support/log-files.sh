# Reading the program's log files in the shell tests. Source this file.

# The messages of a log file, one a line: each line less its 22-character timestamp, the two spaces
# after it and its CR. Nothing when the file is missing.
#   log_messages FILE
log_messages() {
    [[ -f "$1" ]] || return 0
    tr -d '\r' < "$1" | cut -c25-
}
