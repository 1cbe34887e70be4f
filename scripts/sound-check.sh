#!/bin/bash
# Measures what the game's sounds do at a sound server: starts one whose only
# sink is a null sink (tests/qt/null_sink.sh), replays a seeded self-play game
# under a bare X server with the sound chosen, records the sink's monitor in
# stereo and reads the recording against the game's own log of each sound it
# started (QUILLMERE_SOUND_LOG): how many were heard, each one's delay from
# the moment the game showed its contact, its loudness and its side.
# Everything it starts is stopped by its process id.
#
# usage: scripts/sound-check.sh [table|beep|off [seconds [display [record]]]]
#        (defaults: table 20 :152 tests/data/records/seed7-game1.quillmere)
# The game is build/quillmere unless QUILLMERE names another.
set -u
choice=${1:-table}
secs=${2:-20}
display=${3:-:152}
root=$(cd "$(dirname "$0")/.." && pwd)
record=${4:-$root/tests/data/records/seed7-game1.quillmere}
game=${QUILLMERE:-$root/build/quillmere}
case $choice in beep) sound=0 ;; table) sound=1 ;; off) sound=2 ;;
  *) echo "sound-check: the sound is table, beep or off" >&2; exit 2 ;; esac

for tool in Xvfb pulseaudio parec python3; do
  command -v $tool >/dev/null || { echo "sound-check: $tool is missing (apt-get install xvfb pulseaudio pulseaudio-utils python3)" >&2; exit 2; }
done
[ -x "$game" ] || { echo "sound-check: $game is not built" >&2; exit 2; }
[ -e /tmp/.X11-unix/X${display#:} ] && { echo "sound-check: display $display is in use; name another" >&2; exit 2; }

dir=$(mktemp -d)
chmod 755 "$dir"  # the sound server, run as a user of its own, reaches its folder inside
pids=()
stop() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill ${pids[i]} 2>/dev/null; wait ${pids[i]} 2>/dev/null; done
  bash "$root/tests/qt/null_sink.sh" stop "$dir/pulse"
  rm -rf "$dir"
}
trap stop EXIT

bash "$root/tests/qt/null_sink.sh" start "$dir/pulse" || exit 2
export PULSE_SERVER=unix:$dir/pulse/native
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X${display#:} ] && break; sleep 0.1; done

# The recording's first sample is stamped with the wall clock when its first
# bytes arrive, less what they hold and the recorder's own latency.
parec -d null.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=5 > "$dir/heard.raw" &
pids+=($!)
for _ in $(seq 400); do [ -s "$dir/heard.raw" ] && break; sleep 0.005; done
seen=$(date +%s.%N)
first_bytes=$(stat -c %s "$dir/heard.raw")

mkdir -p "$dir/home/.config/quillmere" "$dir/game"
chmod 700 "$dir/game"
printf '[General]\npocket_size=1192\nball_size=397\ntrails=1\nsound=%s\nmono=0\nvolume=100\n' $sound \
  > "$dir/home/.config/quillmere/quillmere.conf"
echo "sound-check: $secs s of $(basename "$record") replayed with the sound $choice on $display, the sound server at $PULSE_SERVER"
DISPLAY=$display HOME="$dir/home" XDG_CONFIG_HOME= XDG_DATA_HOME="$dir/home" XDG_RUNTIME_DIR="$dir/game" \
  QUILLMERE_QUIT_AFTER_MS=$((secs * 1000)) QUILLMERE_SOUND_LOG="$dir/sounds.log" \
  "$game" --replay "$record" 2> "$dir/game.err" &
game_pid=$!
pids+=($game_pid)
wait $game_pid
status=$?
sleep 0.5  # the last sound's tail
cat "$dir/game.err" >&2
touch "$dir/sounds.log"

python3 - "$dir/heard.raw" "$dir/sounds.log" "$seen" "$first_bytes" "$choice" "$status" <<'PY'
import struct, sys, statistics
raw, log, seen, first_bytes, choice, status = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4]), sys.argv[5], int(sys.argv[6])
rate = 44100
data = open(raw, 'rb').read()
n = len(data) // 4
frames = struct.unpack('<%dh' % (2 * n), data[:4 * n])
left, right = frames[0::2], frames[1::2]
start = seen - first_bytes / 4 / rate  # wall clock of the first frame
# Onsets: 2 ms windows whose peak is above a floor and over three times the
# loudest of the 10 ms before it, so a sound that starts while another rings
# is told apart; one onset per 10 ms.
win = rate // 500
floor = 150
onsets, peaks = [], []
for w in range(n // win):
    a = w * win
    pk = max(max(abs(v) for v in left[a:a + win]), max(abs(v) for v in right[a:a + win]))
    before = max(peaks[-5:] or [0])
    peaks.append(pk)
    if pk > floor and pk > 3 * before and (not onsets or w - onsets[-1] >= 5):
        onsets.append(w)
print("sound-check: game exit status %d; recorded %.1f s; peak sample %d of 32767; %d sounds heard"
      % (status, n / rate, max(peaks or [0]), len(onsets)))
starts = []
for line in open(log):
    t, kind, loud, pan = line.split()
    starts.append((float(t), kind, float(loud), float(pan)))
batches = sorted({s[0] for s in starts})
print("sound-check: the game started %d sounds in %d batches (%s)" % (len(starts), len(batches),
      ", ".join("%d %s" % (sum(1 for s in starts if s[1] == k), k) for k in ("cue", "ball", "cushion", "pocket"))))
if choice == "off":
    sys.exit(0 if not onsets else 1)
if choice == "beep":
    sys.exit(0 if onsets else 1)
# Each batch against the first onset after it, and its side and loudness in the 30 ms after that onset.
delays, sides, pairs = [], [0, 0], []
used = set()
for b in batches:
    at = (b - start) * 500  # in windows
    later = [o for o in onsets if o >= at - 5 and o not in used]
    if not later or later[0] - at > 100:  # nothing within 200 ms
        continue
    o = later[0]
    used.add(o)
    delays.append((o - at) * 2)  # ms
    sounds = [s for s in starts if s[0] == b]
    a = o * win
    el = sum(v * v for v in left[a:a + rate // 33])
    er = sum(v * v for v in right[a:a + rate // 33])
    if len(sounds) == 1 and abs(sounds[0][3]) > 0.2:
        sides[(sounds[0][3] < 0) == (el > er)] += 1
    if len(sounds) == 1 and sounds[0][1] == "ball":
        pairs.append((sounds[0][2], (el + er) ** 0.5))
print("sound-check: %d of %d batches heard within 200 ms; delay from the shown contact: median %.0f ms, most %.0f ms"
      % (len(delays), len(batches), statistics.median(delays) if delays else -1, max(delays) if delays else -1))
print("sound-check: single sounds off the middle heard on their own side: %d of %d" % (sides[1], sum(sides)))
if len(pairs) > 2:
    pairs.sort()
    order = sum(1 for i in range(1, len(pairs)) if pairs[i][1] >= pairs[i - 1][1])
    print("sound-check: lone ball contacts louder the harder: %d of %d neighbours in order (loudness %.2f .. %.2f)"
          % (order, len(pairs) - 1, pairs[0][0], pairs[-1][0]))
sys.exit(0 if delays and max(delays) <= 50 and sides[0] == 0 else 1)
PY
