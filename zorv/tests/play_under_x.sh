#!/usr/bin/env bash
# Starts the game on an X server as a new player would (no settings file yet),
# and checks what a player sees first: the window's title and client size,
# the controls summary, F11 into borderless fullscreen and back, and that
# closing the window ends the game with exit code 0. Pictures of the window go
# to OUT_DIR.
#   play_under_x.sh ZORV X11_PROBE OUT_DIR
set -u
zorv=$1 probe=$2 out=$3
mkdir -p "$out"
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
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

"$probe" close "$window"
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "closing the window did not end the game"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
echo "ok: window, summary, fullscreen and close as a player sees them"
