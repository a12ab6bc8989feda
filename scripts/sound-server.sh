#!/usr/bin/env bash
# A PulseAudio server of the tests' own, so the sound tests neither need nor touch the user's:
# one null output "VeldrinTestOutput" (sink veldrin_out) and an input "VeldrinTestInput"
# (source veldrin_in) remapped from its monitor, so what is played on the output can be
# recorded from the input.
#   scripts/sound-server.sh start DIR   starts it with its socket in DIR; prints the PULSE_SERVER value
#   scripts/sound-server.sh stop DIR    stops it and removes DIR
set -euo pipefail
action=${1:?start or stop}
dir=${2:?folder for the server}

case $action in
start)
  mkdir -p "$dir"
  # Its own home and runtime folder: no configuration, cookie or socket of the user's is read.
  HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
    --log-target=file:"$dir/server.log" \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=veldrin_out channels=1 sink_properties=device.description=VeldrinTestOutput" \
    -L "module-remap-source master=veldrin_out.monitor source_name=veldrin_in channels=1 source_properties=device.description=VeldrinTestInput" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$dir/server.pid"
  for _ in $(seq 100); do
    if PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1; then
      echo "unix:$dir/native"
      exit 0
    fi
    sleep 0.1
  done
  echo "The test sound server did not start; its log:" >&2
  cat "$dir/server.log" >&2 || true
  kill "$(cat "$dir/server.pid")" 2>/dev/null || true
  exit 1
  ;;
stop)
  if [[ -f $dir/server.pid ]]; then
    pid=$(cat "$dir/server.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
