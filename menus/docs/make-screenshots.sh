#!/usr/bin/env bash
# Makes the pictures of menus/README.md in a virtual display (packages xvfb, xauth, xdotool,
# imagemagick, sqlite3's python module and python3-pil):
#   home-normal.png     the home screen in the Normal theme, four songs of four ranks
#   home-halloween.png  the same save after buying the Halloween theme, at the next start
#   home-xmas.png       the same save with Xmas as the remote default theme: its bars and frame too
#   mode-panel.png      the song mode panel of the first song (its rank badge, the ball picker)
# Usage: menus/docs/make-screenshots.sh [path of the built gatebeat]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-"$root/build/default/app/gatebeat"}
out="$root/menus/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GATEBEAT_ASSETS="$root/assets"

# A first start plays the tutorial and stores the save; a second one opens the home screen.
"$game" --headless --frames 150 --offline --seed 3 --data-dir "$work/normal" >/dev/null

# Every song open, played to a different rank (D to SSS bands: 25, 45, 85, 99), gifts opened.
/usr/bin/python3 - "$work/normal/prefs.db" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
config = json.loads(db.execute("select value from prefs where key = 'dataconfig'").fetchone()[0])
for song, (stars, rank) in zip(config["dataSong"], [(3, 99), (2, 85), (1, 45), (1, 25)]):
    song.update(unlock=True, star=stars, rank=rank, GiftState=3, normalsscore=rank * 40)
config["diamond"] = 1250
db.execute("update prefs set value = ? where key = 'dataconfig'", (json.dumps(config),))
db.commit()
EOF
cp -r "$work/normal" "$work/halloween"
cp -r "$work/normal" "$work/xmas"
/usr/bin/python3 -c "
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute(\"update prefs set value = 0 where key = 'themeDefaultName'\")
db.commit()
" "$work/xmas/prefs.db"
/usr/bin/python3 - "$work/halloween/prefs.db" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
config = json.loads(db.execute("select value from prefs where key = 'dataconfig'").fetchone()[0])
config["themecurrent"] = 5
config["dataTheme"][5]["IsUnlock"] = True
db.execute("update prefs set value = ? where key = 'dataconfig'", (json.dumps(config),))
db.execute("update prefs set value = 5 where key = 'stylegame'")
db.commit()
EOF

shot() {  # data folder, picture
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --offline --seed 3 --data-dir "$1" --screenshot "$2" --at 4 >/dev/null
}
shot "$work/normal" "$work/home-normal.png"
shot "$work/halloween" "$work/home-halloween.png"
shot "$work/xmas" "$work/home-xmas.png"

# The mode panel needs a tap on a row: the game runs in the virtual display and xdotool taps.
cat >"$work/tap.sh" <<EOF
"$game" --offline --seed 3 --data-dir "$work/normal" >/dev/null 2>&1 &
pid=\$!
sleep 6
window=\$(xdotool search --sync --onlyvisible --pid \$pid | head -1)
xdotool mousemove --window "\$window" 300 520 click 1
sleep 2
import -window "\$window" "$work/mode-panel.png"
kill \$pid
EOF
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/tap.sh"

# Palette pictures: a tenth of the size, and the folder notes stay light.
for name in home-normal home-halloween home-xmas mode-panel; do
  /usr/bin/python3 -c "
from PIL import Image
import sys
Image.open(sys.argv[1]).convert('RGB').quantize(256, method=Image.MEDIANCUT).save(sys.argv[2], optimize=True)
" "$work/$name.png" "$out/$name.png"
done
echo "wrote $out/home-normal.png, home-halloween.png, home-xmas.png and mode-panel.png"
