#!/bin/bash
# Starts the game under a private X server with a session bus of its own and
# prints, through AT-SPI, what a screen reader hears: the window, the balls,
# the sliders and the messages as they appear, while it takes over a game,
# turns the aim and plays a shot through the accessibility interface.
#   scripts/hear.sh [display] [game]      display :99 and build/quillmere by default
# Needs the packages of the "hear" group of scripts/deps.txt; Debian's own
# python3, which has pyatspi.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
display="${1:-:99}"
game="${2:-$here/../build/quillmere}"

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
config="$(mktemp -d)"
gpid=""
eval "$(dbus-launch --sh-syntax)"
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  kill "$xpid" "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$config"
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# Asking for the desktop starts the accessibility bus before the game looks for it.
/usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0)'
XDG_CONFIG_HOME="$config" "$game" 2>/dev/null &
gpid=$!
/usr/bin/python3 "$here/hear.py"
