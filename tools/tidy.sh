#!/usr/bin/env bash
# Runs clang-tidy with the checks that .clang-tidy chooses over the tree's own sources (not the generated message
# code), on the release build's compile commands. Options: file paths or regular expressions to narrow it
# (for example: tools/tidy.sh src/battle/). SKYVAULT_JOBS sets how many files are checked at once (by default one a
# core). Exits non-zero when a check reports anything. The whole report, written as files are done, stays in
# build/release/clang-tidy.log.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$skyvault_root"
if [ ! -f build/release/compile_commands.json ]; then
    skyvault_build release
fi
if [ $# -eq 0 ]; then
    set -- "$skyvault_root/(src|tests|tools)/"
fi
log=build/release/clang-tidy.log
run-clang-tidy-19 -clang-tidy-binary "$(command -v clang-tidy-19)" -quiet -p build/release \
    -j "${SKYVAULT_JOBS:-$(nproc)}" "$@" >"$log" 2>&1 || true
# A header's finding is listed once, however many sources include it.
findings=$(grep -E '^/.*: (warning|error): |^Error while processing' "$log" | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "clang-tidy: $(echo "$findings" | wc -l) findings (the whole report: $log)" >&2
    exit 1
fi
echo "clang-tidy: clean"
