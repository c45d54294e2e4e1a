#!/bin/bash
# Remakes the pictures of the services demo screen in this folder: a window run in a virtual
# display opens the console (F1), types "demoscene", watches a demo rewarded video, starts the
# banner test and asks the demo panel for a banner at the top.
#   xvfb-run -a -s "-screen 0 700x1000x24" console/docs/shoot.sh build/default/app/gatebeat
# Needs xdotool and ImageMagick. Clicks are window positions of the 540 × 960 window at (80, 20).
set -eu
BIN=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export GATEBEAT_ASSETS="$HERE/../../assets"
"$BIN" --data-dir "$WORK/data" --headless --frames 150 --offline >/dev/null 2>&1  # the tutorial's first start
"$BIN" --data-dir "$WORK/data" --seed 3 >"$WORK/out.txt" 2>&1 &
PID=$!
trap 'kill $PID 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 6
WIN=$(xdotool search --name gatebeat | head -1)
xdotool windowactivate --sync "$WIN" 2>/dev/null || true
shot() { import -window root "$WORK/$1.png"; convert "$WORK/$1.png" -crop 540x960+80+20 +repage -resize 50% -colors 64 "$HERE/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "$3"; }
xdotool key F1; sleep 1
click 350 99 0.3
xdotool key --delay 120 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "demoscene"; sleep 0.3
click 350 126 0.5   # Execute
xdotool key F1; sleep 1
click 350 300 1     # Advertisements
click 215 270 6.5   # Reward video: the stand-in video plays to its reward
click 570 100 1.5   # close it: 100 demo gems
shot adsdemo
click 485 630 1     # Back
click 350 555 2     # Banner test: the standard banner at the bottom
shot bannertest
click 350 300 1     # Advertisements
click 485 360 1.5   # Banner top, through the ad front
shot bannertop
