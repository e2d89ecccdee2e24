#!/usr/bin/env bash
# Runs a command COUNT times, at most PARALLEL at once, each within LIMIT seconds; fails, with the
# output of the run, when any run fails or overruns.
# Usage: repeat.sh COUNT PARALLEL LIMIT COMMAND [ARGUMENT...]
set -euo pipefail
(($# >= 4)) || { echo "usage: repeat.sh COUNT PARALLEL LIMIT COMMAND [ARGUMENT...]" >&2; exit 2; }
count=$1 parallel=$2 limit=$3
shift 3
logs=$(mktemp -d)
trap 'rm -rf -- "$logs"' EXIT

run() {
    local n=$1 status=0
    shift
    timeout --kill-after=5 "$limit" "$@" >"$logs/$n.log" 2>&1 || status=$?
    if ((status != 0)); then
        echo "run $n of $count ended with status $status$( ((status == 124)) && echo ' (overran)'):"
        sed 's/^/    /' "$logs/$n.log"
        return 1
    fi
}
export -f run
export logs count limit

failed=0
seq 1 "$count" | xargs -P "$parallel" -I{} bash -c 'run "$@"' _ {} "$@" || failed=1
((failed == 0)) && echo "$count of $count runs ended cleanly"
exit "$failed"
