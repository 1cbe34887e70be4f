#!/usr/bin/env bash
# Quillmere beside Qt's own floor and a peer, Debian's 2D pool game gtkpool,
# and beside another build of Quillmere if one is named, each on a fresh
# virtual screen, measured with public tools only (Xvfb, xev, xdotool, /proc):
#   start-up     launch to the window shown: the X server maps it
#   memory       resident set (VmRSS) two seconds after the window shows, at
#                each screen size
#   rolling CPU  CPU share of the game's process while balls roll: Quillmere's
#                self-play break, which runs from start-up; gtkpool's break at
#                full strength, played with the mouse (first screen size only)
#   idle CPU     CPU share while nothing moves: Quillmere's interactive game
#                waiting for the player; gtkpool's table after the break
#   self-play    quillmere-sim's headless games, and ticks played, per second
#                of CPU time
# The floor is bench/floor/qt_floor.cpp, an empty Qt Widgets window of the
# game's size with one button: what any Qt Widgets game costs here. The
# programs take turns within each run, so a busy machine weighs on them alike;
# the figures printed are the medians over the runs, and the machine's load
# average is printed before and after: on a busy machine only the ratios of
# one run mean anything.
#
#   bench/compare.sh [RUNS [OTHER_BUILD]]     (default 5 runs)
# OTHER_BUILD is another build folder of Quillmere (for example of an earlier
# commit, built RelWithDebInfo alike) holding quillmere and quillmere-sim.
# Environment: QUILLMERE, QUILLMERE_SIM, QT_FLOOR  the programs (default: build/, then PATH)
#              SCREENS="WxH ..."         the virtual screens (default 1024x768 1920x1080 3840x2160)
#              ROLL_SECONDS, IDLE_SECONDS  the CPU windows (default 3 and 5)
#              GAMES                     self-play games per timing (default 2000)
#              FIRST_DISPLAY             the first X display number tried (default 90)
#              FRAME_SECONDS             the windows frames are counted in (default 1.5)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
other=${2:-}
screens=(${SCREENS:-1024x768 1920x1080 3840x2160})
roll_s=${ROLL_SECONDS:-3}
idle_s=${IDLE_SECONDS:-5}
games=${GAMES:-2000}
frame_s=${FRAME_SECONDS:-1.5}

# --- tools ------------------------------------------------------------------
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xev >/dev/null || need+=(x11-utils)
/usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null || need+=(python3-xlib)
command -v weston >/dev/null || need+=(weston)
[ -x /usr/games/gtkpool ] || need+=(gtkpool)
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
if [ -n "$other" ]; then
  other=$(cd "$other" && pwd)
  for p in quillmere quillmere-sim; do
    [ -x "$other/$p" ] || { echo "compare: $other/$p is not built" >&2; exit 2; }
  done
fi

hz=$(getconf CLK_TCK)
work=$(mktemp -d)
xpid="" apid="" win="" ms=0 cpu_ms=0 sw=0 sh=0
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

