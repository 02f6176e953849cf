#!/usr/bin/env bash
# Plays the real game in a virtual X display: starts it with a fresh store,
# clicks through the consent screen and the title into the room with xdotool,
# and checks each screenshot: not blank, different from the one before, and
# showing its scene's picture (the consent screen's and the title's
# backgrounds, the room's first view) more than the previous scene's. Then
# the title once more in Japanese, Korean and Traditional Chinese: the
# localised labels must be drawn, and differ between the languages.
#
#   desktop_smoke.sh GAME_BINARY CONTENT_DIR
#
# Skips (exit 0) only when no virtual display can be started. The screenshots
# stay in $VESK_SMOKE_OUT (default: a new temporary folder, printed at the end).
set -u

BIN=${1:?usage: desktop_smoke.sh GAME_BINARY CONTENT_DIR}
CONTENT=${2:?usage: desktop_smoke.sh GAME_BINARY CONTENT_DIR}
OUT=${VESK_SMOKE_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/vesk_smoke.XXXXXX")}
mkdir -p "$OUT"

# Where to click, in canvas units (1080 x 1920, origin top left).
SELECT_XY=${VESK_SMOKE_SELECT:-"540 1370"}     # consent screen: the select button (Japan is preselected)
NEW_GAME_XY=${VESK_SMOKE_NEW_GAME:-"540 1230"} # title: new game
NEW_GAME_LABEL_AREA="200 1160 680 140" # title: the new-game button, whose label is localised
WINDOW_CLOSE_XY=${VESK_SMOKE_WINDOW_CLOSE:-"540 1490"} # room: Close of the story and how-to-play windows
# The picture each screen is drawn over, and the share of the canvas (in
# percent) that must still show it under the screen's buttons and windows.
CONSENT_PICTURE="$CONTENT/art/screens/gdpr.png"
TITLE_PICTURE="$CONTENT/art/screens/title.png"
ROOM_PICTURE="$CONTENT/art/views/stage001.png"
ROOM_VIEW_AREA="0 150 1080 1350" # where the room's views are drawn on the canvas
RESEMBLANCE=${VESK_SMOKE_RESEMBLANCE:-35}
# How long (in seconds) to wait for the display, the window and each screen.
# Generous: a cold, loaded machine with two cores draws a frame now and then.
WAIT=${VESK_SMOKE_WAIT:-90}

fail() { echo "desktop smoke: FAIL: $*" >&2; exit 1; }
note() { echo "desktop smoke: $*"; }

[ -x "$BIN" ] || fail "no game binary at $BIN"
[ -d "$CONTENT" ] || fail "no content folder at $CONTENT"
for tool in xdotool import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

GAME_PID=""
XVFB_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT

# ---- a virtual display on a free number ------------------------------------
if ! command -v Xvfb >/dev/null; then
  note "SKIP: Xvfb is not installed"
  exit 0
fi
DISPLAY_FILE="$OUT/display"
: >"$DISPLAY_FILE"
Xvfb -displayfd 3 -screen 0 720x1080x24 -nolisten tcp 3>"$DISPLAY_FILE" 2>"$OUT/xvfb.log" &
XVFB_PID=$!
for _ in $(seq $((WAIT * 10))); do
  [ -s "$DISPLAY_FILE" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$DISPLAY_FILE" ]; then
  note "SKIP: Xvfb did not start ($(tail -n 1 "$OUT/xvfb.log" 2>/dev/null))"
  XVFB_PID=""
  exit 0
fi
export DISPLAY=":$(head -n 1 "$DISPLAY_FILE")"
note "virtual display $DISPLAY"

# ---- the game, with its own empty folders ----------------------------------
HOME_DIR="$OUT/home"
rm -rf "$HOME_DIR" # a fresh store: the consent screen comes first
mkdir -p "$HOME_DIR"

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early (see $OUT/game.err: $(tail -n 3 "$OUT/game.err"))"; }

# Starts the game with the system language LOCALE (the store stays from run to run).
start_game() {
  local locale=$1
  HOME="$HOME_DIR" XDG_DATA_HOME="$HOME_DIR/data" XDG_CACHE_HOME="$HOME_DIR/cache" XDG_CONFIG_HOME="$HOME_DIR/config" \
    LANG="$locale" LANGUAGE= LC_ALL= SDL_AUDIODRIVER=dummy \
    "$BIN" --content "$CONTENT" >>"$OUT/game.out" 2>>"$OUT/game.err" &
  GAME_PID=$!
  WID=""
  local deadline=$((SECONDS + WAIT))
  while [ "$SECONDS" -lt "$deadline" ]; do
    alive
    WID=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^vesk$' 2>/dev/null | head -n 1)
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || fail "no window titled vesk appeared in ${WAIT}s (game output: $(tail -n 3 "$OUT/game.out" | tr '\n' ' ')errors: $(tail -n 3 "$OUT/game.err" | tr '\n' ' '))"
}

stop_game() {
  kill "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}

geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# Canvas point -> window point, through the letterbox fit.
click_canvas() {
  geometry
  local cx=$1 cy=$2
  local p
  p=$(awk -v w="$WIN_W" -v h="$WIN_H" -v cx="$cx" -v cy="$cy" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920;
        printf "%d %d", (w - 1080 * s) / 2 + cx * s, (h - 1920 * s) / 2 + cy * s }')
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $p
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  note "clicked canvas $cx,$cy (window $p)"
}

# A screenshot of the whole display, and the window cut out of it.
grab() {
  local name=$1
  alive
  geometry
  import -window root "$OUT/$name-root.png" || fail "import could not take a screenshot"
  convert "$OUT/$name-root.png" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$OUT/$name.png"
}

# Colour count and grey spread of a screenshot, "COLOURS SPREAD".
measure() {
  convert "$OUT/$1.png" -format '%k ' info:
  convert "$OUT/$1.png" -colorspace Gray -format '%[fx:int(1000*standard_deviation)]\n' info:
}

# Waits (up to $WAIT seconds) for the screen to hold still with a picture on
# it, and for the test READY (a command, run with NAME's screenshot in place)
# to hold, then keeps it as NAME. A fade passes through black, and a loaded
# machine can stall a frame for a second or more, so a screen that held still
# once is only taken when it also shows what the step waits for; a step that
# never gets there fails with what the screen showed last. Still means
# unchanged for two seconds running.
shoot() {
  local name=$1 ready=${2:-true} colours=0 spread=0 moved=100 still=0 why="nothing grabbed"
  local deadline=$((SECONDS + WAIT))
  grab "$name"
  while :; do
    sleep 1
    grab "$name-next"
    moved=$(changed "$name" "$name-next")
    mv "$OUT/$name-next.png" "$OUT/$name.png"
    mv "$OUT/$name-next-root.png" "$OUT/$name-root.png"
    read -r colours spread < <(measure "$name")
    if [ "$moved" -ge 1 ]; then
      still=0
      why="still moving ($moved% changed in the last second)"
    elif [ "$((still += 1))" -lt 2 ]; then
      # A stalled frame in the middle of a fade looks still for a second; a
      # click then would land while the fade's cover takes no taps.
      why="still for only a second"
    elif [ "$colours" -lt 8 ] || [ "$spread" -lt 10 ]; then
      why="blank ($colours colours, spread $spread)"
    elif ! why=$($ready "$name"); then
      :
    else
      break
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "$name: after ${WAIT}s the screen is $why: $OUT/$name.png"
  done
  note "$name: $colours colours, spread $spread"
}

# Share of the window's pixels that differ between two screenshots, in percent.
changed() {
  local n
  n=$(compare -metric AE -fuzz 8% "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 | awk '{print int($1)}')
  awk -v n="$n" -v w="$WIN_W" -v h="$WIN_H" 'BEGIN { printf "%d", 100 * n / (w * h) }'
}

expect_change() {
  local pct
  pct=$(changed "$1" "$2")
  note "$1 -> $2: $pct% of the pixels changed"
  [ "$pct" -ge 10 ] || fail "the scene did not change from $1 to $2 (only $pct% differs)"
}

# Share (in percent) of an area of the canvas in a screenshot (default: all
# of it; else "X Y W H" in canvas units) that shows PICTURE.
resemblance() {
  local shot=$1 picture=$2 area=${3:-"0 0 1080 1920"}
  [ -f "$picture" ] || fail "no picture $picture to compare $shot with"
  local rect
  # shellcheck disable=SC2086
  rect=$(awk -v w="$WIN_W" -v h="$WIN_H" -v ax="$(echo $area | cut -d' ' -f1)" -v ay="$(echo $area | cut -d' ' -f2)" \
             -v aw="$(echo $area | cut -d' ' -f3)" -v ah="$(echo $area | cut -d' ' -f4)" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920;
        printf "%dx%d+%d+%d", aw * s, ah * s, (w - 1080 * s) / 2 + ax * s, (h - 1920 * s) / 2 + ay * s }')
  local cw=${rect%%x*}
  local rest=${rect#*x}
  local ch=${rest%%+*}
  convert "$OUT/$shot.png" -crop "$rect" +repage "$OUT/$shot-canvas.png"
  convert "$picture" -background black -flatten -resize "${cw}x${ch}!" "$OUT/$shot-expected.png"
  local n
  n=$(compare -metric AE -fuzz 10% "$OUT/$shot-canvas.png" "$OUT/$shot-expected.png" null: 2>&1 | awk '{print int($1)}')
  awk -v n="$n" -v w="$cw" -v h="$ch" 'BEGIN { printf "%d", 100 - 100 * n / (w * h) }'
}
# The screenshot shows its own picture (in AREA, default the whole canvas),
# and shows it more than the picture of the screen before.
expect_picture() {
  local shot=$1 picture=$2 before=${3:-} area=${4:-}
  local own other
  own=$(resemblance "$shot" "$picture" ${area:+"$area"})
  note "$shot shows $(basename "$picture") on $own% of the area"
  [ "$own" -ge "$RESEMBLANCE" ] || fail "$shot does not show $picture (only $own% alike): $OUT/$shot.png"
  if [ -n "$before" ]; then
    other=$(resemblance "$shot" "$before" ${area:+"$area"})
    [ "$own" -gt "$other" ] || fail "$shot looks as much like $before ($other%) as like $picture ($own%)"
  fi
}

# Share of an area ("X Y W H" in canvas units) that differs between two screenshots, in percent.
area_changed() {
  local a=$1 b=$2 area=$3 rect
  # shellcheck disable=SC2086
  set -- $area
  rect=$(awk -v w="$WIN_W" -v h="$WIN_H" -v ax="$1" -v ay="$2" -v aw="$3" -v ah="$4" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920;
        printf "%dx%d+%d+%d", aw * s, ah * s, (w - 1080 * s) / 2 + ax * s, (h - 1920 * s) / 2 + ay * s }')
  convert "$OUT/$a.png" -crop "$rect" +repage "$OUT/$a-area.png"
  convert "$OUT/$b.png" -crop "$rect" +repage "$OUT/$b-area.png"
  local n
  n=$(compare -metric AE -fuzz 8% "$OUT/$a-area.png" "$OUT/$b-area.png" null: 2>&1 | awk '{print int($1)}')
  local cw=${rect%%x*}
  local rest=${rect#*x}
  local ch=${rest%%+*}
  awk -v n="$n" -v w="$cw" -v h="$ch" 'BEGIN { printf "%d", 100 * n / (w * h) }'
}

# What the next shot waits for, besides a still, non-blank screen: that it
# differs from the shot BEFORE, shows PICTURE (in AREA) more than OTHER, and
# that its new-game label differs from the English title's. Each part may be
# empty. The checks after each shot then say the same things out loud.
want() { WANT_BEFORE=$1 WANT_PICTURE=$2 WANT_OTHER=$3 WANT_AREA=$4 WANT_LABEL=${5:-}; }
wanted() {
  local shot=$1 pct own other
  if [ -n "$WANT_BEFORE" ]; then
    pct=$(changed "$WANT_BEFORE" "$shot")
    [ "$pct" -ge 10 ] || { echo "still like $WANT_BEFORE (only $pct% differs)"; return 1; }
  fi
  if [ -n "$WANT_PICTURE" ]; then
    own=$(resemblance "$shot" "$WANT_PICTURE" ${WANT_AREA:+"$WANT_AREA"})
    [ "$own" -ge "$RESEMBLANCE" ] || { echo "not showing $(basename "$WANT_PICTURE") (only $own% alike)"; return 1; }
    if [ -n "$WANT_OTHER" ]; then
      other=$(resemblance "$shot" "$WANT_OTHER" ${WANT_AREA:+"$WANT_AREA"})
      [ "$own" -gt "$other" ] || { echo "as much like $(basename "$WANT_OTHER") ($other%) as like $(basename "$WANT_PICTURE") ($own%)"; return 1; }
    fi
  fi
  if [ -n "$WANT_LABEL" ]; then
    pct=$(area_changed "$WANT_LABEL" "$shot" "$NEW_GAME_LABEL_AREA")
    [ "$pct" -ge 3 ] || { echo "showing the new-game label of $WANT_LABEL (only $pct% of it differs)"; return 1; }
  fi
  return 0
}

# ---- launch -> consent screen -> title -> room ------------------------------
start_game en_US.UTF-8
geometry
note "window $WID at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"
[ "$WIN_H" -gt "$WIN_W" ] || fail "the window is not portrait (${WIN_W}x$WIN_H)"
# The launch screen routes to the consent screen after 2 s.
want "" "$CONSENT_PICTURE" "" ""
shoot 1-consent wanted
expect_picture 1-consent "$CONSENT_PICTURE"

# shellcheck disable=SC2086
click_canvas $SELECT_XY
# The fade to the title takes 3 s.
want 1-consent "$TITLE_PICTURE" "$CONSENT_PICTURE" ""
shoot 2-title wanted
expect_change 1-consent 2-title
expect_picture 2-title "$TITLE_PICTURE" "$CONSENT_PICTURE"

# shellcheck disable=SC2086
click_canvas $NEW_GAME_XY
# The fade to the room takes 2 s; a first play opens on the story window.
want 2-title "" "" ""
shoot 3-story wanted
expect_change 2-title 3-story

# Close the story, then the how-to-play window that follows it.
# shellcheck disable=SC2086
click_canvas $WINDOW_CLOSE_XY
want 3-story "" "" ""
shoot 3-howto wanted # the story has slid away and the how-to-play window holds still
expect_change 3-story 3-howto
# shellcheck disable=SC2086
click_canvas $WINDOW_CLOSE_XY
want 3-howto "$ROOM_PICTURE" "$TITLE_PICTURE" "$ROOM_VIEW_AREA"
shoot 4-room wanted
expect_change 3-story 4-room
expect_picture 4-room "$ROOM_PICTURE" "$TITLE_PICTURE" "$ROOM_VIEW_AREA"

alive
stop_game

# ---- the title in Japanese, Korean and Traditional Chinese --------------------
# The consent is answered now, so the game opens on the title. Its new-game
# label changes with the language, each in its own type.
for run in "ja_JP.UTF-8 5-title-ja" "ko_KR.UTF-8 6-title-ko" "zh_TW.UTF-8 7-title-zh-hant"; do
  set -- $run
  start_game "$1"
  want "" "$TITLE_PICTURE" "" "" 2-title
  shoot "$2" wanted
  expect_picture "$2" "$TITLE_PICTURE"
  pct=$(area_changed 2-title "$2" "$NEW_GAME_LABEL_AREA")
  note "$2: the new-game label differs from the English one on $pct% of it"
  [ "$pct" -ge 3 ] || fail "$2 shows the English new-game label"
  stop_game
done
pct=$(area_changed 5-title-ja 7-title-zh-hant "$NEW_GAME_LABEL_AREA")
[ "$pct" -ge 3 ] || fail "the Japanese and Traditional Chinese new-game labels look alike"

note "PASS; screenshots in $OUT"
exit 0
