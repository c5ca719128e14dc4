#!/usr/bin/env bash
# Checks formatting and the layering of the tree: a header includes only its own row of src/ or lower ones,
# the engine includes nothing of the game, the core reaches above itself only from the sources listed below, heavy
# library headers stay out of headers, and only engine/base/ includes the JSON library. It also keeps every manager
# of the game in the registry of singletons, and the game's stop the one reset that tests make.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

# The core's own calls upward (a transition closes the screens and stops the sounds, the settings read the
# packaged files). Whatever else the core must reach above it, the application installs.
core_reaches_up="
src/core/global/input_manager.cpp
src/core/language/language_manager.cpp
src/core/preferences/data_manager.cpp
src/core/settings/setting_manager.cpp
src/core/state/state_transform.cpp
src/core/utility/scene_utility.cpp
"

row_of() {
    case "$1" in
        app) echo 0 ;;
        screens | debug) echo 1 ;;
        battle | actor | behaviour_tree | emitter | map | timeline | dialogue) echo 2 ;;
        ui | presentation | net) echo 3 ;;
        assets | data) echo 4 ;;
        core | protocol) echo 5 ;;
        engine) echo 6 ;;
        *) echo "" ;;
    esac
}

while IFS= read -r file; do
    folder=${file#src/}
    folder=${folder%%/*}
    own=$(row_of "$folder")
    if [ -z "$own" ]; then
        echo "$file: src/$folder is not a known layer"
        status=1
        continue
    fi
    while IFS= read -r line; do
        included=${line#*\"}
        included=${included%%\"*}
        target=${included%%/*}
        [ "$target" = "$included" ] && continue
        theirs=$(row_of "$target")
        [ -z "$theirs" ] && continue
        if [ "$folder" = engine ] && [ "$target" != engine ]; then
            echo "$file: the engine includes the game's $included"
            status=1
        elif [[ "$file" == *.h ]] && [ "$theirs" -lt "$own" ]; then
            echo "$file: a header of $folder includes $included, a higher layer"
            status=1
        elif [ "$folder" = core ] && [ "$theirs" -lt "$own" ] && ! grep -qxF "$file" <<<"$core_reaches_up"; then
            echo "$file: the core includes $included, a higher layer; let the application install what it needs"
            status=1
        fi
    done < <(grep -E '^#include "' "$file")
    if [[ "$file" == *.h ]] && grep -nE '^#include <(asio|btBullet|bullet/|AL/|GLES|EGL/|lua|lauxlib|nlohmann/json\.hpp)' "$file"; then
        echo "$file: a heavy library header belongs in the source files of the folder that wraps it"
        status=1
    fi
    if [[ "$file" != src/engine/base/* ]] && grep -nE '^#include <nlohmann/' "$file"; then
        echo "$file: JSON is read and written through engine/base/json.h, where its bounds are kept"
        status=1
    fi
done < <(git ls-files --cached --others --exclude-standard 'src/*.h' 'src/*.cpp')

# The game's managers, pools and tables belong to the registry of singletons (core/global/singleton.h), which tears
# them down in order: none is a function-local static or a static member of its own.
while IFS= read -r found; do
    echo "$found: a manager outside the registry; derive from Singleton<T> or hold it in one"
    status=1
done < <(git ls-files --cached --others --exclude-standard 'src/*.h' 'src/*.cpp' | grep -v '^src/engine/' |
    xargs awk '
        FNR == 1 { before = ""; last = "" }
        {
            if ($0 ~ /^[ \t]+static (thread_local )?[A-Za-z_:]*(Manager|Mgr|Pool|Table)(<[^;]*>)? +[A-Za-z_][A-Za-z0-9_]*( *[({][^;]*)?;/ &&
                $0 !~ /static (inline|constexpr)/) {
                print FILENAME ":" FNR
            } else if (before ~ /Instance\(\)$/ && last ~ /^[ \t]*\{$/ && $0 ~ /^[ \t]+static /) {
                print FILENAME ":" FNR
            }
            before = last
            last = $0
        }')

# Between tests the game stops (Skyvault::StopGame), which is its whole teardown; no test repeats a part of it.
# The registry's own test and the folders fixture, which undoes its own connection, are the exceptions.
stop_parts='Singletons::DestroyAll|Global::Reset\(\)|JTime::Reset\(\)|FadeScreen::Install\(nullptr\)|MainManager::Reset\(\)|AppInfo::Reset\(\)'
stop_parts+='|DisconnectGameData|DisconnectTreeSounds|EventManager::Instance\(\)\.CleanData|ForgetAllTables|ResetAssets\(\)'
while IFS= read -r found; do
    echo "$found: a part of the game's stop; call Skyvault::StopGame instead"
    status=1
done < <(git grep --untracked -nE "$stop_parts" -- 'tests/*.h' 'tests/*.cpp' ':!tests/engine/' \
    ':!tests/core/global/singleton_test.cpp' ':!tests/support/game_folders.h' | cut -d: -f1,2)

formatter=$(command -v clang-format-19 || true)
if [ -n "$formatter" ]; then
    files=$(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')
    if [ -n "$files" ] && ! $formatter --dry-run --Werror $files; then
        echo "Formatting differs: run tools/format.sh"
        status=1
    fi
else
    echo "clang-format-19 is missing" >&2
    status=1
fi
exit $status
