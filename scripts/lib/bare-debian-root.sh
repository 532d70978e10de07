# Sourced, not run: a bare root of this machine's Debian release (debootstrap --variant=minbase: only
# what is essential), made once in build-bare/debian and used through an overlay so that it stays
# bare. For the scripts that try Velkor where a newcomer's barest system would be. The mounts need a
# mount namespace of their own.

bare_root_cache="$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")/build-bare/debian"

# Runs the calling script again inside a private mount namespace, so that its mounts end with it.
# Call it before the script changes folder: it runs $0 again. Where / is no mount point (a chroot
# made from a plain folder), a namespace's mounts cannot be made private: it says so, and ends the
# script with 77 (what CTest counts as skipped).
#   enter_own_mount_namespace "$@"
enter_own_mount_namespace() {
    [[ -n "${VELKOR_IN_MOUNT_NAMESPACE:-}" ]] && return 0

    if ! mountpoint -q /; then
        echo "A bare root needs mounts of its own, which cannot be made private where / is no mount point (a chroot of a plain folder): bind-mount that folder onto itself before you enter it (mount --bind DIR DIR), or run this outside the chroot."
        exit 77
    fi

    VELKOR_IN_MOUNT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
}

# Makes the bare root in FOLDER from the mirror this machine installs its own release from; does
# nothing when FOLDER already holds a finished one.
#   make_bare_root FOLDER
make_bare_root() {
    local folder="$1"
    [[ -f "$folder/.complete" ]] && return 0

    (
        . /etc/os-release
        mirror="$(apt-cache policy | awk -v suite="$VERSION_CODENAME/main" '$3 == suite { print $2; exit }')"
        [[ -n "$mirror" ]] || { echo "No apt source of $VERSION_CODENAME main on this machine to make a bare root from."; exit 1; }

        rm -rf "$folder"
        mkdir -p "$(dirname "$folder")"
        echo "Making a bare $PRETTY_NAME root in $folder from $mirror"
        debootstrap --variant=minbase "$VERSION_CODENAME" "$folder" "$mirror" > "$folder.log" 2>&1 || { tail -n 20 "$folder.log"; exit 1; }
    )
    touch "$folder/.complete"
}

# Mounts a writable view of the bare root (made first if need be) at WORK/root, its changes kept in
# WORK, with the machine's /dev, /proc, /sys, a /tmp of its own and the machine's name servers.
#   mount_bare_root WORK
mount_bare_root() {
    local folder="$bare_root_cache" work="$1"
    make_bare_root "$folder"
    mkdir -p "$work/root" "$work/upper" "$work/overlay-work"
    mount -t overlay overlay -o "lowerdir=$folder,upperdir=$work/upper,workdir=$work/overlay-work" "$work/root"
    mount --rbind /dev "$work/root/dev"
    mount -t proc proc "$work/root/proc"
    mount --rbind /sys "$work/root/sys"
    mount -t tmpfs tmpfs "$work/root/tmp"
    cp /etc/resolv.conf "$work/root/etc/resolv.conf"
}

# Runs a command as root inside the mounted bare root, with a clean environment of its own; more
# variables may come first as NAME=VALUE.
#   in_bare_root ROOT [NAME=VALUE...] COMMAND [ARGUMENT...]
in_bare_root() {
    local root="$1"; shift
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        DEBIAN_FRONTEND=noninteractive "$@"
}
