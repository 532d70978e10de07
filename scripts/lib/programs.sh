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
    cmake -S . -B build-unpatched -DCMAKE_BUILD_TYPE=Release -DVELKOR_FRAMEWORK_PATCHES=OFF -DVELKOR_BENCHMARKS=ON \
          -DVELKOR_PACKAGING=OFF > /dev/null
    cmake --build build-unpatched --parallel "$(nproc)" --target "$@" > /dev/null
}
