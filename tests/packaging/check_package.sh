#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build folder.
#
#   check_package.sh install CMAKE BUILD STAGE   install BUILD under STAGE/usr and check the tree
#   check_package.sh desktop STAGE               desktop-file-validate: no errors, no warnings
#   check_package.sh metainfo STAGE VERSION      appstreamcli: no errors, warnings or infos;
#                                                the newest release is VERSION
#   check_package.sh icon STAGE                  the icon is well-formed, self-contained SVG
#   check_package.sh deb CPACK BUILD OUT VERSION PRINTING
#                                                package BUILD into OUT and check the .deb; it
#                                                depends on PRINTING, the package PRINT needs
#
# APP_ID names the desktop entry, icon and metainfo (org.orvalin.Orvalin unless set).
set -euo pipefail

app_id=${APP_ID:-org.orvalin.Orvalin}
failures=0

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

finish() {
    if ((failures)); then
        printf '%d check(s) failed\n' "$failures" >&2
        exit 1
    fi
    echo "all checks passed"
}

desktop_file() { printf '%s/usr/share/applications/%s.desktop' "$1" "$app_id"; }
metainfo_file() { printf '%s/usr/share/metainfo/%s.metainfo.xml' "$1" "$app_id"; }
icon_file() { printf '%s/usr/share/icons/hicolor/scalable/apps/%s.svg' "$1" "$app_id"; }

