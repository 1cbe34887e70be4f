#!/usr/bin/env bash
# Quillmere beside a peer, Debian's 2D pool game gtkpool, on the same virtual
# screen, measured with public tools only (Xvfb, xev, xdotool, /proc):
#   start-up     launch to the window shown: the X server maps it
#   memory       resident set (VmRSS) two seconds after the window shows
#   rolling CPU  CPU share of the game's process while balls roll: Quillmere's
#                self-play break, which runs from start-up; gtkpool's break at
#                full strength, played with the mouse
#   idle CPU     CPU share while nothing moves: Quillmere's interactive game
#                waiting for the player; gtkpool's table after the break
# Each run starts each game alone on a fresh X server; the figures printed are
# the medians over the runs. The X server's own CPU share and memory growth are
# shown beside the game's, since gtkpool has the server keep its pictures and
# draw for it, while Quillmere keeps and draws its pictures itself.
# Beside them, the same figures for Qt's own floor: bench/floor/qt_floor.cpp, an
# empty Qt Widgets window of the game's size with one button.
# Last, the headless self-play throughput of quillmere-sim on one core.
#
#   bench/compare.sh [RUNS]            (default 5)
# Environment: QUILLMERE, QUILLMERE_SIM, QT_FLOOR  the programs (default: build/, then PATH)
#              SCREEN=WxH                the virtual screen (default 1024x768)
#              ROLL_SECONDS, IDLE_SECONDS  the CPU windows (default 3 and 5)
#              FIRST_DISPLAY             the first X display number tried (default 90)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
screen=${SCREEN:-1024x768}
roll_s=${ROLL_SECONDS:-3}
idle_s=${IDLE_SECONDS:-5}
sw=${screen%x*}
sh=${screen#*x}

# --- tools ------------------------------------------------------------------
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xev >/dev/null || need+=(x11-utils)
[ -x /usr/games/gtkpool ] || need+=(gtkpool)
command -v taskset >/dev/null || need+=(util-linux)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >&2
fi

find_program() {  # NAME: build/NAME, else on PATH; builds build/ when neither is there
  if [ -x "build/$1" ]; then echo "$PWD/build/$1"; return; fi
  if command -v "$1" >/dev/null; then command -v "$1"; return; fi
  echo "Building $1 in build/" >&2
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target "$1" >&2
  echo "$PWD/build/$1"
}
quillmere=${QUILLMERE:-$(find_program quillmere)}
quillmere_sim=${QUILLMERE_SIM:-$(find_program quillmere-sim)}
qt_floor=${QT_FLOOR:-$(find_program qt_floor)}
gtkpool=/usr/games/gtkpool

hz=$(getconf CLK_TCK)
work=$(mktemp -d)
xpid="" apid="" win="" ms=0 cpu_ms=0
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime of every thread
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# CPU time in nanoseconds of the live threads of process $1 (schedstat counts
# each thread to the nanosecond; the tick counts of stat are 10 ms coarse).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
# Both shares over the same window, in percent of one core: the game's, then the X server's.
cpu_pair() {
  local a1 a2 b1 b2
  a1=$(cpu_ns "$1"); a2=$(cpu_ns "$2")
  sleep "$3"
  b1=$(cpu_ns "$1"); b2=$(cpu_ns "$2")
  awk -v d1=$((b1 - a1)) -v d2=$((b2 - a2)) -v s="$3" \
    'BEGIN { printf "%.2f %.2f", d1 / 1e7 / s, d2 / 1e7 / s }'
}

start_x() {
  local d=${FIRST_DISPLAY:-90}
  while [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ]; do d=$((d + 1)); done
  Xvfb ":$d" -screen 0 "${sw}x${sh}x24" -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=":$d"
  for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && return; sleep 0.02; done
  echo "Xvfb did not start" >&2
  exit 1
}
stop_all() {
  kill "$apid" 2>/dev/null || true
  wait "$apid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  apid="" xpid=""
}
# Starts a program in a fresh home and waits for its window to show; sets apid,
# win, ms: the milliseconds from launch to the window shown, and cpu_ms: the
# CPU time the program had used by then (less sensitive to a busy machine).
# The moment of showing is the X server's MapNotify for the window, heard by
# one xev listening on the root window from before the launch: no polling
# process competes with the program for the processors, and no poll interval
# is added to the figure.
launch() {  # TITLE-REGEX PROGRAM
  local home="$work/home.$RANDOM" t0 t1="" line w name
  mkdir -p "$home" "$home/run"
  chmod 700 "$home/run"
  coproc XEV { exec xev -root -event substructure; }
  local xev_pid=$XEV_PID
  sleep 0.3  # xev has selected the root window's events
  t0=$EPOCHREALTIME
  HOME="$home" XDG_CONFIG_HOME="" XDG_RUNTIME_DIR="$home/run" "$2" >"$work/log" 2>&1 &
  apid=$!
  win=""
  while read -r -t 15 line <&"${XEV[0]}"; do
    [[ $line == MapNotify* ]] || continue
    t1=$EPOCHREALTIME
    read -r line <&"${XEV[0]}"  # "event 0x..., window 0x..., override NO"
    w=$(sed -n 's/.*window \(0x[0-9a-f]*\).*/\1/p' <<<"$line")
    name=$(xdotool getwindowname "$((w))" 2>/dev/null || true)
    if [[ $name =~ $1 ]]; then win=$((w)); break; fi
  done
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  [ -n "$win" ] || { echo "no window for $2" >&2; cat "$work/log" >&2; exit 1; }
  ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
  cpu_ms=$(( $(cpu_ticks "$apid") * 1000 / hz ))
}

measure_quillmere() {
  start_x
  local rss xrss roll idle x0
  x0=$(rss_kb "$xpid")
  launch '^Quillmere Version 4\.0$' "$quillmere"
  # Self-play racks 0.1 s after start-up and shoots after eleven 200 ms aiming
  # ticks: its break rolls from about 2.2 s on.
  sleep 2
  rss=$(rss_kb "$apid")
  xrss=$(($(rss_kb "$xpid") - x0))
  sleep 0.3
  roll=$(cpu_pair "$apid" "$xpid" "$roll_s")
  # Take over: "CLICK HERE TO PLAY" is centred below the table. The new rack
  # puts every ball at rest, and the interactive game waits for the player.
  xdotool mousemove "$((sw / 2))" "$((sh * 78 / 100))" click 1
  xdotool mousemove "$((sw / 2))" "$((sh - 2))"  # off the button, no more moves
  sleep 1.5
  idle=$(cpu_pair "$apid" "$xpid" "$idle_s")
  stop_all
  echo "$ms $cpu_ms $rss $xrss $roll $idle"
}

measure_gtkpool() {
  start_x
  local rss xrss roll idle x y cx cy d x0
  x0=$(rss_kb "$xpid")
  launch '^GTK Pool$' "$gtkpool"
  sleep 2
  rss=$(rss_kb "$apid")
  xrss=$(($(rss_kb "$xpid") - x0))
  # Against the right edge of the screen, so that the cue can be drawn back far.
  xdotool windowmove "$win" "$((sw - 800))" 0
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$win")"
  x=$X y=$Y
  # The cue ball stands at (218, 246) in the window, the rack straight to its
  # right. Press on the cue ball and draw back: the further, the stronger, up
  # to the full strength at about 250 pixels (the stick is then all red).
  cx=$((x + 218)) cy=$((y + 246))
  d=$((cx < 400 ? cx : 400))
  xdotool mousemove "$cx" "$cy" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$((cx - d * step / 8))" "$cy"
    sleep 0.02
  done
  sleep 0.2
  xdotool mouseup 1
  roll=$(cpu_pair "$apid" "$xpid" "$roll_s")
  # The break has ended a few seconds after the shot; the table is then still.
  xdotool mousemove "$((sw - 1))" "$((sh - 1))"
  sleep 4
  idle=$(cpu_pair "$apid" "$xpid" "$idle_s")
  stop_all
  echo "$ms $cpu_ms $rss $xrss $roll $idle"
}

# The floor: an empty Qt Widgets window of the game's size with one button.
measure_floor() {
  start_x
  local rss
  launch '^Qt floor$' "$qt_floor"
  sleep 2
  rss=$(rss_kb "$apid")
  stop_all
  echo "$ms $cpu_ms $rss"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Quillmere: $quillmere"
echo "gtkpool:   $gtkpool ($(dpkg-query -W -f='${Version}' gtkpool 2>/dev/null || echo '?'))"
echo "screen ${sw}x${sh}, $runs runs, rolling window ${roll_s} s, idle window ${idle_s} s"
echo
fmt='%-4s %-10s %8s %12s %9s %10s %10s %10s %10s %10s\n'
printf "$fmt" run game start_ms start_cpu_ms rss_kb X_rss_kb roll_cpu% roll_X% idle_cpu% idle_X%
: >"$work/q" && : >"$work/g" && : >"$work/f"
for r in $(seq "$runs"); do
  measure_quillmere >"$work/one"
  q=$(cat "$work/one")
  echo "$q" >>"$work/q"
  printf "$fmt" "$r" quillmere $q
  measure_gtkpool >"$work/one"
  g=$(cat "$work/one")
  echo "$g" >>"$work/g"
  printf "$fmt" "$r" gtkpool $g
  measure_floor >>"$work/f"
done

col() { awk -v c="$2" '{ print $c }' "$1" | median; }
echo
echo "Medians over $runs runs (CPU in percent of one core):"
printf '%-24s %11s %11s %9s   %s\n' figure quillmere gtkpool ratio target
row() {  # NAME COLUMN TARGET-TEXT
  local a b
  a=$(col "$work/q" "$2")
  b=$(col "$work/g" "$2")
  awk -v n="$1" -v a="$a" -v b="$b" -v t="$3" \
    'BEGIN { r = b > 0 ? sprintf("%.2f", a / b) : "-"; printf "%-24s %11s %11s %9s   %s\n", n, a, b, r, t }'
}
row "start-up (ms)" 1 "ratio <= 0.5"
row "  CPU time by then (ms)" 2 "(information)"
row "resident memory (kB)" 3 "(against the floor below)"
row "  X server's growth (kB)" 4 "(information)"
row "CPU while rolling" 5 "ratio <= 1"
row "  X server meanwhile" 6 "(information)"
row "CPU while still" 7 "near zero (< 1)"
row "  X server meanwhile" 8 "(information)"


fs=$(col "$work/f" 1) fr=$(col "$work/f" 3) gr=$(col "$work/g" 3)
echo
echo "Qt's own floor, an empty Qt Widgets window of the same size with one button:"
awk -v s="$fs" -v r="$fr" -v g="$gr" \
  'BEGIN { printf "  start-up %s ms; resident memory %s kB, %.2f times gtkpool'"'"'s\n", s, r, r / g }'
qr=$(col "$work/q" 3)
awk -v q="$qr" -v r="$fr" \
  'BEGIN { printf "  Quillmere'"'"'s resident memory: %.2f times the floor (target <= 1.2)\n", q / r }'

echo
echo "Headless self-play, one core:"
summary=$(taskset -c 0 "$quillmere_sim" selfplay --games 1000 --seed 1 | tail -n 1)
echo "  $summary"
echo "$summary" | sed -n 's/.*"games":\([0-9]*\).*"seconds":\([0-9.e+-]*\).*/\1 \2/p' |
  awk '{ printf "  %.0f games per second (target >= 200)\n", $1 / $2 }'
