#!/usr/bin/env bash
# Every text the window shows in a language has a finished translation, and the translations
# kept in the repository are those of today's sources: lupdate reads the sources into a copy of
# the .ts file, which must then hold no unfinished message and be the same as the file itself.
# Usage: check_translations.sh LUPDATE SOURCES TS_FILE WORK_DIR [LUPDATE_OPTION...]
set -euo pipefail
(($# >= 4)) || {
    echo "usage: check_translations.sh LUPDATE SOURCES TS_FILE WORK_DIR [LUPDATE_OPTION...]" >&2
    exit 2
}
lupdate=$1 sources=$2 ts=$3 work=$4
shift 4
mkdir -p "$work"
copy=$work/$(basename "$ts")
cp -- "$ts" "$copy"
"$lupdate" -silent -recursive "$sources" -extensions cpp,h "$@" -ts "$copy"

failures=0
if grep -n 'type="unfinished"' "$copy" >"$work/unfinished"; then
    echo "FAIL: messages without a finished translation (translate them in $ts):" >&2
    grep -B1 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */    /' >&2
    failures=1
fi
if ! diff -u "$ts" "$copy" >"$work/changes"; then
    echo "FAIL: $ts is not the translation of today's sources; lupdate changes it so:" >&2
    cat "$work/changes" >&2
    failures=1
fi
((failures == 0)) && echo "every text has its finished translation"
exit "$failures"