start_x() {  # WxH
  sw=${1%x*} sh=${1#*x}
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

# Each measure prints: start_ms start_cpu_ms rss_kb X_rss_kb roll% roll_X% idle% idle_X%
# ("-" where not measured). CPU is measured when the second argument is "cpu".
measure_quillmere() {  # PROGRAM [cpu]
  local rss xrss roll="- -" idle="- -" x0
  x0=$(rss_kb "$xpid")
  launch '^Quillmere Version 4\.0$' "$1"
  # Self-play racks 0.1 s after start-up and shoots after eleven 200 ms aiming
  # ticks: its break rolls from about 2.2 s on.
  sleep 2
  rss=$(rss_kb "$apid")
  xrss=$(($(rss_kb "$xpid") - x0))
  if [ "${2:-}" = cpu ]; then
    sleep 0.3
    roll=$(cpu_pair "$apid" "$xpid" "$roll_s")
    # Take over: "CLICK HERE TO PLAY" is centred below the table. The new rack
    # puts every ball at rest, and the interactive game waits for the player.
    xdotool mousemove "$((sw / 2))" "$((sh * 78 / 100))" click 1
    xdotool mousemove "$((sw / 2))" "$((sh - 2))"  # off the button, no more moves
    sleep 1.5
    idle=$(cpu_pair "$apid" "$xpid" "$idle_s")
  fi
  echo "$ms $cpu_ms $rss $xrss $roll $idle"
}

measure_gtkpool() {  # [cpu]
  local rss xrss roll="- -" idle="- -" x y cx cy d x0
  x0=$(rss_kb "$xpid")
  launch '^GTK Pool$' "$gtkpool"
  sleep 2
  rss=$(rss_kb "$apid")
  xrss=$(($(rss_kb "$xpid") - x0))
  if [ "${1:-}" = cpu ]; then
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
  fi
  echo "$ms $cpu_ms $rss $xrss $roll $idle"
}

measure_floor() {
  local rss x0
  x0=$(rss_kb "$xpid")
  launch '^Qt floor$' "$qt_floor"
  sleep 2
  rss=$(rss_kb "$apid")
  echo "$ms $cpu_ms $rss $(($(rss_kb "$xpid") - x0)) - - - -"
}

# Headless self-play: games, and clock ticks played, per second of the
# simulator's CPU time (user and system), so that other work on the machine
# changes it little. Builds whose rules differ play other games from one
# seed; the ticks per second compare the same work.
selfplay_rate() {  # SIMULATOR
  local out=$work/selfplay t
  t=$( { TIMEFORMAT='%U %S'; time "$1" selfplay --games "$games" --seed 1 >"$out"; } 2>&1 | tail -n 1)
  awk -v g="$games" -v t="$t" 'BEGIN { split(t, a, " "); s = a[1] + a[2] }
    match($0, /"ticks":[0-9]+/) { ticks += substr($0, RSTART + 8, RLENGTH - 8) }
    END { printf "%.0f %.0f", g / s, ticks / s }' "$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.7g\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

names=(quillmere)
[ -n "$other" ] && names+=(other)
names+=(qt_floor gtkpool)

echo "Quillmere:    $quillmere"
[ -n "$other" ] && echo "other build:  $other/quillmere"
echo "Qt's floor:   $qt_floor"
echo "gtkpool:      $gtkpool ($(dpkg-query -W -f='${Version}' gtkpool 2>/dev/null || echo '?'))"
echo "screens ${screens[*]}, $runs runs, rolling window ${roll_s} s, idle window ${idle_s} s, self-play timed twice a run at $games games"
echo "load average at the start: $(load)"
echo
fmt='%-4s %-10s %-10s %8s %12s %9s %9s %9s %8s %9s %8s\n'
printf "$fmt" run screen program start_ms start_cpu_ms rss_kb X_rss_kb roll_cpu% roll_X% idle_cpu% idle_X%
: >"$work/data"
for r in $(seq "$runs"); do
  for s in "${screens[@]}"; do
    cpu=""
    [ "$s" = "${screens[0]}" ] && cpu=cpu
    for n in "${names[@]}"; do
      start_x "$s"
      case $n in
        quillmere) line=$(measure_quillmere "$quillmere" $cpu) ;;
        other) line=$(measure_quillmere "$other/quillmere" $cpu) ;;
        qt_floor) line=$(measure_floor) ;;
        gtkpool) line=$(measure_gtkpool $cpu) ;;
      esac
      stop_all
      echo "$s $n $line" >>"$work/data"
      printf "$fmt" "$r" "$s" "$n" $line
    done
  done
  # Twice in each run, the other build first the second time, once the last
  # server has gone: a first launch from a cold cache, or a server still
  # shutting down, weighs on both alike.
  sleep 1
  echo "sim quillmere $(selfplay_rate "$quillmere_sim")" >>"$work/data"
  if [ -n "$other" ]; then
    echo "sim other $(selfplay_rate "$other/quillmere-sim")" >>"$work/data"
    echo "sim other $(selfplay_rate "$other/quillmere-sim")" >>"$work/data"
  fi
  echo "sim quillmere $(selfplay_rate "$quillmere_sim")" >>"$work/data"
done
echo "load average at the end: $(load)"

# The median of one column for a screen and a program ("-" where none).
med() {  # SCREEN PROGRAM COLUMN
  awk -v s="$1" -v n="$2" -v c="$3" '$1 == s && $2 == n && $(c + 2) != "-" { print $(c + 2) }' "$work/data" | median
}
# A row: the figure for each program, then Quillmere's ratios to each of the others.
row() {  # LABEL SCREEN COLUMN
  local vals=() n
  for n in "${names[@]}"; do vals+=("$(med "$2" "$n" "$3")"); done
  awk -v label="$1" -v v="${vals[*]}" -v h="${names[*]}" 'BEGIN {
    k = split(v, a, " "); split(h, names, " ")
    line = sprintf("%-34s", label)
    for (i = 1; i <= k; ++i) line = line sprintf(" %11s", a[i])
    for (i = 2; i <= k; ++i)
      line = line sprintf(" %9s", (a[1] != "-" && a[i] != "-" && a[i] > 0) ? sprintf("%.2f", a[1] / a[i]) : "-")
    print line
  }'
}
header() {
  local line n
  line=$(printf '%-34s' "medians over $runs runs")
  for n in "${names[@]}"; do line+=$(printf ' %11s' "$n"); done
  for n in "${names[@]:1}"; do line+=$(printf ' %9s' "/$n"); done
  echo "$line"
}

