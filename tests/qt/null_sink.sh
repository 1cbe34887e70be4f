#!/usr/bin/env bash
# Starts or stops a sound server whose one sink is a null sink, for the tests
# that record what reaches it. Everything lives in DIR: the server's socket
# (DIR/native, anonymous clients allowed), its configuration, log and process
# id. PulseAudio will not run as root; there it runs as a system user of its own.
#   null_sink.sh start DIR     returns once the socket accepts clients
#   null_sink.sh stop DIR
set -euo pipefail
mode=$1 dir=$2
pidfile=$dir/pulse.pid
user=pasnd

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
    command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed" >&2; exit 2; }
    stop
    mkdir -p "$dir"
    chmod 755 "$dir"
    rm -f "$dir/native"
    run=()
    if [ "$(id -u)" -eq 0 ]; then
      # Two runs at once may both make the user; one of them finds it made.
      id $user >/dev/null 2>&1 || useradd -M -r -s /usr/sbin/nologin $user 2>/dev/null || id $user >/dev/null
      chown $user "$dir"
      run=(setpriv --reuid="$(id -u $user)" --regid="$(id -g $user)" --clear-groups)
    fi
    printf 'load-module module-null-sink sink_name=null\nset-default-sink null\nload-module module-native-protocol-unix auth-anonymous=1 socket=%s/native\n' \
      "$dir" >"$dir/default.pa"
    "${run[@]}" env HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir" \
      setsid pulseaudio -n -F "$dir/default.pa" --exit-idle-time=-1 --daemonize=no \
      --log-target=file:"$dir/pulse.log" </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 200); do
      [ -S "$dir/native" ] && exit 0
      kill -0 "$(cat "$pidfile")" 2>/dev/null || break
      sleep 0.05
    done
    echo "the sound server did not start; its log:" >&2
    cat "$dir/pulse.log" >&2 || true
    stop
    exit 1
    ;;
  stop) stop ;;
  *) echo "usage: null_sink.sh start DIR | stop DIR" >&2; exit 2 ;;
esac
