#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program from
# another working folder, with no hint where its content is: it must find its
# content beside itself (PREFIX/share/vesk/content), check it, and play a
# short script on it.
#
#   installed_runs_anywhere.sh BUILD_DIR
set -u
BUILD=${1:?usage: installed_runs_anywhere.sh BUILD_DIR}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vesk_install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix with space"

if ! cmake --install "$BUILD" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  echo "FAIL: cmake --install did not work"; cat "$tmp/install.log"; exit 1
fi
[ -x "$prefix/bin/vesk" ] || { echo "FAIL: no $prefix/bin/vesk"; exit 1; }
[ -f "$prefix/share/vesk/content/scenes/build.yaml" ] || { echo "FAIL: no content in $prefix/share/vesk"; exit 1; }

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere" || exit 1
run() { env -u VESK_DATA_DIR SDL_AUDIODRIVER=dummy HOME="$tmp/home" "$prefix/bin/vesk" "$@"; }

if ! run --check-content 2>"$tmp/check.log"; then
  echo "FAIL: the installed program's content check failed"; cat "$tmp/check.log"; exit 1
fi
if ! grep -qF "content: $prefix/bin/../share/vesk/content" "$tmp/check.log"; then
  echo "FAIL: the installed program did not check its own content"; head -5 "$tmp/check.log"; exit 1
fi

printf 'start\nframes 30\nscreenshot %s\n' "$tmp/shot.png" >"$tmp/play.vsk"
if ! run --headless --script "$tmp/play.vsk" >"$tmp/trace" 2>"$tmp/play.log"; then
  echo "FAIL: the installed program could not play a script"; cat "$tmp/play.log"; tail -3 "$tmp/trace"; exit 1
fi
[ -s "$tmp/shot.png" ] || { echo "FAIL: no screenshot from the installed program"; exit 1; }

# Without its content beside it, it says where it looked.
mv "$prefix/share/vesk" "$prefix/share/vesk-moved"
if run --check-content 2>"$tmp/missing.log"; then
  echo "FAIL: the program ran with no content"; exit 1
fi
grep -q "content was not found" "$tmp/missing.log" || { echo "FAIL: no message without content"; cat "$tmp/missing.log"; exit 1; }
echo "ok: installed into $prefix, checked and played from $tmp/elsewhere"
