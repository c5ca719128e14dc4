# Sourced by ./run, ./test and .ci/run: installs what packages.txt lists and the machine lacks, then builds.
# shellcheck shell=bash

skyvault_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

skyvault_install_packages() {
    if [ ! -r /etc/debian_version ] || ! command -v dpkg-query >/dev/null; then
        echo "Skyvault is built on Debian 12. On this system, install the equivalents of:" >&2
        grep -v '^#' "$skyvault_root/packages.txt" >&2
        if ! command -v clang++-19 >/dev/null || ! command -v cmake >/dev/null; then
            exit 1
        fi
        return 0
    fi
    local missing=()
    local package
    while read -r package; do
        [ -z "$package" ] && continue
        case "$package" in \#*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done <"$skyvault_root/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# skyvault_test_scratch: points the temporary folder, the data home and the test temporary folder of what runs next at
# one fresh folder of this run, removed when the shell exits. Tests then never reach the user's own game data
# (~/.local/share/skyvault), leave nothing in /tmp and do not collide with another user's run on the same machine.
# The path stays short: the keyring daemon's socket lives several folders below it.
skyvault_test_scratch() {
    local scratch
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/sv.XXXXXX")
    # shellcheck disable=SC2064 # the folder is fixed now, not when the trap runs
    trap "rm -rf '$scratch'" EXIT
    mkdir -p "$scratch/data"
    export TMPDIR="$scratch" TEST_TMPDIR="$scratch" XDG_DATA_HOME="$scratch/data"
}

# skyvault_build PRESET [TARGET...]: configures once, then builds the targets (all by default).
skyvault_build() {
    local preset=$1
    shift
    export CCACHE_BASEDIR="$skyvault_root"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    # Objects with debug information would otherwise be cached per folder, so a second checkout of the same
    # sources compiled everything again.
    export CCACHE_NOHASHDIR=1
    local jobs=${SKYVAULT_JOBS:-$(nproc)}
    cd "$skyvault_root"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" -j "$jobs" --target "$@"
    else
        cmake --build --preset "$preset" -j "$jobs"
    fi
}
