#!/usr/bin/env bash
# Runs the program with command lines that must be answered without starting the window, and
# checks each one's exit status, standard output and standard error.
# Usage: command_line.sh PROGRAM VERSION
#
# The whole line, Qt's own options among the rest, is read before Qt looks for a display: help,
# the version and every mistake run with a platform plugin that does not exist, which would end
# the program if it made its QApplication, or with no display and no runtime folder, where Qt
# would have its own say. A window asked for without a display is told in one line too. Any run
# that starts the window instead never ends, and is stopped.
set -uo pipefail
(($# == 2)) || {
    echo "usage: command_line.sh PROGRAM VERSION" >&2
    exit 2
}
program=$1
version=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
# Where Qt looks for the user's runtime folder, so that it has nothing to say about it.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# File names are UTF-8 text, as in a UTF-8 locale.
export LC_ALL=C.UTF-8

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

# An X display nothing answers on.
for number in {97..90}; do
    [[ -e /tmp/.X11-unix/X$number ]] || break
done
silent_display=:$number

# expect PLACE STATUS STDOUT STDERR -- ARGUMENT...: STDOUT and STDERR are what the streams must
# hold exactly, a newline after each nonempty one; STDOUT "usage" stands for the help, whose
# first line alone is compared here. PLACE is a platform plugin's name for QT_QPA_PLATFORM, with
# no display named, or: "default", Qt's own choice with no display to be had; "bare", that and
# no runtime folder either; "offscreen-bare", the offscreen platform without a runtime folder;
# "silent", Qt's own choice with DISPLAY naming a display nothing answers on.
expect() {
    local place=$1 status=$2 out=$3 err=$4
    shift 5
    local case="orvalin $* ($place)" actual
    local -a environment
    local -a nowhere=(-u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY)
    case $place in
    default) environment=("${nowhere[@]}") ;;
    bare) environment=("${nowhere[@]}" -u XDG_RUNTIME_DIR) ;;
    offscreen-bare) environment=(-u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen) ;;
    silent) environment=("${nowhere[@]}" -u XDG_RUNTIME_DIR "DISPLAY=$silent_display") ;;
    *) environment=(-u DISPLAY -u WAYLAND_DISPLAY "QT_QPA_PLATFORM=$place") ;;
    esac
    env "${environment[@]}" timeout 60 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
    actual=$?
    ((actual == 124)) && fail "$case: still running after 60 s (the window started?)"
    ((actual == status)) || fail "$case: exit status $actual, not $status"
    if [[ $out == usage ]]; then
        [[ $(head -n 1 "$scratch/out") == 'Usage: orvalin [options] [FILE.orvalin]' ]] \
            || fail "$case: standard output does not begin with the usage line:"$'\n'"$(cat "$scratch/out")"
    else
        cmp -s "$scratch/out" <([[ -z $out ]] || printf '%s\n' "$out") \
            || fail "$case: standard output is:"$'\n'"$(cat "$scratch/out")"
    fi
    cmp -s "$scratch/err" <([[ -z $err ]] || printf '%s\n' "$err") \
        || fail "$case: standard error is:"$'\n'"$(cat "$scratch/err")"
}

none=no-such-platform
options='the options are --eye, --lens, --any-axis, --practice, --lecture, --case, --zoom, --fullscreen, --language, --export, --scale, --patient-view, --target, --pupil, --view-size, --export-view, --help and --version'

# png_size FILE: the width x height of a PNG picture, from its header.
png_size() {
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    printf '%dx%d' "0x${hex:0:8}" "0x${hex:8:8}"
}
expect $none 0 usage '' -- --help
expect $none 0 usage '' -- -h --eye 9,0,180
expect $none 0 "orvalin $version" '' -- --version
expect $none 2 '' 'orvalin: --eye: sphere 9 is off the grid; use -5.00 to +5.00 in steps of 0.25' \
    -- --eye 9,0,180
expect $none 2 '' 'orvalin: --lens: axis 181 is not allowed; use a whole number of degrees from 1 to 180' \
    -- --lens -1,-0.5,181
expect $none 2 '' 'orvalin: --eye: -2,-1 is not three comma-separated numbers sphere,cylinder,axis, such as -2.00,-1.00,180' \
    -- --eye -2,-1
expect $none 2 '' 'orvalin: --eye is given more than once; give it once' \
    -- --eye -2,-1,180 --eye -2,-1,180
