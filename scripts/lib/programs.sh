# Where a build folder holds the programs that the scripts run: Velkor in app/, the benchmarks'
# baselines in bench/.
#   program_in BUILD_FOLDER TARGET        e.g. program_in build Velkor, program_in build VelkorBaseline
program_in() {
    local layer=bench
    [[ $2 == Velkor ]] && layer=app
    echo "$1/$layer/$2_artefacts/Release/$2"
}

# Builds targets in build-unpatched/, from the framework as it is installed (VELKOR_FRAMEWORK_PATCHES
# off): the benchmarks' baselines as any program of the framework is.
#   build_unpatched TARGET...
build_unpatched() {
    build_in build-unpatched "-DVELKOR_FRAMEWORK_PATCHES=OFF" "$@"
}

# Builds targets in build-traceable/ (with the framework patches) and build-traceable-unpatched/
# (without), without link-time optimisation (VELKOR_LEAN_RELEASE off): every function keeps an
# address of its own, for the start-up benchmark that traces them by name.
#   build_traceable TARGET...        build_traceable_unpatched TARGET...
build_traceable() {
    build_in build-traceable "-DVELKOR_LEAN_RELEASE=OFF" "$@"
}
build_traceable_unpatched() {
    build_in build-traceable-unpatched "-DVELKOR_FRAMEWORK_PATCHES=OFF -DVELKOR_LEAN_RELEASE=OFF" "$@"
}

# build_in FOLDER "SETTINGS" TARGET...: a Release build with the benchmarks, the settings added.
build_in() {
    local folder=$1 settings=$2
    shift 2
    # shellcheck disable=SC2086 # the settings are words
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DVELKOR_BENCHMARKS=ON -DVELKOR_PACKAGING=OFF $settings > /dev/null
    cmake --build "$folder" --parallel "$(nproc)" --target "$@" > /dev/null
}
