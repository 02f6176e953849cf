#!/usr/bin/env bash
# The layer rules the compiler cannot see by itself.
#
# The build gives each library only the include trees of the layers it links
# (see CMakeLists.txt), so `#include "flow/title.h"` in ui/ already fails to
# compile. System headers are on every include path, though, so this adds:
#   - no header of the game, the runtime or the platform interfaces reaches
#     SDL, SQLite or yaml-cpp, directly or through other headers (the scene
#     loader's two headers are the only ones that may show yaml-cpp);
#   - no game or runtime source includes SDL or SQLite at all;
#   - no source reaches another folder by a relative path ("../");
#   - only the SDL backend is compiled with SDL's headers on its include path.
#
# Usage: tools/check-layers.sh BUILD_DIR [C++ COMPILER]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-layers.sh BUILD_DIR [CXX]}
cxx=${2:-c++}
trees=("$build"/include/*)
if [ ! -d "${trees[0]}" ]; then
  echo "check-layers: no include trees under $build/include (configure the build first)" >&2
  exit 2
fi
includes=()
for t in "${trees[@]}"; do includes+=("-I$t"); done
# Headers made from content while configuring (the flat's data) are seen by every layer.
[ -d "$build/generated" ] && includes+=("-I$build/generated")

game_dirs=(core flow room inventory puzzles ui services game)
loader_headers=(engine/scene_file.h engine/field_readers.h)
failed=0
fail() {
  echo "layers: $*" >&2
  failed=1
}

# Relative includes step around the include trees.
while IFS= read -r hit; do
  fail "$hit: include by a relative path (write the folder name: #include \"engine/world.h\")"
done < <(grep -rnE '^\s*#\s*include\s*["<]\.\.?/' "${game_dirs[@]}" engine platform app --include='*.h' --include='*.cpp')

# SDL and SQLite stay in their backends.
while IFS= read -r hit; do
  fail "$hit: SDL or SQLite outside platform/sdl/ and platform/sqlite_store.cpp"
done < <(grep -rnE '^\s*#\s*include\s*<(SDL|SDL2/|sqlite3)' "${game_dirs[@]}" engine platform/*.h platform/*.cpp platform/headless \
           --include='*.h' --include='*.cpp' | grep -v '^platform/sqlite_store.cpp:.*sqlite3')

# What every header pulls in, system headers included.
headers=()
for d in "${game_dirs[@]}" engine; do
  while IFS= read -r h; do headers+=("$h"); done < <(find "$d" -name '*.h' | sort)
done
for h in platform/*.h; do headers+=("$h"); done
for h in "${headers[@]}"; do
  allowed_yaml=0
  for l in "${loader_headers[@]}"; do [ "$h" = "$l" ] && allowed_yaml=1; done
  deps=$("$cxx" -std=c++20 -M "${includes[@]}" -x c++ "$h" 2>&1) || {
    fail "$h: does not compile on its own with the include trees:"$'\n'"$(echo "$deps" | head -5)"
    continue
  }
  deps=$(echo "$deps" | tr ' \\' '\n\n')
  if echo "$deps" | grep -qE '/SDL2?/|/SDL[_a-z]*\.h$'; then fail "$h: reaches SDL"; fi
  if echo "$deps" | grep -qE '/sqlite3\.h$'; then fail "$h: reaches SQLite"; fi
  if [ $allowed_yaml = 0 ] && echo "$deps" | grep -q '/yaml-cpp/'; then
    fail "$h: reaches yaml-cpp (only the scene loader's headers may)"
  fi
done

# SDL's headers are on no include path but the SDL backend's (and the web
# front end's): with the flags the build gives each folder's sources, an
# include of <SDL.h> does not compile; with the backend's own flags it does
# (so the probe itself works).
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  fail "$commands is missing (the build exports its compile commands)"
else
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  printf '#include <SDL.h>\nint main() { return SDL_Init(0); }\n' > "$probe/sdl_probe.cpp"
  # One line a folder: the folder, then the include and define flags of its first source.
  python3 - "$commands" "$PWD" > "$probe/flags" <<'PY'
import json, os, shlex, sys
seen = {}
for c in json.load(open(sys.argv[1])):
    rel = os.path.relpath(c["file"], sys.argv[2])
    parts = rel.split("/")
    if rel.startswith("..") or parts[0] in ("build", "tests", "bench", "fuzz", "third_party") or len(parts) < 2:
        continue
    folder = "/".join(parts[:2]) if parts[0] == "platform" and len(parts) > 2 else parts[0]
    if folder in seen or folder in ("app/web", "platform/web"):
        continue
    args = shlex.split(c["command"]) if "command" in c else c["arguments"]
    keep, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-I", "-isystem", "-D", "-include"):
            keep += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(("-I", "-D", "-std=")):
            keep.append(a)
        i += 1
    seen[folder] = keep
for folder, keep in sorted(seen.items()):
    print(folder + "\t" + " ".join(shlex.quote(k) for k in keep))
PY
  probed=0
  while IFS=$'\t' read -r folder flags; do
    eval "set -- $flags"
    if "$cxx" -fsyntax-only "$@" "$probe/sdl_probe.cpp" 2>/dev/null; then
      [ "$folder" = platform/sdl ] || fail "$folder: its sources are compiled with SDL's headers on the include path"
    else
      [ "$folder" != platform/sdl ] || fail "platform/sdl: the probe does not compile even with the SDL backend's flags"
    fi
    probed=$((probed + 1))
  done < "$probe/flags"
  grep -q $'^platform/sdl\t' "$probe/flags" || fail "no compile command of platform/sdl to check the probe with"
  [ $probed -ge 10 ] || fail "only $probed folders found in $commands"
fi

if [ $failed = 0 ]; then echo "layers: ${#headers[@]} headers and $probed folders' include paths checked, every layer rule holds"; fi
exit $failed