expect $none 2 '' 'orvalin: --lens needs a value: sphere,cylinder,axis such as -1.00,-0.50,90' \
    -- --lens

expect $none 2 '' "orvalin: unknown option --bogus; $options" -- --bogus
expect $none 2 '' "orvalin: unexpected argument figure.png; $options" -- figure.png
# An argument that is no option's value is not one of Qt's options either: told at once, with
# no display.
expect default 2 '' "orvalin: unexpected argument junk; $options" -- junk
expect default 2 '' "orvalin: unexpected argument junk; $options" \
    -- --eye 1,0,180 junk --export "$scratch/junk.png"
expect default 2 '' "orvalin: unexpected argument junk; $options" -- -style fusion junk
[[ -e $scratch/junk.png ]] && fail "an export with a stray argument wrote $scratch/junk.png"

# A figure is written without a window and without a display, and nothing is said of it.
expect $none 0 '' '' -- --eye -2,-1,180 --lens -1,-0.5,90 --export "$scratch/a.png"
[[ $(png_size "$scratch/a.png" 2>/dev/null) == 747x525 ]] \
    || fail "orvalin --export a.png: not a 747 x 525 PNG picture"
expect $none 0 '' '' -- --eye -2,-1,180 --export "$scratch/b.PNG" --scale 2
[[ $(png_size "$scratch/b.PNG" 2>/dev/null) == 1494x1050 ]] \
    || fail "orvalin --export b.PNG --scale 2: not a 1494 x 1050 PNG picture"
expect $none 0 '' '' -- --export "$scratch/c.svg"
grep -q '<svg' "$scratch/c.svg" 2>/dev/null || fail "orvalin --export c.svg: no SVG drawing"
expect $none 0 '' '' -- --export "$scratch/d.pdf"
[[ $(head -c 5 "$scratch/d.pdf" 2>/dev/null) == %PDF- ]] || fail "orvalin --export d.pdf: no PDF"
# Mistakes in the figure's options write nothing.
expect $none 2 '' "orvalin: --export: $scratch/e.gif has an unknown file type; use .png, .svg or .pdf" \
    -- --export "$scratch/e.gif"
expect $none 2 '' "orvalin: --export: cannot write $scratch/none/f.png; its folder $scratch/none does not exist" \
    -- --export "$scratch/none/f.png"
expect $none 2 '' 'orvalin: --scale: only with --export to a .png file' \
    -- --export "$scratch/g.svg" --scale 2
expect $none 2 '' 'orvalin: --zoom: 175 is not allowed; use 100, 125, 150, 200, 250, 300 or 400' \
    -- --zoom 175
for file in e.gif none/f.png g.svg; do
    [[ -e $scratch/$file ]] && fail "a mistaken export wrote $scratch/$file"
done
# The patient's view is written as a PNG of its size, alone or with the figure, without a window
# and without a display; its mistakes write nothing.
expect $none 0 '' '' -- --eye -2,-1,180 --target dial --export-view "$scratch/view.png"
[[ $(png_size "$scratch/view.png" 2>/dev/null) == 512x512 ]] \
    || fail "orvalin --export-view view.png: not a 512 x 512 PNG picture"
expect $none 0 '' '' -- --export "$scratch/both.svg" --export-view "$scratch/both.png" --view-size 200
[[ $(png_size "$scratch/both.png" 2>/dev/null) == 200x200 ]] && grep -q '<svg' "$scratch/both.svg" \
    || fail "orvalin --export both.svg --export-view both.png: not both written"
expect $none 2 '' "orvalin: --export-view: $scratch/view.svg is not a .png file; the patient's view is written as .png" \
    -- --export-view "$scratch/view.svg"
expect $none 2 '' 'orvalin: --pupil: 9 is not allowed; use 2 to 8 in steps of 0.5 millimetres' \
    -- --export-view "$scratch/h.png" --pupil 9
for file in view.svg h.png; do
    [[ -e $scratch/$file ]] && fail "a mistaken export of the view wrote $scratch/$file"
