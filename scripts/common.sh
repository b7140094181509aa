#!/usr/bin/env bash
# Shared by scripts/run, scripts/test and scripts/bench: installs what the build needs and configures it.
set -euo pipefail

RUVADI_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build, the tests and the benchmarks need, one line per need. Each find_package, find_library
# and find_program of the tree's CMake files is here:
#   toolchain: cmake, ninja, g++ (release builds), clang and its runtime (sanitizers, libFuzzer), lld (the linker,
#     when present: check_linker_flag in cmake/RuvadiHelpers.cmake), ccache (optional compiler cache, find_program
#     there too), git (the source tree guard of the tests);
#   GTest, GMock (tests), benchmark (bench/);
#   Protobuf and protoc (protocol/, plugin/fakegame/, combat/core fixtures), nlohmann_json (platform/, protocol/);
#   PNG, JPEG, CURL (engine/), OpenSSL (core/, engine/ tests), cpp-httplib (loopback servers of the tests);
#   zlib (linked by libpng and protobuf);
#   FreeType, HarfBuzz, the DejaVu fonts and Arundina (engine/render/: faces, shaping, the default font files and
#     the Thai fallback);
#   pkg-config with libqrencode and zbar (boot/services/: writing and reading QR codes);
#   ICU (ui/framework/: the case mapping of texts by culture; contacts/common/: cultures, collation, digit grouping,
#     text elements, and the bidi levels, reordering and Arabic joining data of right-to-left lines);
#   FlatBuffers, its runtime headers and flatc (arupload/schema/: the upload schema; flatc builds the tests' oracle);
#   Python 3 (the namespace check of cmake/tests/);
#   GLU (mapskit/: the polygon tessellator) and CGAL (header-only: the reference triangulation of one mapskit test
#     and the tile benchmark, never the client).
RUVADI_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev lld ccache git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    protobuf-compiler libprotobuf-dev libprotoc-dev nlohmann-json3-dev
    libpng-dev libjpeg-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
    zlib1g-dev
    libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-arundina
    pkg-config libqrencode-dev libzbar-dev libxml2-dev
    libicu-dev
    libflatbuffers-dev flatbuffers-compiler
    python3
    libglu1-mesa-dev libcgal-dev
)
# Added by scripts/cross-aarch64: the ARM cross compilers and the emulator that runs their programs.
RUVADI_CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user)

ruvadi_install_packages() {
    local missing=()
    local pkg
    for pkg in "${RUVADI_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# CMake settings of every build the scripts make: these are the developers' builds, so they are development builds
# (the editor run "ruvadi --editor" and its developer login exist). A build for players leaves the option off.
RUVADI_CMAKE_SETTINGS=(-DRUVADI_DEVELOPMENT_BUILD=ON)

# Parallel jobs: RUVADI_JOBS when set (to share a machine with other builds), else the processor count.
ruvadi_jobs() {
    if [[ -n "${RUVADI_JOBS:-}" ]]; then
        echo "$RUVADI_JOBS"
        return 0
    fi
    nproc 2>/dev/null || echo 4
}

# The compiler cache keys on paths relative to the checkout and ignores the build folder's own path, so a fresh clone
# in another folder reuses what an earlier build on this machine compiled (the debug information then names the
# earlier build's folder, which costs nothing but a debugger's path mapping).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$RUVADI_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# The ThreadSanitizer build that every scripts/tsan-* check shares, so the libraries under their programs compile
# once for all of them: clang with -fsanitize=thread, the libraries shared (as in scripts/test's sanitizer build:
# each one's instrumented code on the disk once), line tables only (what the reports need). A check's folder
# argument replaces it.
RUVADI_TSAN_BUILD="${RUVADI_TSAN_BUILD:-$RUVADI_ROOT/build/tsan}"

# ruvadi_tsan_folder [BUILD_DIR]: a check's build folder, as an absolute path (the checks run their programs from
# their tests' folders): the argument, else RUVADI_TSAN_BUILD.
ruvadi_tsan_folder() {
    realpath -m "${1:-$RUVADI_TSAN_BUILD}"
}

# ruvadi_tsan_targets TARGET...: the targets a check needs in the shared build. With RUVADI_TSAN_LIST=1 it prints
# them, one a line, and ends the check there: scripts/tsan builds every check's targets in one ninja run.
ruvadi_tsan_targets() {
    if [[ "${RUVADI_TSAN_LIST:-0}" == 1 ]]; then
        if (($# > 0)); then
            printf '%s\n' "$@"
        fi
        exit 0
    fi
}

# ruvadi_tsan_build BUILD TARGET...: configures BUILD the first time, then builds the targets with RUVADI_JOBS jobs
# (3 unless set), starting none while the load is above RUVADI_TSAN_LOAD (15 unless set; 0: no limit).
ruvadi_tsan_build() {
    local build=$1
    shift
    ruvadi_tsan_targets "$@"
    if [[ ! -f "$build/build.ninja" ]]; then
        local flags="-O1 -gline-tables-only -DNDEBUG"
        cmake -S "$RUVADI_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRUVADI_SANITIZE=OFF -DRUVADI_FUZZ=OFF \
            -DRUVADI_BUILD_BENCH=OFF -DBUILD_SHARED_LIBS=ON "${RUVADI_CMAKE_SETTINGS[@]}" \
            -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
            -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
            -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
    fi
    ninja -C "$build" -j "${RUVADI_JOBS:-3}" -l "${RUVADI_TSAN_LOAD:-15}" "$@"
}

# ruvadi_tsan_run FOLDER PROGRAM ARG...: runs a test program under ThreadSanitizer in FOLDER (its tests' source
# folder, where ctest runs it), stopping at the first report.
ruvadi_tsan_run() {
    (cd "$1" && TSAN_OPTIONS="halt_on_error=1:abort_on_error=1" "${@:2}")
}
