#!/usr/bin/env bash
# Makes the pictures of these notes in a virtual display (packages xvfb, xauth and imagemagick):
#   result-rank-step.png  the first built-in song won by the scripted player, at the result
#                         screen's rank step (stars lit, rank shown, confetti flying)
#   revive-popup.png      the same song with gate 3 missed: the revive offer with its countdown
#   end-of-run.png        the won run at its end: the end wall breaking, the stars lit
#   fever-bar.png         the second built-in song just before fever (the fever bar filling on its
#                         track) and in fever (grades in their fever colour, the time running down)
#   song-load-fail.png    the home screen after the CD started a song whose chart has no note in
#                         its tab (the kept catalog and cache of tests/app/NoNotesSongRun.cmake)
#   long-title.png        the first built-in song under a name far longer than a line, in a kept
#                         catalog: on the play display and on the result screen the name shrinks,
#                         then ends in "…"
# Usage: play/docs/make-screenshots.sh [path of the built gatebeat]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=${1:-"$root/build/default/app/gatebeat"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # data folder, seconds, output; the rest are the game's options
  local data=$1 at=$2 out=$3
  shift 3
  GATEBEAT_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" "$@" --offline --seed 7 --data-dir "$data" --screenshot "$work/shot.png" --at "$at"
  convert "$work/shot.png" -resize 360x640 -colors 128 "$here/$out"
  echo "wrote $here/$out"
}

mkdir -p "$work/win"
shoot "$work/win" 75.6 result-rank-step.png --autoplay --song 0
mkdir -p "$work/revive"
shoot "$work/revive" 14.5 revive-popup.png --autoplay --autoplay-miss 3 --song 0
mkdir -p "$work/end"
shoot "$work/end" 71.6 end-of-run.png --autoplay --song 0

for at in 27 31; do
  mkdir -p "$work/fever$at"
  GATEBEAT_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --autoplay --song 1 --offline --seed 7 --data-dir "$work/fever$at" --screenshot "$work/fever$at.png" --at "$at"
done
convert "$work/fever27.png" "$work/fever31.png" +append -resize 540x480 -colors 128 "$here/fever-bar.png"
echo "wrote $here/fever-bar.png"

mkdir -p "$work/empty"
head -5 "$root/assets/Resources/dataConfig.csv" > "$work/empty/dataConfig.csv"
echo "1,hard_only,No Notes,free,http://127.0.0.1:9/content/hard_only.mp3,,2,0,0,0,1,1/8,pop,,,,Gatebeat,,90" >> "$work/empty/dataConfig.csv"
cp "$root/assets/StreamingAssets/Archive/first_steps.mp3" "$work/empty/hard_only.mp3"
cp "$root/tests/fixtures/chart/hard_only.bin" "$work/empty/hard_only.bin"
shoot "$work/empty" 6 song-load-fail.png --autoplay --cd-runs 1

for at in 12 75.6; do
  mkdir -p "$work/long$at"
  head -5 "$root/assets/Resources/dataConfig.csv" > "$work/long$at/dataConfig.csv"
  echo "1,first_steps,A Very Long Song Title That Keeps Going Well Past The Edge Of The Screen,free,,,2,0,0,0,1,1/8,pop,,tutorial,,Gatebeat,,90" \
    >> "$work/long$at/dataConfig.csv"
  GATEBEAT_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --autoplay --song 0 --offline --seed 7 --data-dir "$work/long$at" --screenshot "$work/long$at.png" --at "$at"
done
convert "$work/long12.png" "$work/long75.6.png" +append -resize 540x480 -colors 128 "$here/long-title.png"
echo "wrote $here/long-title.png"