done
# A lecture's case is dialled as --eye and --lens dial it: the same figure, written without a
# display. A bad lecture, or a case it does not have, is told before anything is shown.
printf '%s\n' '{"format": "orvalin-lecture", "version": 1, "title": "Week 3", "cases": [' \
    '{"name": "Myopia", "eye": {"sphere": -2.0, "cylinder": -1.0, "axis": 180}},' \
    '{"name": "Crossed", "eye": {"sphere": -2.0, "cylinder": -1.0, "axis": 180},' \
    ' "lens": {"sphere": -1.0, "cylinder": -0.5, "axis": 90}},' \
    '{"name": "Oblique", "eye": {"sphere": -2.0, "cylinder": -1.0, "axis": 30},' \
    ' "lens": {"sphere": -1.0, "cylinder": -0.5, "axis": 45}}]}' >"$scratch/week.orvalin"
expect $none 0 '' '' -- "$scratch/week.orvalin" --case 2 --export "$scratch/lecture.png"
cmp -s "$scratch/a.png" "$scratch/lecture.png" \
    || fail "orvalin week.orvalin --case 2 --export: not the figure of --eye and --lens"
expect $none 0 '' '' -- "$scratch/week.orvalin" --case 3 --export "$scratch/oblique.png"
expect $none 0 '' '' -- --eye -2,-1,30 --lens -1,-0.5,45 --export "$scratch/oblique-eye.png"
cmp -s "$scratch/oblique.png" "$scratch/oblique-eye.png" \
    || fail "orvalin week.orvalin --case 3 --export: not the figure of --eye and --lens at 30 and 45"
expect $none 0 '' '' -- --lecture "$scratch/week.orvalin" --export "$scratch/first.png"
expect $none 0 '' '' -- --eye -2,-1,180 --export "$scratch/eye.png"
cmp -s "$scratch/first.png" "$scratch/eye.png" \
    || fail "orvalin --lecture week.orvalin --export: not the figure of its first case"
# A drawing's title names the case, as the title bar does.
expect $none 0 '' '' -- --lecture "$scratch/week.orvalin" --export "$scratch/first.svg"
grep -q '<title>Form1 — Myopia</title>' "$scratch/first.svg" \
    || fail "orvalin --lecture week.orvalin --export first.svg: the drawing is not titled by the case"
# Names with the markup's own characters make a drawing any XML reader opens, titled as named.
printf '%s\n' '{"format": "orvalin-lecture", "version": 1, "title": "<A> & \"B\"", "cases": [' \
    '{"name": "複性近視乱視 & 交差レンズ <b>\"1\"</b> '"'"'2'"'"' > 3", "eye": {"sphere": -2.0, "cylinder": -1.0, "axis": 180}}]}' \
    >"$scratch/markup.orvalin"
expect $none 0 '' '' -- --lecture "$scratch/markup.orvalin" --export "$scratch/markup.svg"
xmllint --noout "$scratch/markup.svg" 2>/dev/null \
    || fail "orvalin --lecture markup.orvalin --export markup.svg: the drawing is not well-formed XML"
[[ $(xmllint --xpath 'string(/*[local-name()="svg"]/*[local-name()="title"])' "$scratch/markup.svg" 2>/dev/null) \
    == "Form1 — 複性近視乱視 & 交差レンズ <b>\"1\"</b> '2' > 3" ]] \
    || fail "orvalin --lecture markup.orvalin --export markup.svg: the title is not the case's name"
sed 's/"axis": 90}/"axis": 181}/' "$scratch/week.orvalin" >"$scratch/bad.orvalin"
expect $none 2 '' "orvalin: $scratch/bad.orvalin: line 4, column 53: case 2 \"Crossed\": lens.axis 181 is out of range; use a whole number from 1 to 180" \
    -- "$scratch/bad.orvalin" --export "$scratch/bad.png"
expect $none 2 '' 'orvalin: --case: 4 is out of range; the lecture has 3 cases, use 1 to 3' \
    -- --lecture "$scratch/week.orvalin" --case 4 --export "$scratch/case4.png"
mkfifo "$scratch/pipe.orvalin"
expect $none 2 '' "orvalin: $scratch/pipe.orvalin: it is a named pipe, not a regular file" \
    -- "$scratch/pipe.orvalin"
for file in bad.png case4.png; do
    [[ -e $scratch/$file ]] && fail "a mistaken lecture wrote $scratch/$file"
done
# A special file is left alone, even behind a link; a link to a regular file is written through.
mkfifo "$scratch/pipe.png"
expect $none 2 '' "orvalin: --export: cannot write $scratch/pipe.png; it is a named pipe, not a regular file" \
    -- --export "$scratch/pipe.png"
