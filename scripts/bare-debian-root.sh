# A bare root of this machine's Debian release (debootstrap --variant=minbase: only what is essential),
# made once and used through an overlay so that it stays bare. For the scripts that try Velkor where a
# newcomer's barest system would be. Source this file; the mounts need a mount namespace of their own.

# Runs the calling script again inside a private mount namespace, so that its mounts end with it.
#   enter_own_mount_namespace "$@"
enter_own_mount_namespace() {
    if [[ -z "${VELKOR_IN_MOUNT_NAMESPACE:-}" ]]; then
        VELKOR_IN_MOUNT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
    fi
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

# Mounts a writable view of the bare root FOLDER at WORK/root, its changes kept in WORK, with the
# machine's /dev, /proc, /sys, a /tmp of its own and the machine's name servers.
#   mount_bare_root FOLDER WORK
mount_bare_root() {
    local folder="$1" work="$2"
    mkdir -p "$work/root" "$work/upper" "$work/overlay-work"
    mount -t overlay overlay -o "lowerdir=$folder,upperdir=$work/upper,workdir=$work/overlay-work" "$work/root"
    mount --rbind /dev "$work/root/dev"
    mount -t proc proc "$work/root/proc"
    mount --rbind /sys "$work/root/sys"
    mount -t tmpfs tmpfs "$work/root/tmp"
    cp /etc/resolv.conf "$work/root/etc/resolv.conf"
}
