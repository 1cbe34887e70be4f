#!/usr/bin/env bash
# Records the kept corpus of game records (tests/data/records) again: the
# self-play games with the simulator, and the games played in the window with
# the mouse and with the keyboard through the Qt tests. Run it after a change
# of physics, which the test suite shows as kept records that no longer verify.
#   scripts/record-corpus.sh [BUILD_DIR]   (default: build, configured from this tree)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target quillmere-sim qt_tests >&2
dir=tests/data/records
sim=$build/quillmere-sim
rm -f -- "$dir"/*.quillmere
# Several seeds and screens, small balls and pockets without trails among them.
"$sim" selfplay --games 3 --seed 7 --record "$dir" >/dev/null
"$sim" selfplay --games 2 --seed 11 --screen 800x600 --ball-size 300 --pocket-size 900 --trails 0 \
  --record "$dir" >/dev/null
"$sim" selfplay --games 1 --seed 5 --screen 1920x1080 --record "$dir" >/dev/null
# The games played in the window write themselves into the corpus.
QM_RECORD_CORPUS=1 QT_QPA_PLATFORM=offscreen "$build/qt_tests" --gtest_filter='*KeptAsTheCorpusHoldsIt*' >&2
"$sim" verify "$dir"/*.quillmere
ls "$dir"/*.quillmere