[[ -p $scratch/pipe.png ]] || fail "orvalin --export pipe.png: the named pipe is gone"
if ((EUID == 0)); then
    mknod "$scratch/node" c 1 3
    ln -s node "$scratch/device.png"
    expect $none 2 '' "orvalin: --export: cannot write $scratch/device.png, which leads to $scratch/node; it is a device, not a regular file" \
        -- --export "$scratch/device.png"
    [[ -c $scratch/node && -L $scratch/device.png ]] \
        || fail "orvalin --export device.png: the device or the link to it is gone"
fi
printf 'the figure of last week' >"$scratch/kept.png"
ln -s kept.png "$scratch/through.png"
expect $none 0 '' '' -- --export "$scratch/through.png"
[[ -L $scratch/through.png && $(png_size "$scratch/kept.png" 2>/dev/null) == 747x525 ]] \
    || fail "orvalin --export through.png: the link is gone or its file holds no figure"
# Names are written out on one line: control characters escaped, and a name that is not UTF-8
# text (here a Latin-1 byte) refused rather than written under another name.
expect $none 2 '' "orvalin: --export: cannot write $scratch/no\\nfolder/x.png; its folder $scratch/no\\nfolder does not exist" \
    -- --export "$scratch/no"$'\n'"folder/x.png"
expect $none 2 '' "orvalin: --export: cannot write $scratch/caf\\xe9.png; its name is not UTF-8 text" \
    -- --export "$scratch/caf"$'\xe9'".png"
caf=$(LC_ALL=C find "$scratch" -name 'caf*')
[[ -n $caf ]] && fail "orvalin --export caf\\xe9.png wrote $caf"
# A file refused keeps every byte.
printf 'the figure of last week' >"$scratch/old.png"
expect $none 2 '' 'orvalin: --scale: 9 is not allowed; use a number from 0.5 to 8' \
    -- --export "$scratch/old.png" --scale 9
[[ $(cat "$scratch/old.png") == 'the figure of last week' ]] || fail "a refused export changed old.png"
# Qt's own options are read with the rest; QApplication takes them out for itself.
expect offscreen 0 "orvalin $version" '' -- -platform offscreen --version
expect offscreen 2 '' 'orvalin: --eye: cylinder 1 is off the grid; use -5.00 to 0.00 in steps of 0.25' \
    -- -platform offscreen --eye 0,1,180
expect offscreen 2 '' "orvalin: unknown option --bogus; $options" -- -platform offscreen --bogus

# A line with a mistake never reaches Qt, whatever else it holds, with no display and no runtime
# folder too: one line, exit status 2, never Qt's abort nor its remarks.
aborted() {
    local place
    for place in bare offscreen-bare; do
        expect "$place" "$@"
    done
}
aborted 2 '' "orvalin: unknown option --foo; $options" -- --foo
aborted 2 '' "orvalin: unknown option -1; $options" -- --practice -1
aborted 2 '' "orvalin: unknown option -x; $options" -- --eye -2,-1,181 -x
aborted 2 '' "orvalin: unknown option --bogus; $options" -- --zoom 175 --bogus
aborted 2 '' "orvalin: unknown option --bogus; $options" -- -style fusion --bogus
aborted 2 '' "orvalin: unknown option --colour; $options" -- --colour red --export "$scratch/red.png"
aborted 2 '' 'orvalin: -platform takes its value as the next argument: -platform NAME[:OPTIONS]' \
    -- -platform=offscreen --eye -2,-1,180
aborted 2 '' 'orvalin: -reverse takes no value' -- -reverse=yes
# Qt's options, with their values and without, are taken with the rest.
aborted 2 '' 'orvalin: --zoom: 175 is not allowed; use 100, 125, 150, 200, 250, 300 or 400' \
    -- -style fusion -stylesheet=week.qss -reverse -widgetcount -qwindowtitle 'Week 3' \
    -session 1f -display :1 -geometry 640x480 -qmljsdebugger=port:5555 --zoom 175
aborted 0 "orvalin $version" '' -- -platform offscreen --version
aborted 0 "orvalin $version" '' -- -style=fusion -reverse --version
[[ -e $scratch/red.png ]] && fail "a line with an unknown option wrote $scratch/red.png"
# A figure beside Qt's options is written off the screen, saying nothing; what Qt's options ask
# of the window (here, right to left) is the figure's too.
expect bare 0 '' '' -- -style fusion -reverse -display "$silent_display" -geometry 10x10 \
    --eye -2,-1,180 --lens -1,-0.5,90 --export "$scratch/qt.png"
