#!/usr/bin/env bash
# Makes the pictures of these notes in a virtual display, driven as a player would with xdotool
# (packages xvfb, xauth, xdotool and imagemagick):
#   import-panel.png    the home screen's import panel, its first import free
#   import-browser.png  the file browser after its search: the songs found, the status line with
#                       the small MP3 it left out, a highlighted song and the Import button
# The songs are the built-in ones joined end to end (to pass the 2 MB bound) in a folder made
# for the run, given with --music-dir. Usage: songs/docs/make-screenshots.sh [path of gatebeat]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=${1:-"$root/build/default/app/gatebeat"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
archive="$root/assets/StreamingAssets/Archive"
mkdir -p "$work/music/Albums" "$work/data"
cat "$archive/copper_sky.mp3" "$archive/neon_drift.mp3" "$archive/first_steps.mp3" "$archive/copper_sky.mp3" \
  >"$work/music/Night Drive.mp3"
cat "$archive/neon_drift.mp3" "$archive/copper_sky.mp3" "$archive/first_steps.mp3" "$archive/neon_drift.mp3" \
  >"$work/music/Albums/Morning Run.mp3"
cp "$archive/first_steps.mp3" "$work/music/ring tone.mp3"
# The first start plays the tutorial; the next one opens on the home screen.
GATEBEAT_ASSETS="$root/assets" "$game" --headless --frames 150 --offline --data-dir "$work/data" >/dev/null 2>&1

cat >"$work/session.sh" <<SESSION
set -e
click() { xdotool mousemove "\$1" "\$2" mousedown 1; sleep 0.1; xdotool mouseup 1; }
GATEBEAT_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy "$game" --offline --data-dir "$work/data" \
  --music-dir "$work/music" >/dev/null 2>&1 &
pid=\$!
sleep 6
click 270 940; sleep 1          # the window takes the focus
click 67 250; sleep 1.5         # My song
import -window root "$work/panel.png"
click 272 586; sleep 4          # Choose a song; the search runs
click 132 310; sleep 1          # highlight the first song found
import -window root "$work/browser.png"
kill \$pid; wait \$pid || true
SESSION
xvfb-run -a -s "-screen 0 540x960x24" bash "$work/session.sh"
convert "$work/panel.png" -resize 360x640 -colors 128 "$here/import-panel.png"
convert "$work/browser.png" -resize 360x640 -colors 128 "$here/import-browser.png"
echo "wrote $here/import-panel.png $here/import-browser.png"
