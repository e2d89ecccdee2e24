#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build folder.
#
#   check_package.sh install CMAKE BUILD STAGE   install BUILD under STAGE/usr and check the tree
#   check_package.sh desktop STAGE               desktop-file-validate: no errors, no warnings
#   check_package.sh metainfo STAGE VERSION      appstreamcli: no errors, warnings or infos;
#                                                the newest release is VERSION
#   check_package.sh icon STAGE                  the icon is well-formed, self-contained SVG
#   check_package.sh manual STAGE                the manual page reads without a warning
#   check_package.sh deb CPACK BUILD OUT VERSION LICENSE PRINTING
#                                                package BUILD into OUT and check the .deb;
#                                                its copyright states LICENSE's terms, and it
#                                                depends on PRINTING, the package PRINT needs
#   check_package.sh lintian OUT VERSION         lintian: no errors, no warnings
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
manual_file() { printf '%s/usr/share/man/man1/orvalin.1.gz' "$1"; }
mime_file() { printf '%s/usr/share/mime/packages/%s.xml' "$1" "$app_id"; }
sample_file() { printf '%s/usr/share/orvalin/sample.orvalin' "$1"; }
lecture_type=application/x-orvalin-lecture
doc_dir() { printf '%s/usr/share/doc/orvalin' "$1"; }
deb_file() { printf '%s/orvalin_%s_%s.deb' "$1" "$2" "$(dpkg --print-architecture)"; }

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

    local desktop icon metainfo docs
    desktop=$(desktop_file "$root")
    icon=$(icon_file "$root")
    metainfo=$(metainfo_file "$root")
    docs=$(doc_dir "$root")
    local file
    for file in "$desktop" "$icon" "$metainfo" "$(manual_file "$root")" "$docs/copyright" \
        "$docs/changelog.gz" "$(mime_file "$root")" "$(sample_file "$root")"; do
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
    # A lecture file given to the entry reaches the program, and the entry takes the type the
    # MIME package defines.
    [[ $exec_value == *' %f' ]] || fail "Exec=$exec_value does not pass the file opened (%f)"
    [[ $(desktop_value "$desktop" MimeType) == "$lecture_type;" ]] \
        || fail "MimeType=$(desktop_value "$desktop" MimeType) is not $lecture_type;"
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

# The manual page as lintian reads it: man with its warnings on, in a plain UTF-8 locale, and
# lexgrog for the whatis line that apropos shows.
cmd_manual() {
    local page output
    page=$(manual_file "$1")
    [[ -f $page ]] || {
        fail "$page is missing"
        finish
    }
    output=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
        || fail "man cannot format $page"
    [[ -z $output ]] || fail "man warns about $page:"$'\n'"$output"
    output=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "groff cannot format $page"
    [[ -z $output ]] || fail "groff warns about $page:"$'\n'"$output"
    output=$(LC_ALL=C.UTF-8 lexgrog "$page") || fail "lexgrog finds no whatis line in $page"
    [[ $output == *'"orvalin - '* ]] || fail "the whatis line of $page is '$output'"
    # The page grows with the command line: every option the program's help lists is in it.
    local text option
    text=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null \
        | col -b | sed 's/\xe2\x80\x90/-/g')
    for option in $("$1/usr/bin/orvalin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$option" <<<"$text" || fail "$page does not tell of $option"
    done
    finish
}

cmd_lectures() {
    local root=$1 package sample work
    package=$(mime_file "$root")
    sample=$(sample_file "$root")
    work=$(mktemp -d)
    trap 'rm -rf -- "$work"' RETURN
    [[ -f $package ]] || {
        fail "$package is missing"
        finish
    }
    local type
    type=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$package") \
        || fail "$package is not well-formed XML"
    [[ $type == "$lecture_type" ]] || fail "$package defines '$type', not $lecture_type"
    # The database a desktop builds from the package, alone: a file named *.orvalin is of the
    # type, and the type is known by its comment.
    mkdir -p "$work/mime/packages"
    cp "$package" "$work/mime/packages/"
    XDG_DATA_DIRS=$work update-mime-database "$work/mime" || fail "update-mime-database rejects $package"
    grep -qx "50:$lecture_type:\*\.orvalin" "$work/mime/globs2" \
        || fail "the database does not give *.orvalin files the type $lecture_type"
    [[ -f $work/mime/${lecture_type}.xml ]] || fail "the database has no entry for $lecture_type"
    # The installed program opens the installed sample and writes its last case's figure.
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work "$root/usr/bin/orvalin" --lecture "$sample" \
        --case 9 --export "$work/case.png" || fail "orvalin cannot open $sample"
    [[ -s $work/case.png ]] || fail "orvalin wrote no figure of $sample"
    finish
}

