#!/usr/bin/env bash
# Starts the game on an X server as a new player would (no settings file yet),
# and checks what a player sees: the window's title and client size, the
# controls summary, F11 into borderless fullscreen and back, a walk with the
# keys from the start card through the title, character select and world
# select into an arcade fight, where F9 is refused with one line, then
# with the pointer through the pause menu back to the title; and that
# closing the window ends
# the game with exit code 0. Pictures of the window go to OUT_DIR.
#
# The walk follows the screens by what the window shows, not by the clock:
# each step waits until a part of the window looks like the same part of the
# screen as zorv-vector draws it headless, so slow frames only make it slower.
#   play_under_x.sh ZORV X11_PROBE OUT_DIR ZORV_VECTOR
set -u
zorv=$1 probe=$2 out=$3 vector=$4
mkdir -p "$out"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# The screens the walk passes, drawn at the window's size.
references=$out/references
: >"$out/probe.txt"
"$vector" --size 1280x704 -o "$references" boot title character-select world-select talk fight-call pause \
  >/dev/null 2>&1 || { echo "FAIL: zorv-vector could not draw the reference screens"; exit 1; }
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$out/stderr.txt"; kill "$pid" 2>/dev/null; exit 1; }

# A window manager, as on a player's desktop: fullscreen is its business.
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap 'rm -rf "$config"; kill "$wm" 2>/dev/null' EXIT
  sleep 1
fi

XDG_CONFIG_HOME=$config "$zorv" --style vector >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

window=""
for _ in $(seq 300); do
  window=$(xdotool search --name '^ZORV$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled ZORV"

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x704" ] || fail "client area is $geometry, not 1280x704"

expected_summary="ZORV - Dusko, Kestri and Turbo Mecha Kestri"
[ "$(head -n 1 "$out/stdout.txt")" = "$expected_summary" ] || fail "the controls summary was not printed first"
[ "$(wc -l <"$out/stdout.txt")" -eq 7 ] || fail "the controls summary is not seven lines"

xdotool windowfocus --sync "$window" 2>/dev/null
sleep 4
"$probe" shot "$window" "$out/first-screen.png" || fail "cannot take the window's picture"

# A tap: the game keeps a press until its next step, however short the tap.
press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; }
wait_fullscreen() {
  for _ in $(seq 100); do
    [ "$("$probe" fullscreen "$window")" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
press F11
wait_fullscreen 1 || fail "F11 did not make the window fill the screen"
press F11
wait_fullscreen 0 || fail "a second F11 did not bring the window back"

# Rectangles (x y w h in the window) that tell the screens apart: steady
# parts such as headings, a button row, the dialogue box's edge.
declare -A part=(
  [boot]="540 648 200 35"
  [title]="360 522 150 30"
  [character-select]="340 50 600 60"
  [world-select]="420 50 440 60"
  [talk]="14 545 50 130"
  [fight-call]="480 275 320 90"
  [pause]="540 160 200 70"
)
reference_of() { echo "$references/$1.png"; }
# wait_for SCREEN [--differs] [PICTURE]: until the window shows that screen's
# part (or no longer does); five minutes at most, as slow frames stretch
# the game's own timers (a countdown, a fade) in real time.
wait_for() {
  local screen=$1
  shift
  # shellcheck disable=SC2086
  "$probe" look "$window" "$(reference_of "$screen")" ${part[$screen]} 300 "$@" 2>>"$out/probe.txt" ||
    fail "waited in vain for the window to $([ "${1:-}" = --differs ] && echo 'leave' || echo 'show') $screen"
}

# hold KEY SCREEN [--differs] [SECONDS] [TRIES]: holds KEY down until the
# window shows SCREEN's part (or, with --differs, no longer does), then lets
# go. The game reads held keys once per frame, so a short tap can fall
# between two slow frames; a held key is always seen, and counts as one
# press however long it is held (menus repeat only the arrows, which are
# never held here). A press during
# a fade is ignored by the game, so a key that changed nothing for a while
# is let go and pressed again; the fade a press starts ignores the rest.
hold() {
  local key=$1 screen=$2 differs="" seconds=60 tries=4
  if [ "${3:-}" = --differs ]; then differs=--differs; shift; fi
  seconds=${3:-$seconds} tries=${4:-$tries}
  for _ in $(seq "$tries"); do
    xdotool keydown "$key"
    # shellcheck disable=SC2086
    if "$probe" look "$window" "$(reference_of "$screen")" ${part[$screen]} "$seconds" $differs \
         2>>"$out/probe.txt"; then
      xdotool keyup "$key"
      return 0
    fi
    xdotool keyup "$key"
    sleep 0.3
  done
  return 1
}
advance() { hold "$1" "$2" --differs || fail "$1 did not move the game on from $2"; }

wait_for boot
advance Return boot
hold Return title || fail "Return did not skip the studio card to the title"
wait_for title "$out/title.png"
advance Return title
wait_for character-select "$out/character-select.png"
advance Return character-select
wait_for world-select "$out/world-select.png"
advance Return world-select
wait_for talk "$out/talk.png"
# Each confirm moves the talk on a line; it ends in the fight's countdown.
hold Return talk --differs 10 12 || fail "Return did not get through the talk"
# The countdown runs on game time, which slow frames stretch.
wait_for fight-call
wait_for fight-call --differs "$out/fight.png"
refused="The graphics can only be swapped in a menu, not during a match."
press F9
for _ in $(seq 150); do
  grep -qxF "$refused" "$out/stderr.txt" && break
  sleep 0.2
done
sleep 1
[ "$(grep -cxF "$refused" "$out/stderr.txt")" -eq 1 ] || fail "F9 in the fight did not print the refusal once"
hold Escape pause || fail "Escape did not pause the fight"
wait_for pause "$out/pause.png"
# The pointer: over Quit to title, a click. A click is kept until the next
# frame, whatever the frame rate, where a held arrow would repeat on a fast
# one.
xdotool mousemove --window "$window" 640 480
sleep 0.5
xdotool click 1
wait_for title "$out/back-at-title.png"

"$probe" close "$window"
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "closing the window did not end the game"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
echo "ok: window, summary, fullscreen, the walk into a fight and back, and close as a player sees them"
