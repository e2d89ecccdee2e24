# Shared by scripts/run and scripts/test: installs the Debian packages the project needs, only
# when some are missing, and configures and builds one CMake preset.

# Everything that building, running and testing needs on a fresh Debian 12 machine.
ORVALIN_PACKAGES=(
    g++ make cmake pkg-config clang-format
    clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libcups2-dev
    fonts-ipafont-gothic
    libbenchmark-dev
    libkissfft-dev
    locales
    xvfb xauth openbox libxcb1-dev
    cups printer-driver-cups-pdf poppler-utils
    desktop-file-utils appstream dpkg-dev libxml2-utils lintian shared-mime-info
)

die() {
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

missing_packages() {
    local pkg status
    for pkg in "$@"; do
        status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)
        [[ $status == ii* ]] || printf '%s\n' "$pkg"
    done
}

ensure_packages() {
    command -v dpkg-query >/dev/null && command -v apt-get >/dev/null \
        || die "this needs Debian's dpkg and apt-get; install by hand: $*"
    local missing
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]})) || return 0

    local -a as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "not root and no sudo; install as root: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]} ..."
    local log
    log=$(mktemp)
    if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq \
        && "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -f "$log"
        die "could not install: ${missing[*]}"
    fi
    rm -f "$log"
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]} == 0)) || die "still missing after install: ${missing[*]}"
}

# build_preset NAME [TARGET...]: configure and build the CMake preset NAME (all of it, or
# only the targets named).
build_preset() {
    local preset=$1 log
    shift
    log=$(mktemp)
    if ! cmake --preset "$preset" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        die "cmake could not configure the $preset build"
    fi
    rm -f "$log"
    local targets=()
    (($#)) && targets=(--target "$@")
    cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}" \
        -- --no-print-directory --quiet || die "the $preset build failed"
}

# slowest_tests BUILD_DIR: the ten tests that took longest, from the timings ctest keeps in the
# build tree (its running average over the runs there, the last run's alone in a fresh tree).
slowest_tests() {
    local data=$1/Testing/Temporary/CTestCostData.txt
    [[ -f $data ]] || return 0
    echo "The ten slowest tests (seconds):"
    awk '/^---/ { exit } NF == 3 { printf "%9.1f  %s\n", $3, $1 }' "$data" | sort -rn | sed -n 1,10p
}
