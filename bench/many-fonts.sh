# Sourced by the start-up benchmarks: about 1,850 faces more than Debian's default 127, those of
# Debian's Noto packages (fonts-noto-core, -extra and -cjk, the fonts of a desktop set up for many
# scripts; downloaded once into build/bench/font-packages), installed for the account as a font
# manager does: in $XDG_DATA_HOME/fonts, cached by fc-cache in $XDG_CACHE_HOME/fontconfig, both
# folders that the system's fonts.conf names.
#   install_many_fonts FOLDER     installs them under FOLDER; sets many_fonts to the environment
#                                 (NAME=VALUE words) that gives a program those folders
install_many_fonts() {
    local folder="$1" packages=build/bench/font-packages package
    if ! ls "$packages"/*.deb > /dev/null 2>&1; then
        mkdir -p "$packages"
        (cd "$packages" && apt-get download -q fonts-noto-core fonts-noto-extra fonts-noto-cjk 2> /dev/null)
    fi
    for package in "$packages"/*.deb; do dpkg-deb -x "$package" "$folder/packages"; done
    mkdir -p "$folder/data" "$folder/cache"
    mv "$folder/packages/usr/share/fonts" "$folder/data/fonts"
    rm -rf "$folder/packages"
    many_fonts=(XDG_DATA_HOME="$folder/data" XDG_CACHE_HOME="$folder/cache")
    # Told of no other cache folder: as root, fc-cache would write the system's (/var/cache/fontconfig).
    printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' "$folder/data/fonts" "$folder/cache/fontconfig" > "$folder/fonts.conf"
    FONTCONFIG_FILE="$folder/fonts.conf" fc-cache "$folder/data/fonts"
}
