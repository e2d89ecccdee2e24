#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display number itself
# (-displayfd), so tests that run at the same time never meet on one server, as they can with
# xvfb-run's own choice of number.
# Usage: with-xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -euo pipefail
(($# >= 2)) || { echo "usage: with-xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]" >&2; exit 2; }
size=$1
shift

fifo_dir=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf -- "$fifo_dir"
}
trap cleanup EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo_dir/display" \
    >"$fifo_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$fifo_dir/display" || {
    cat "$fifo_dir/xvfb.log" >&2
    echo "with-xvfb.sh: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=:$number
unset XAUTHORITY
"$@"
