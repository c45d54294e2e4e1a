#!/usr/bin/env bash
# A player's session in the window, driven by xdotool in a virtual X display: from the home screen
# the big CD starts the current song, a tap on the track starts the run, nobody steers, so the
# ball meets a wall; the back key declines the revive once it may, the result screen shows, its
# Home button goes back to the home screen, and a close of the window ends the game cleanly.
# Each step is read from what the game itself reports (its analytics lines in the data folder).
#   tests/app/WindowSession.sh <gatebeat> <scratch folder> [folder for screenshots]
# Without xvfb-run or xdotool it reports itself skipped. The window is 540x960 at the top-left of
# a display of the same size, so canvas points map to pixels by halving.
set -u
game=$1
work=$2
shots=${3:-}

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages xvfb, xdotool)"
    exit 0
  fi
done

if [[ -z "${DISPLAY:-}" || "${WINDOW_SESSION_INNER:-}" != 1 ]]; then
  rm -rf "$work" && mkdir -p "$work/data"
  # The first start plays the tutorial; its "first login" is kept, so the next start shows home.
  "$game" --headless --frames 150 --offline --data-dir "$work/data" >"$work/first.log" 2>&1 ||
    { echo "the first start failed"; cat "$work/first.log"; exit 1; }
  WINDOW_SESSION_INNER=1 exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$game" "$work" "$shots"
fi

events="$work/data/analytics/cloud.jsonl"
[[ -n "$shots" ]] && mkdir -p "$shots"
log="$work/game.log"
fail() {
  echo "FAILED: $*"
  echo "--- game output"; tail -n 40 "$log"
  echo "--- events"; [[ -f "$events" ]] && grep -o '"event":"[^"]*"' "$events" | tail -n 40
  [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
  exit 1
}
# How many lines of the event log name this event (and, when given, this text besides).
count() {
  local n=0
  [[ -f "$events" ]] && n=$(grep "\"event\":\"$1\"" "$events" | grep -c -- "${2:-}")
  echo "${n:-0}"
}
# Waits up to $3 seconds until event $1 has been logged more than $2 times.
wait_event() {
  local name=$1 before=$2 limit=$3 text=${4:-} t=0
  while (( $(count "$name" "$text") <= before )); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $name"
    (( t >= limit * 4 )) && fail "no $name within $limit s"
    sleep 0.25; t=$((t + 1))
  done
}
click() { xdotool mousemove "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; }
shot() { [[ -n "$shots" ]] && command -v import >/dev/null && import -window root "$shots/$1.png"; return 0; }

"$game" --offline --data-dir "$work/data" >"$log" 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name . >/dev/null 2>&1 || true
wait_event open_game 0 60
sleep 5                           # the start-up's count to 100 and the home screen's opening
click 270 940                     # a press on empty list space gives the window the focus
sleep 1
shot home

starts=$(count song_start)
click 270 250                     # the big CD
wait_event song_start "$starts" 60 Others_CdMenu
wait_event ingame_screen 0 60     # the loading panel has handed over to play
sleep 1
click 270 580                     # the first run's guide shows: its OK (else this tap starts the run)
sleep 1
click 270 700                     # tap to start rolling; nobody steers
wait_event song_fail 0 90
# The revive offer: back declines it once its decline button shows (3 s into the countdown).
results=$(count currency_income)
for i in $(seq 1 60); do
  (( $(count currency_income) > results )) && break
  sleep 1
  (( i == 3 )) && shot revive
  xdotool key Escape
done
wait_event currency_income "$results" 30   # the result screen has set itself up
sleep 3
shot result

homes=$(count button_click "Back MainMenu")
click 440 675                     # the result screen's Home button
wait_event button_click "$homes" 30 "Back MainMenu"
sleep 2
shot home-again
# Home stands again: its CD starts the song once more.
starts=$(count song_start)
click 270 250
wait_event song_start "$starts" 60 Others_CdMenu

kill -TERM "$pid"
wait "$pid"
code=$?
[[ $code -eq 0 ]] || fail "the game exited with $code after the window session"
echo "window session: home, song, wall, decline, result, home, song again, quit"
