#!/bin/bash
# Checks that the game's beeps are heard: starts a PulseAudio server whose only
# sink is a null sink (as an unprivileged user, on an anonymous socket in a
# temporary folder), lets the game play by itself under a bare X server, records
# what reached the sink and reports the loudest sample and the number of
# separate sounds. Everything it starts is stopped by its process id.
#
# usage: scripts/beep-check.sh [seconds [display]]     (defaults: 20 :151)
# The game is build/quillmere unless QUILLMERE names another.
set -u
secs=${1:-20}
display=${2:-:151}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${QUILLMERE:-$root/build/quillmere}
user=pasnd  # PulseAudio refuses to run as root

for tool in Xvfb pulseaudio parec od awk; do
  command -v $tool >/dev/null || { echo "beep-check: $tool is missing (apt-get install xvfb pulseaudio pulseaudio-utils)" >&2; exit 2; }
done
[ -x "$game" ] || { echo "beep-check: $game is not built" >&2; exit 2; }
[ -e /tmp/.X11-unix/X${display#:} ] && { echo "beep-check: display $display is in use; name another" >&2; exit 2; }

dir=$(mktemp -d)
pids=()
stop() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill ${pids[i]} 2>/dev/null; wait ${pids[i]} 2>/dev/null; done
  rm -rf "$dir"
}
trap stop EXIT

chmod 755 "$dir"
run_pulse=()
if [ "$(id -u)" -eq 0 ]; then
  id $user >/dev/null 2>&1 || useradd -M -r -s /usr/sbin/nologin $user || exit 2
  chown $user "$dir"
  run_pulse=(runuser -u $user --)
fi
printf 'load-module module-null-sink sink_name=null\nset-default-sink null\nload-module module-native-protocol-unix auth-anonymous=1 socket=%s/native\n' \
  "$dir" > "$dir/default.pa"
"${run_pulse[@]}" env HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir" \
  pulseaudio -n -F "$dir/default.pa" --exit-idle-time=-1 --daemonize=no --log-target=file:"$dir/pulse.log" \
  >"$dir/runuser.log" 2>&1 &
pids+=($!)
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$dir/native" ] && [ -e /tmp/.X11-unix/X${display#:} ] && break
  sleep 0.1
done
[ -S "$dir/native" ] || { echo "beep-check: the sound server did not start:" >&2; cat "$dir/pulse.log" >&2; exit 2; }
export PULSE_SERVER=unix:$dir/native

parec -d null.monitor --format=s16le --rate=44100 --channels=1 --raw > "$dir/heard.raw" &
pids+=($!)
sleep 0.5
mkdir -p "$dir/home" "$dir/game"
chmod 700 "$dir/game"
echo "beep-check: $secs s of self-play on $display, the sound server at $PULSE_SERVER"
DISPLAY=$display HOME="$dir/home" XDG_CONFIG_HOME= XDG_RUNTIME_DIR="$dir/game" QUILLMERE_QUIT_AFTER_MS=$((secs * 1000)) "$game" &
game_pid=$!
pids+=($game_pid)
wait $game_pid
status=$?
sleep 0.5  # the last sound's tail

# A sound: samples above a tenth of full scale; two sounds are apart by at
# least 50 ms of quiet.
od -An -v -td2 -w2 "$dir/heard.raw" | awk -v quiet=2205 '
  { a = $1 < 0 ? -$1 : $1; if (a > peak) peak = a
    if (a > 3277) { if (n - last > quiet) { sounds++; at = at sprintf(" %.2f", n / 44100) } last = n }
    n++ }
  BEGIN { last = -1e9 }
  END { printf "beep-check: game exit status %d; recorded %.1f s; peak sample %d of 32767; %d sounds heard\n", '"$status"', n / 44100, peak, sounds
        if (sounds) print "beep-check: sounds start at (s):" at
        exit peak > 3277 ? 0 : 1 }'
heard=$?
[ $heard -eq 0 ] && echo "beep-check: the beeps reached the sound server" || echo "beep-check: nothing was heard"
exit $heard
