#!/usr/bin/env bash
# Muxes a captured trailer into a video: the frames frame-NNNNN.png and the
# soundtrack soundtrack.f32 (stereo 32-bit floats at 44.1 kHz) that
# `zorv-pixel --trailer` writes, at 60 frames a second, into an H.264 and AAC
# MP4.
#   tools/make-trailer.sh [FRAMES_DIR] [OUT.mp4]
# FRAMES_DIR defaults to target/trailer-pixel/frames, OUT to trailer.mp4 beside
# it. Needs ffmpeg (Debian: apt-get install ffmpeg).
set -euo pipefail
frames=${1:-target/trailer-pixel/frames}
out=${2:-$(dirname "$frames")/trailer.mp4}

fail() { echo "make-trailer: $*" >&2; exit 1; }
command -v ffmpeg >/dev/null || fail "ffmpeg is not installed (Debian: apt-get install ffmpeg)"
[ -f "$frames/frame-00000.png" ] || fail "no frames in $frames (capture them with zorv-pixel --trailer)"

audio=()
if [ -f "$frames/soundtrack.f32" ]; then
  audio=(-f f32le -ar 44100 -ac 2 -i "$frames/soundtrack.f32" -c:a aac -b:a 192k)
else
  echo "make-trailer: no soundtrack.f32 in $frames, the video is silent" >&2
fi

ffmpeg -hide_banner -loglevel error -y -framerate 60 -i "$frames/frame-%05d.png" "${audio[@]}" \
  -c:v libx264 -pix_fmt yuv420p -crf 18 -shortest "$out"
echo "wrote $out"