[[ $(png_size "$scratch/qt.png" 2>/dev/null) == 747x525 ]] \
    || fail "orvalin -style fusion -reverse ... --export qt.png: not a 747 x 525 PNG picture"

# A window asked for where there is no display: one line and exit status 1, before Qt starts,
# or when Qt cannot reach the display named.
expect bare 1 '' 'orvalin: no display: DISPLAY is not set' --
expect bare 1 '' 'orvalin: no display: DISPLAY is not set' -- --eye -2,-1,180 --zoom 200
expect bare 1 '' 'orvalin: no display: DISPLAY is not set' -- -platform xcb -style fusion
expect xcb 1 '' 'orvalin: no display: DISPLAY is not set' -- --practice 5
expect silent 1 '' "orvalin: no display: cannot connect to display $silent_display" --
expect bare 1 '' "orvalin: no display: cannot connect to display $silent_display" \
    -- -display "$silent_display" --patient-view
# What Qt remarks while a window starts properly is still said, once; the window is stopped as
# soon as it has been.
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen "$program" >"$scratch/out" 2>"$scratch/err" &
window=$!
for ((tries = 0; tries < 600; tries++)); do
    grep -q XDG_RUNTIME_DIR "$scratch/err" && break
    sleep 0.1
done
kill "$window"
wait "$window"
[[ $(grep -c '^QStandardPaths: XDG_RUNTIME_DIR not set' "$scratch/err") == 1 ]] \
    || fail "a window started without a runtime folder did not say so once:"$'\n'"$(cat "$scratch/err")"

# Two figures that lead to one file are refused, and neither is written.
ln -s fresh.png "$scratch/to-fresh.png"
expect $none 2 '' "orvalin: --export-view: $scratch/fresh.png is the file of --export too; give each its own file" \
    -- --export "$scratch/to-fresh.png" --export-view "$scratch/fresh.png"
[[ -e $scratch/fresh.png ]] && fail "orvalin --export to-fresh.png --export-view fresh.png wrote fresh.png"
printf 'the figure of last week' >"$scratch/kept2.png"
ln -s kept2.png "$scratch/to-kept2.png"
expect $none 2 '' "orvalin: --export-view: $scratch/kept2.png is the file of --export too; give each its own file" \
    -- --export "$scratch/to-kept2.png" --export-view "$scratch/kept2.png"
[[ $(cat "$scratch/kept2.png") == 'the figure of last week' ]] || fail "a refused pair of figures changed kept2.png"
mkdir -p "$scratch/deep/inner"
ln -s deep/inner "$scratch/hop"
expect $none 2 '' "orvalin: --export-view: $scratch/hop/../same.png is the file of --export too; give each its own file" \
    -- --export "$scratch/deep/same.png" --export-view "$scratch/hop/../same.png"
[[ -e $scratch/deep/same.png ]] && fail "a refused pair of figures wrote deep/same.png"
expect $none 2 '' "orvalin: --export-view: $scratch/same.png differs from $scratch/Same.png, the file of --export, only in letter case, which some file systems do not tell apart; give each its own file" \
    -- --export "$scratch/Same.png" --export-view "$scratch/same.png"
[[ -e $scratch/Same.png || -e $scratch/same.png ]] && fail "a refused pair of figures wrote Same.png or same.png"
# ".." after a link to a folder leads above the folder linked to: two files, both written.
expect $none 0 '' '' -- --export "$scratch/same.png" --export-view "$scratch/hop/../same.png" \
    --view-size 64
[[ $(png_size "$scratch/same.png" 2>/dev/null) == 747x525 && $(png_size "$scratch/deep/same.png" 2>/dev/null) == 64x64 ]] \
    || fail "orvalin --export same.png --export-view hop/../same.png: not both written"

# The kernel's file systems take no figure, whatever the access check says (as root, it says
# they may be written): told while the line is read.
for place in /sys/kernel/x.png /proc/x.svg; do
    folder=${place%/*}
    reason="its folder $folder is not writable"
    [[ $(findmnt -no OPTIONS -T "$folder") =~ ^ro(,|$) ]] \
        && reason="its folder $folder is on a read-only file system"
    expect $none 2 '' "orvalin: --export: cannot write $place; $reason" -- --export "$place"
done

if ((failures)); then
    printf '%d check(s) failed\n' "$failures" >&2
    exit 1
fi
echo "all checks passed"