# licence_terms LICENSE, copyright_terms COPYRIGHT: the MIT terms below the copyright line, from
# LICENSE as it is or from the MIT paragraph of a machine-readable copyright file. There an empty
# line is a full stop; a line of blanks alone would end the paragraph for a Debian parser.
licence_terms() { sed -n '/^Permission is hereby granted/,$p' "$1"; }
copyright_terms() {
    awk -v RS= -F '\n' '$1 == "License: MIT" && NF > 1 {
        for (i = 2; i <= NF; i++)
            print ($i == " ." ? "" : $i ~ /^[ \t]*$/ ? "(a line of blanks)" : substr($i, 2))
        exit
    }' "$1"
}

cmd_deb() {
    local cpack=$1 build=$2 out=$3 version=$4 licence=$5 printing=$6
    local arch deb root
    arch=$(dpkg --print-architecture)
    deb=$(deb_file "$out" "$version")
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
    # Looked up in the shell, not by `printf | grep -q`: grep -q leaves at the first match, and
    # under pipefail the writer's broken pipe then fails the check now and again.
    local name found
    for required in libqt6widgets6 libqt6gui6 libqt6core6 "$printing" fonts-ipafont-gothic \
        qt6-qpa-plugins qt6-translations-l10n libqt6svg6; do
        found=0
        for name in "${names[@]}"; do
            [[ $name == "$required" ]] && found=1
        done
        ((found)) || fail "Depends lacks $required"
    done

    # Debian's documents: the newest changelog entry is this version, the copyright file is in
    # the machine-readable format and states the terms of LICENSE word for word.
    local docs changelog_version
    docs=$(doc_dir "$root")
    if [[ -f $docs/changelog.gz ]]; then
        changelog_version=$(zcat "$docs/changelog.gz" | dpkg-parsechangelog -l - -S Version) \
            || fail "dpkg-parsechangelog cannot read changelog.gz"
        [[ $changelog_version == "$version" ]] \
            || fail "the newest changelog entry is '$changelog_version', the package $version"
    fi
    if [[ -f $docs/copyright ]]; then
        [[ $(head -n 1 "$docs/copyright") \
            == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] \
            || fail "the copyright file is not in the machine-readable format"
        [[ $(copyright_terms "$docs/copyright") == "$(licence_terms "$licence")" ]] \
            || fail "the MIT terms in the copyright file differ from $licence"
    fi
    finish
}

# Everything lintian's default profile reports as an error or a warning fails; its output is
# shown whatever the outcome, infos included.
cmd_lintian() {
    local deb status=0
    deb=$(deb_file "$1" "$2")
    [[ -f $deb ]] || {
        fail "$deb is missing"
        finish
    }
    lintian --info --display-info --fail-on error,warning "$deb" || status=$?
    ((status == 0)) || fail "lintian reports errors or warnings (exit status $status)"
    finish
}

(($# >= 1)) || {
    echo "usage: $0 install|desktop|metainfo|icon|manual|lectures|deb|lintian ARGS..." >&2
    exit 2
}
command=$1
shift
case $command in
install) cmd_install "$@" ;;
desktop) cmd_desktop "$@" ;;
metainfo) cmd_metainfo "$@" ;;
icon) cmd_icon "$@" ;;
manual) cmd_manual "$@" ;;
lectures) cmd_lectures "$@" ;;
deb) cmd_deb "$@" ;;
lintian) cmd_lintian "$@" ;;
*)
    echo "unknown check: $command" >&2
    exit 2
    ;;
esac
