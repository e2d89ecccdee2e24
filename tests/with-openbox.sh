#!/usr/bin/env bash
# Runs a command with the openbox window manager on the X server of DISPLAY (see with-xvfb.sh),
# as on a desktop: windows framed with a title bar, placed, made full screen and kept out of a
# panel's place by the window manager. openbox reads only its shipped configuration, whatever
# the user's own.
# Usage: with-xvfb.sh WIDTHxHEIGHT with-openbox.sh COMMAND [ARGUMENT...]
set -euo pipefail
(($# >= 1)) || { echo "usage: with-openbox.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
[[ -n ${DISPLAY:-} ]] || { echo "with-openbox.sh: no DISPLAY" >&2; exit 2; }

state_dir=$(mktemp -d)
openbox_pid=
cleanup() {
    [[ -n $openbox_pid ]] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    rm -rf -- "$state_dir"
}
trap cleanup EXIT
# openbox runs the start-up command once it manages the screen.
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
    --startup "touch '$state_dir/managing'" >"$state_dir/openbox.log" 2>&1 &
openbox_pid=$!
for ((i = 0; i < 300; i++)); do
    [[ -e $state_dir/managing ]] && break
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -e $state_dir/managing ]] || {
    cat "$state_dir/openbox.log" >&2
    echo "with-openbox.sh: openbox did not start" >&2
    exit 1
}
"$@"
