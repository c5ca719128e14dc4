#!/usr/bin/env bash
# Runs clang-tidy with the checks that .clang-tidy chooses over the tree's own sources (not the generated message
# code), on the release build's compile commands. Options: file paths or regular expressions to narrow it
# (for example: tools/tidy.sh src/battle/), or `--changed [COMMIT]` for the sources that differ from COMMIT (by
# default the last commit's first parent) and those beside a changed header. SKYVAULT_JOBS sets how many files are
# checked at once (by default one a core). Exits non-zero when a check reports anything. The whole report, written
# as files are done, stays in build/release/clang-tidy.log.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$skyvault_root"
if [ ! -f build/release/build.ninja ]; then
    cmake --preset release >/dev/null
fi
# clang-tidy compiles each source, so the message classes, the other generated sources and the precompiled headers
# must exist; nothing else is built unless they need it.
mapfile -t needed < <(ninja -C build/release -t targets rule CUSTOM_COMMAND | grep '/src/generated/' || true
    ninja -C build/release -t targets all | grep -o '^[^:]*cmake_pch\.hxx\.pch' || true)
if [ ${#needed[@]} -gt 0 ]; then
    ninja -C build/release "${needed[@]}" >/dev/null
fi
if [ "${1:-}" = "--changed" ]; then
    base=${2:-HEAD^1}
    if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
        echo "clang-tidy: no commit $base to compare with; tools/tidy.sh checks the whole tree" >&2
        exit 0
    fi
    changed=()
    while IFS= read -r file; do
        if [ -f "$file" ]; then
            changed+=("$skyvault_root/$file")
        fi
    done < <(git diff --name-only --diff-filter=d "$base" -- 'src/*' 'tests/*' 'bench/*' 'tools/*' |
        grep -E '\.(cpp|h)$' | sed 's/\.h$/.cpp/' | sort -u)
    if [ ${#changed[@]} -eq 0 ]; then
        echo "clang-tidy: no source changed since $base"
        exit 0
    fi
    echo "clang-tidy: ${#changed[@]} sources changed since $base"
    set -- "${changed[@]}"
elif [ $# -eq 0 ]; then
    set -- "$skyvault_root/(src|tests|bench|tools)/"
fi
jobs=${SKYVAULT_JOBS:-$(nproc)}
log=build/release/clang-tidy.log
run-clang-tidy-19 -clang-tidy-binary "$(command -v clang-tidy-19)" -quiet -p build/release \
    -j "$jobs" "$@" >"$log" 2>&1 || true
# Only the fuzz preset builds the fuzz entries, so the release build lists none of them: clang-tidy takes their
# compile command from their neighbours in the same folder.
patterns=()
for pattern in "$@"; do
    patterns+=(-e "$pattern")
done
printf '%s\n' "$skyvault_root"/tests/fuzz/*_fuzz.cpp | { grep -E "${patterns[@]}" || true; } |
    xargs -r -P "$jobs" -n 1 clang-tidy-19 -quiet -p build/release >>"$log" 2>&1 || true
# A header's finding is listed once, however many sources include it.
findings=$(grep -E '^/.*: (warning|error): |^Error while processing' "$log" | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "clang-tidy: $(echo "$findings" | wc -l) findings (the whole report: $log)" >&2
    exit 1
fi
echo "clang-tidy: clean"