echo
echo "Medians; the last columns are Quillmere's figure over each other program's (CPU in percent of one core)."
header
for s in "${screens[@]}"; do row "start-up (ms), $s" "$s" 1; done
for s in "${screens[@]}"; do row "  CPU by then (ms), $s" "$s" 2; done
for s in "${screens[@]}"; do row "resident memory (kB), $s" "$s" 3; done
for s in "${screens[@]}"; do row "  X server's growth (kB), $s" "$s" 4; done
row "CPU while rolling" "${screens[0]}" 5
row "  X server meanwhile" "${screens[0]}" 6
row "CPU while still" "${screens[0]}" 7
row "  X server meanwhile" "${screens[0]}" 8
row "self-play (games per CPU s)" sim 1
row "  ticks played per CPU s" sim 2

echo
echo "Memory above Qt's floor (kB), by screen:"
for s in "${screens[@]}"; do
  line=$(printf '  %-12s' "$s")
  f=$(med "$s" qt_floor 3)
  for n in quillmere ${other:+other}; do
    line+=$(awk -v a="$(med "$s" "$n" 3)" -v f="$f" -v n="$n" 'BEGIN { printf "  %s %+d (%.3f times)", n, a - f, a / f }')
  done
  echo "$line"
done
# Frames counted from outside the program, on the first screen: on X11 the
# server's DAMAGE reports on the game's window (bench/frames.py); on Wayland,
# weston headless's own timeline, one surface commit with damage per frame.
# Each prints: frames seconds per_second median_ms p99_ms, while the seeded
# self-play break rolls and then while nothing moves.
frames_x11() {  # PROGRAM
  start_x "${screens[0]}"
  launch '^Quillmere Version 4\.0$' "$1"
  sleep 2.2
  echo "rolling $(/usr/bin/python3 bench/frames.py "$win" "$frame_s")"
  xdotool mousemove "$((sw / 2))" "$((sh * 78 / 100))" click 1
  xdotool mousemove "$((sw / 2))" "$((sh - 2))"
  sleep 1.5
  echo "still   $(/usr/bin/python3 bench/frames.py "$win" "$frame_s")"
  stop_all
}
frames_wayland() {  # PROGRAM
  local dir="$work/weston" wpid gpid line
  mkdir -p "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  XDG_RUNTIME_DIR="$dir/run" weston --backend=headless-backend.so --width="${screens[0]%x*}" \
    --height="${screens[0]#*x}" --socket=bench-0 --idle-time=0 --use-pixman --debug >"$dir/log" 2>&1 &
  wpid=$!
  for _ in $(seq 200); do [ -S "$dir/run/bench-0" ] && break; sleep 0.05; done
  HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" WAYLAND_DISPLAY=bench-0 QT_QPA_PLATFORM=wayland "$1" >"$dir/game.log" 2>&1 &
  gpid=$!
  count() {  # SECONDS: surface commits with damage heard in the timeline
    # The timeline ends by timeout: its status is not the count's.
    { XDG_RUNTIME_DIR="$dir/run" WAYLAND_DISPLAY=bench-0 timeout "$1" weston-debug timeline 2>/dev/null || true; } |
      grep -o '"core_commit_damage"' | wc -l || true
  }
  sleep 2.2
  line=$(count "$frame_s")
  echo "rolling $line $frame_s $(awk -v n="$line" -v s="$frame_s" 'BEGIN { printf "%.1f", n / s }')"
  sleep 3
  line=$(count "$frame_s")
  echo "still   $line $frame_s $(awk -v n="$line" -v s="$frame_s" 'BEGIN { printf "%.1f", n / s }')"
  kill "$gpid" "$wpid" 2>/dev/null || true
  wait "$gpid" "$wpid" 2>/dev/null || true
}
echo
echo "Frames from outside on ${screens[0]}: frames seconds per_second median_ms p99_ms"
for n in quillmere ${other:+other}; do
  prog=$quillmere
  [ "$n" = other ] && prog=$other/quillmere
  frames_x11 "$prog" | sed "s/^/  $n X11      /"
  frames_wayland "$prog" | sed "s/^/  $n Wayland  /"
done
echo "Targets: while rolling at least 0.95 times the refresh rate (60 Hz here), 99 % of the"
echo "intervals at most two refresh periods; no frames while still. Quillmere's own DAMAGE"
echo "while still includes its blinking text caret, if any widget shows one."

echo "Targets: start-up at most 1.1 times the floor's and half gtkpool's; memory at most"
echo "1.1 times the floor's, its excess the same within 1 MB at every size; CPU no worse"
echo "than before; self-play at least as fast as before."
