# Shared by the tools: installs the Debian packages the project needs and configures a build folder.
# Sourced, not run.

set -euo pipefail
QUIZENA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Debian packages, by name, in three sets; tools/run-editor installs only the first.
#
# Building the editor and quizena-lib (both built by default): build tools, Qt, the font the window uses
# where "MS Sans Serif" is missing, every library either program links, and help2man for quizena-lib's
# manual page.
QUIZENA_PACKAGES_EDITOR=(
    cmake g++ make
    qt6-base-dev libgl-dev libpng-dev fonts-dejavu-core
    libcli11-dev nlohmann-json3-dev libcsv-dev libpugixml-dev libutfcpp-dev
    help2man
)
# Building the Debian package: dpkg-shlibdeps reads its dependencies, file finds the programs to read.
QUIZENA_PACKAGES_PACKAGING=(
    dpkg-dev file
)
# Tests, sanitizer and fuzz builds, benchmarks (GNU time measures their peak memory), the checks of the
# installed files and of the package (validators, the MIME database and its query tool, Debian's lintian),
# and the end-to-end accessibility test (a virtual X server, a private session bus, the AT-SPI bus and
# registry, and the AT-SPI client a screen reader uses).
QUIZENA_PACKAGES_TESTS=(
    libgtest-dev libgmock-dev
    clang libclang-rt-14-dev clang-format
    libbenchmark-dev python3 time
    desktop-file-utils appstream man-db shared-mime-info xdg-utils lintian
    xvfb xauth dbus-x11 at-spi2-core python3-pyatspi
)
QUIZENA_PACKAGES=("${QUIZENA_PACKAGES_EDITOR[@]}" "${QUIZENA_PACKAGES_PACKAGING[@]}" "${QUIZENA_PACKAGES_TESTS[@]}")

# install_missing_packages [PACKAGE...]: of the packages named (all of QUIZENA_PACKAGES when none are),
# installs those that are missing; does nothing (and needs no network) when all are there.
install_missing_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${QUIZENA_PACKAGES[@]}")
    local missing=()
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...]: incremental; reconfigures only when needed. With
# QUIZENA_WERROR=ON in the environment (as in CI) any compiler warning fails the build.
configure_and_build() {
    local build_dir=$1
    shift
    configure "$build_dir" "$@"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

# configure BUILD_DIR [cmake options...]: configures only, with the same warnings setting.
configure() {
    local build_dir=$1
    shift
    cmake -S "$QUIZENA_ROOT" -B "$build_dir" ${QUIZENA_WERROR:+"-DQUIZENA_WERROR=$QUIZENA_WERROR"} "$@"
}

# check_format: every C++ source and header of the project is as clang-format and the project's
# .clang-format leave it, and its includes follow the project's rules (tools/check-includes); lists the
# differences and fails otherwise.
check_format() {
    local sources=()
    mapfile -t sources < <(find "$QUIZENA_ROOT" -path "$QUIZENA_ROOT/build*" -prune -o -name .git -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
    echo "Checking the format of ${#sources[@]} sources"
    clang-format --dry-run --Werror "${sources[@]}"
    "$QUIZENA_ROOT/tools/check-includes"
}
