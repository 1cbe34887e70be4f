#!/usr/bin/env bash
# Soak of whole self-play games with every tick checked (`selfplay --check`:
# finite values, no endless event loop, no ball on another or far past a
# cushion line): four screens x the smallest, first-start and largest ball
# sizes x the smallest, first-start and largest pocket sizes, each played for
# the given number of games with each seed, two processes at a time. Prints a
# summary: games, outcomes, failed checks, the most passes any tick took, and
# the seconds it took. Exit status 1 when any check failed.
#
#   bench/soak.sh [GAMES_PER_COMBINATION [SEED ...]]
#
# Defaults: 2223 games and seed 1: 9 combinations a screen, 20,007 games on
# each of the four screens, 80,028 in all.
# Environment: SIM the simulator (default build/quillmere-sim, then any
# build-*/quillmere-sim), JOBS processes at a time (default 2), OUT the folder
# for logs and replays of failed ticks (default a new temporary folder);
# SCREENS, BALLS and POCKETS replace the lists below (space-separated).
set -euo pipefail

games=${1:-2223}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1)
case $games in '' | *[!0-9]* | 0) echo "soak.sh: games per combination must be a whole number of at least 1" >&2; exit 2 ;; esac
for s in "${seeds[@]}"; do
    case $s in '' | *[!0-9]*) echo "soak.sh: a seed must be a whole number, not '$s'" >&2; exit 2 ;; esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${SIM:-}" ]; then
    for c in "$root"/build/quillmere-sim "$root"/build-*/quillmere-sim; do
        if [ -x "$c" ]; then SIM=$c; break; fi
    done
fi
[ -x "${SIM:-}" ] || { echo "soak.sh: no quillmere-sim found; build it or set SIM" >&2; exit 2; }
jobs=${JOBS:-2}
out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/quillmere-soak.XXXXXX")}
mkdir -p "$out/logs" "$out/replays"

# Screens in pixels at 96 dots per inch, the largest first (its games are the
# longest); ball and pocket sizes as the slider values: smallest, first-start
# and largest.
read -r -a screens <<<"${SCREENS:-3840x2160 1920x1080 1024x768 640x480}"
read -r -a balls <<<"${BALLS:-300 397 495}"
read -r -a pockets <<<"${POCKETS:-900 1192 1485}"

list=$out/jobs
: >"$list"
for seed in "${seeds[@]}"; do
    for screen in "${screens[@]}"; do
        for ball in "${balls[@]}"; do
            for pocket in "${pockets[@]}"; do
                echo "$screen $ball $pocket $seed" >>"$list"
            done
        done
    done
done

run_one() {
    local screen=$1 ball=$2 pocket=$3 seed=$4
    local name="$screen-b$ball-p$pocket-s$seed"
    local status=0
    "$SIM" selfplay --games "$games" --seed "$seed" --screen "$screen" --ball-size "$ball" \
        --pocket-size "$pocket" --check --replay-dir "$out/replays/$name" \
        >"$out/logs/$name.out" 2>"$out/logs/$name.err" || status=$?
    # Only the summary line is kept; the per-game lines add nothing here.
    tail -n 1 "$out/logs/$name.out" >"$out/logs/$name.summary"
    rm -f "$out/logs/$name.out"
    echo "$status" >"$out/logs/$name.status"
}
export -f run_one
export SIM games out

start=$(date +%s.%N)
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$list"
end=$(date +%s.%N)

# Sums the numbers of the summary lines, key by key.
cat "$out"/logs/*.summary | awk -v secs="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v combos="$(wc -l <"$list")" '
    function num(key,   m) {
        if (match($0, "\"" key "\":[0-9]+")) return substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 3) + 0
        return 0
    }
    {
        games += num("games"); won += num("won"); redfirst += num("redfirst")
        sudden += num("suddendeath"); unfinished += num("unfinished"); failures += num("failures")
        p = num("most_passes"); if (p > passes) passes = p
        runs++
    }
    END {
        printf "combinations run: %d of %d\n", runs, combos
        printf "games:            %d\n", games
        printf "won:              %d\n", won
        printf "redfirst:         %d\n", redfirst
        printf "suddendeath:      %d\n", sudden
        printf "unfinished:       %d\n", unfinished
        printf "failed checks:    %d\n", failures
        printf "most passes:      %d (in one tick)\n", passes
        printf "seconds:          %.1f\n", secs
    }'

# Games and failed checks on each screen, with the seconds its runs took one after another.
for screen in "${screens[@]}"; do
    cat "$out"/logs/"$screen"-*.summary 2>/dev/null | awk -v screen="$screen" '
        function num(key) {
            if (match($0, "\"" key "\":[0-9.e+-]+")) return substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 3) + 0
            return 0
        }
        { games += num("games"); failures += num("failures"); secs += num("seconds") }
        END { printf "  %-10s %7d games, %d failed checks, %.1f s of runs\n", screen, games, failures, secs }'
done

bad=0
for f in "$out"/logs/*.status; do
    status=$(cat "$f")
    [ "$status" = 0 ] && continue
    if [ $bad -eq 0 ]; then echo "failures (logs and replays in $out):"; fi
    bad=1
    name=$(basename "$f" .status)
    echo "  $name: exit status $status"
    sed 's/^/    /' "$out/logs/$name.err"
done
[ $bad -eq 0 ] || exit 1
echo "logs in $out"
