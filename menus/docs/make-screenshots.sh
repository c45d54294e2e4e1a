#!/usr/bin/env bash
# Makes the pictures of menus/README.md in a virtual display (packages xvfb, xauth, xdotool,
# imagemagick, sqlite3's python module and python3-pil):
#   home-normal.png     the home screen in the Normal theme, four songs of four ranks
#   home-halloween.png  the same save after buying the Halloween theme, at the next start
#   home-xmas.png       the same save with Xmas as the remote default theme: its bars and frame too
#   mode-panel.png      the song mode panel of the first song (its rank badge, the ball picker)
#   long-title.png      an own song named after a long file as the current song, in the My Songs
#                       tab: the names shrink, then end in "…" short of the play marks
#   shop-tabs.png       the shop's ball page: the chosen tab marked by the line under it, a locked
#                       ball browsed (the gold rim round its card)
#   file-browser.png    the own-song file browser's folder view: a folder, song files as discs,
#                       the Hidden toggle's empty box
#   achievements.png    the achievement list: each reward a gem and its number
#   gift-panel.png      a song's gift, side by side: the panel on its card before the tap, just
#                       after the tap that opens the box (the burst, during the count-up), and after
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
cp -r "$work/normal" "$work/gift"
/usr/bin/python3 - "$work/gift/prefs.db" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
config = json.loads(db.execute("select value from prefs where key = 'dataconfig'").fetchone()[0])
config["dataSong"][0]["GiftState"] = 2  # the first song's gift waits to be opened
db.execute("update prefs set value = ? where key = 'dataconfig'", (json.dumps(config),))
db.commit()
EOF
cp -r "$work/normal" "$work/own"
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

# An own song whose file name is far longer than a row, chosen as the current song.
long="A very long own song title, straight from its file name - extended remix (live at the hall)"
cp "$root/assets/StreamingAssets/Archive/first_steps.mp3" "$work/own/long.mp3"
/usr/bin/python3 - "$work/own/prefs.db" "$long" "$work/own/long.mp3" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
own = {"dataMySong": [{"id": 0, "MyStar": 0, "Name_Song": sys.argv[2], "Link_mp3": sys.argv[3], "Normalscore": 0,
                       "HightScore": 0, "rank": 0, "Bpm": 2, "IsLike": False}]}
db.execute("delete from prefs where key = 'MySongConfig'")
db.execute("insert into prefs (key, kind, value) values ('MySongConfig', 'string', ?)", (json.dumps(own),))
config = json.loads(db.execute("select value from prefs where key = 'dataconfig'").fetchone()[0])
config.update(IsSelectMySong=True, lastSongPlay=0)
db.execute("update prefs set value = ? where key = 'dataconfig'", (json.dumps(config),))
db.commit()
EOF
# A music folder for the file browser: two songs (over the 2 MB the search asks for) and a folder.
mkdir -p "$work/music/Live recordings"
for name in "Evening Song" "Morning Run"; do
  for i in 1 2 3; do cat "$root/assets/StreamingAssets/Archive/copper_sky.mp3"; done >"$work/music/$name.mp3"
done

shot() {  # data folder, picture
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --offline --seed 3 --data-dir "$1" --screenshot "$2" --at 4 >/dev/null
}
shot "$work/normal" "$work/home-normal.png"
shot "$work/halloween" "$work/home-halloween.png"
shot "$work/xmas" "$work/home-xmas.png"

# Taps in a running window: taps.sh DATA-FOLDER PICTURE X,Y,WAIT... (then the picture is taken).
cat >"$work/taps.sh" <<EOF
data=\$1 picture=\$2
shift 2
"$game" --offline --seed 3 --data-dir "\$data" --music-dir "$work/music" >/dev/null 2>&1 &
pid=\$!
sleep 6
window=\$(xdotool search --sync --onlyvisible --pid \$pid | head -1)
for tap in "\$@"; do
  IFS=, read -r x y wait <<<"\$tap"
  xdotool mousemove --window "\$window" \$x \$y click 1
  sleep \$wait
done
import -window "\$window" "\$picture"
kill \$pid
EOF
taps() { xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/taps.sh" "$@"; }
taps "$work/normal" "$work/mode-panel.png" 300,520,2                       # a row: its mode panel
taps "$work/own" "$work/long-title.png" 446,445,2                         # the My Songs tab
taps "$work/normal" "$work/shop-tabs.png" 364,42,2 270,220,2 183,710,2      # Shop, Balls, a locked ball
taps "$work/normal" "$work/file-browser.png" 67,250,2 270,585,4 390,40,2    # My song, Choose a song, Folders
taps "$work/normal" "$work/achievements.png" 55,150,2                       # Goals

# The gift: a tap on the row's gift opens the panel, a tap on the box the gift; three pictures.
cat >"$work/gift.sh" <<EOF
"$game" --offline --seed 3 --data-dir "$work/gift" >/dev/null 2>&1 &
pid=\$!
sleep 6
window=\$(xdotool search --sync --onlyvisible --pid \$pid | head -1)
xdotool mousemove --window "\$window" 405 527 click 1
sleep 1.5
import -window "\$window" "$work/gift-1.png"
xdotool mousemove --window "\$window" 270 330 click 1
sleep 0.45
import -window "\$window" "$work/gift-2.png"
sleep 1.5
import -window "\$window" "$work/gift-3.png"
kill \$pid
EOF
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/gift.sh"
convert "$work/gift-1.png" "$work/gift-2.png" "$work/gift-3.png" +append "$work/gift-panel.png"

# Palette pictures: a tenth of the size, and the folder notes stay light.
for name in home-normal home-halloween home-xmas mode-panel long-title shop-tabs file-browser achievements gift-panel; do
  /usr/bin/python3 -c "
from PIL import Image
import sys
Image.open(sys.argv[1]).convert('RGB').quantize(256, method=Image.MEDIANCUT).save(sys.argv[2], optimize=True)
" "$work/$name.png" "$out/$name.png"
done
echo "wrote $out/home-normal.png, home-halloween.png, home-xmas.png, mode-panel.png, long-title.png, shop-tabs.png, file-browser.png, achievements.png and gift-panel.png"
