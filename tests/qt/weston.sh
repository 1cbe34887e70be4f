#!/usr/bin/env bash
# Starts or stops the headless Wayland compositor that the Qt tests run
# against a second time. Everything it uses lives in DIR: its own runtime
# directory (so the socket name cannot meet another compositor's), its log
# and its process id.
#   weston.sh start DIR SOCKET     returns once the socket accepts clients
#   weston.sh stop DIR
set -euo pipefail
mode=$1 dir=$2
runtime=$dir/runtime
pidfile=$dir/weston.pid

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    fi
    rm -f "$pidfile"
  fi
}

case $mode in
  start)
    socket=$3
    stop  # one left over from an interrupted run
    mkdir -p "$runtime"
    chmod 700 "$runtime"
    rm -f "$runtime/$socket" "$runtime/$socket.lock"
    XDG_RUNTIME_DIR=$runtime setsid weston --backend=headless-backend.so --width=1024 --height=768 \
      --socket="$socket" --idle-time=0 --use-pixman >"$dir/weston.log" 2>&1 </dev/null &
    echo $! >"$pidfile"
    # Ready when the socket is there; gone when weston gave up.
    for _ in $(seq 200); do
      [ -S "$runtime/$socket" ] && exit 0
      kill -0 "$(cat "$pidfile")" 2>/dev/null || break
      sleep 0.05
    done
    echo "weston did not start; its log:" >&2
    cat "$dir/weston.log" >&2
    stop
    exit 1
    ;;
  stop) stop ;;
  *) echo "usage: weston.sh start DIR SOCKET | stop DIR" >&2; exit 2 ;;
esac
