#!/usr/bin/env bash
# tools/fuzz.sh NAME [SECONDS] [LIBFUZZER FLAG...]: runs the fuzz entry tests/fuzz/NAME_fuzz.cpp of the fuzz preset
# (build it first: skyvault_build fuzz fuzz_NAME_fuzz) for SECONDS (600 by default).
#
# The readers of structured text get inputs up to 256 KB, enough for the nesting that once exhausted the stack, and
# start from seeds that nest that deep; the other entries keep libFuzzer's own length. The corpus grows in
# build/fuzz/corpus/NAME, and an input that finds a fault is kept in build/fuzz/findings/NAME/: copy it to
# tests/fuzz/inputs/NAME/ once it is mended, so that the replay test reads it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: tools/fuzz.sh NAME [SECONDS] [FLAG...]}
seconds=${2:-600}
shift $(($# >= 2 ? 2 : 1))

program="$root/build/fuzz/tests/fuzz_${name}_fuzz"
if [ ! -x "$program" ]; then
    echo "No fuzz entry $program: build the fuzz preset first" >&2
    exit 1
fi
corpus="$root/build/fuzz/corpus/$name"
findings="$root/build/fuzz/findings/$name"
seeds="$root/build/fuzz/seeds/$name"
mkdir -p "$corpus" "$findings" "$seeds"

# A text of COUNT copies of TEXT.
repeat() {
    local count=$1 text=$2 out=""
    local i
    for ((i = 0; i < count; ++i)); do
        out+=$text
    done
    printf '%s' "$out"
}

json_seeds() {
    local depth
    for depth in 16 600 20000; do
        printf '{"a":%s%s}' "$(repeat "$depth" '[')" "$(repeat "$depth" ']')" >"$seeds/json-arrays-$depth"
        printf '{"a":%s1%s}' "$(repeat "$depth" '{"b":')" "$(repeat "$depth" '}')" >"$seeds/json-objects-$depth"
    done
    printf '{"a":1}\0{"b":2}' >"$seeds/json-nul"
}

xml_seeds() {
    local depth
    for depth in 16 600 20000; do
        printf '%s%s' "$(repeat "$depth" '<a x="1">')" "$(repeat "$depth" '</a>')" >"$seeds/xml-$depth"
    done
    printf '<a/>\0<b/>' >"$seeds/xml-nul"
}

max_len=
case "$name" in
dialogue | update)
    json_seeds
    max_len=262144
    ;;
prefab)
    json_seeds
    printf '{"name":"n","children":[%s{"name":"tip"}%s]}' "$(repeat 300 '{"name":"n","children":[')" \
        "$(repeat 300 ']}')" >"$seeds/prefab-children-300"
    max_len=262144
    ;;
model)
    json_seeds
    printf '{"asset":{"version":"2.0"},"nodes":[{"extras":%s%s}]}' "$(repeat 20000 '[')" "$(repeat 20000 ']')" \
        >"$seeds/model-extras-20000"
    max_len=262144
    ;;
tree)
    json_seeds
    xml_seeds
    max_len=262144
    ;;
action | map | text)
    xml_seeds
    max_len=262144
    ;;
esac

# Inputs that once found a fault seed the run too.
sources=("$corpus" "$seeds")
if [ -d "$root/tests/fuzz/inputs/$name" ]; then
    sources+=("$root/tests/fuzz/inputs/$name")
fi
flags=(-max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1)
if [ -n "$max_len" ]; then
    flags+=(-max_len="$max_len")
fi
exec "$program" "${flags[@]}" "$@" "${sources[@]}"