# desktop_value FILE KEY: the untranslated value of KEY in the [Desktop Entry] group.
desktop_value() {
    awk -F= -v key="$2" '
        /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
        in_entry && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# check_tree ROOT: the files a desktop needs are under ROOT/usr, and refer to each other.
check_tree() {
    local root=$1 program=$1/usr/bin/orvalin
    if [[ ! -f $program || ! -x $program ]]; then
        fail "$program is missing or not executable"
    elif [[ $(head -c 4 "$program" | od -An -c | tr -d ' ') != '177ELF' ]]; then
        fail "$program is not an ELF executable"
    fi

    local desktop icon metainfo
    desktop=$(desktop_file "$root")
    icon=$(icon_file "$root")
    metainfo=$(metainfo_file "$root")
    local file
    for file in "$desktop" "$icon" "$metainfo"; do
        [[ -s $file ]] || fail "$file is missing or empty"
    done
    [[ -f $desktop ]] || return 0

    # The menu entry starts the installed program and shows the installed icon.
    local exec_value icon_value
    exec_value=$(desktop_value "$desktop" Exec)
    local exec_program=${exec_value%% *}
    exec_program=$root/usr/bin/${exec_program##*/}
    [[ -n $exec_value && -f $exec_program && -x $exec_program ]] \
        || fail "Exec=$exec_value does not name a program installed in usr/bin"
    icon_value=$(desktop_value "$desktop" Icon)
    [[ $icon_value == "$app_id" && -f $icon ]] \
        || fail "Icon=$icon_value does not name the installed icon $app_id.svg"

    if [[ -f $metainfo ]]; then
        local id launchable
        id=$(xmllint --xpath 'string(/component/id)' "$metainfo")
        launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' \
            "$metainfo")
        [[ $id == "$app_id" ]] || fail "metainfo id is '$id', not $app_id"
        [[ $launchable == "$app_id.desktop" ]] \
            || fail "metainfo launchable is '$launchable', not $app_id.desktop"
    fi
}

cmd_install() {
    local cmake=$1 build=$2 stage=$3
    rm -rf "$stage"
    "$cmake" --install "$build" --prefix "$stage/usr"
    check_tree "$stage"
    finish
}

cmd_desktop() {
    local desktop output status=0
    desktop=$(desktop_file "$1")
    [[ -f $desktop ]] || {
        fail "$desktop is missing"
        finish
    }
    output=$(desktop-file-validate "$desktop" 2>&1) || status=$?
    [[ -z $output ]] || printf '%s\n' "$output"
    ((status == 0)) || fail "desktop-file-validate exited with $status"
    # Hints are allowed: the entry is in both the Education and the Science menus on purpose.
    if grep -Eq ': (error|warning): ' <<<"$output"; then
        fail "desktop-file-validate reports errors or warnings"
    fi
    finish
}

cmd_metainfo() {
    local root=$1 version=$2 metainfo newest
    metainfo=$(metainfo_file "$root")
    [[ -f $metainfo ]] || {
        fail "$metainfo is missing"
        finish
    }
    # --strict fails on anything above a pedantic hint; the one pedantic hint is the id's
    # capital letter, which the desktop file name shares.
    appstreamcli validate-tree --no-net --strict --pedantic "$root" \
        || fail "appstreamcli validate-tree rejects the installed tree"
    newest=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
    [[ $newest == "$version" ]] \
        || fail "the newest release in the metainfo is '$newest', the project is $version"
    finish
}

cmd_icon() {
    local icon
    icon=$(icon_file "$1")
    [[ -f $icon ]] || {
        fail "$icon is missing"
        finish
    }
    if ! xmllint --noout "$icon"; then
        fail "$icon is not well-formed XML"
        finish
    fi
    local svg='/*[local-name()="svg" and namespace-uri()="http://www.w3.org/2000/svg"]'
    [[ $(xmllint --xpath "count($svg)" "$icon") == 1 ]] \
        || fail "the root element of $icon is not an SVG element"
    local -a box
    read -r -a box <<<"$(xmllint --xpath "string($svg/@viewBox)" "$icon" | tr ',' ' ')"
    if ((${#box[@]} != 4)); then
        fail "$icon has no viewBox"
    elif [[ ${box[2]} != "${box[3]}" ]]; then
        fail "$icon is not square: viewBox ${box[*]}"
    fi
    # Everything it shows is drawn in the file itself.
    local outside='//*[local-name()="image"] | //@*[local-name()="href"][not(starts-with(., "#"))]'
    [[ $(xmllint --xpath "count($outside)" "$icon") == 0 ]] \
        || fail "$icon refers to pictures or files outside itself"
    finish
}

cmd_deb() {
    local cpack=$1 build=$2 out=$3 version=$4 printing=$5
    local arch deb root
    arch=$(dpkg --print-architecture)
    deb=$out/orvalin_${version}_${arch}.deb
    root=$out/unpacked
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$build" && "$cpack" -G DEB -B "$out")
    if [[ ! -f $deb ]]; then
        fail "cpack did not write $deb"
        ls -l "$out" >&2
        finish
    fi

    dpkg-deb -x "$deb" "$root"
    check_tree "$root"

    local field expected actual
    for field in Package=orvalin Version=$version Architecture=$arch; do
        expected=${field#*=}
        field=${field%%=*}
        actual=$(dpkg-deb -f "$deb" "$field")
        [[ $actual == "$expected" ]] || fail "$field is '$actual', not $expected"
    done

    # Compare package names alone: Depends may add versions and alternatives.
    local depends required
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    local -a names
    mapfile -t names < <(sed -E 's/[,|]/\n/g' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g')
    for required in libqt6widgets6 libqt6gui6 libqt6core6 "$printing" fonts-ipafont-gothic \
        qt6-qpa-plugins; do
        printf '%s\n' "${names[@]}" | grep -qxF "$required" \
            || fail "Depends lacks $required"
    done
    finish
}

(($# >= 1)) || {
    echo "usage: $0 install|desktop|metainfo|icon|deb ARGS..." >&2
    exit 2
}
command=$1
shift
case $command in
install) cmd_install "$@" ;;
desktop) cmd_desktop "$@" ;;
metainfo) cmd_metainfo "$@" ;;
icon) cmd_icon "$@" ;;
deb) cmd_deb "$@" ;;
*)
    echo "unknown check: $command" >&2
    exit 2
    ;;
esac
