# Sourced, not run: the tree as it stands, copied elsewhere for a build of its own.

# Copies into FOLDER what git tracks and what it does not ignore in the tree at the current folder:
# the tree with its uncommitted changes, without any build folder.
#   copy_tree FOLDER
copy_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard \
        | tar --null --ignore-failed-read -T - -cf - 2> /dev/null | tar -xf - -C "$1"
}
