#!/usr/bin/env bash
# Makes docs/play.png, the README's picture of play: the scripted player on the first built-in
# song, 20 s into the game (a Perfect has just been scored), in a virtual display (packages xvfb and xauth). Usage:
#   docs/make-screenshot.sh [path of the built gatebeat]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/default/app/gatebeat"}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
GATEBEAT_ASSETS="$root/assets" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --autoplay --song 0 --offline --seed 3 --data-dir "$data" --screenshot "$root/docs/play.png" --at 20.1
echo "wrote $root/docs/play.png"
