# Shared by the tools: installs the Debian packages the project needs and configures a build folder.
# Sourced, not run.

set -euo pipefail
QUIZENA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything the editor, its tests, fuzzers and benchmarks need, by Debian package name.
QUIZENA_PACKAGES=(
    cmake g++ make python3
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl-dev fonts-dejavu-core
    clang libclang-rt-14-dev
    libcli11-dev nlohmann-json3-dev libcsv-dev libpugixml-dev
)

# Installs only the packages that are missing; does nothing (and needs no network) when all are there.
install_missing_packages() {
    local missing=()
    for package in "${QUIZENA_PACKAGES[@]}"; do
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

# configure_and_build BUILD_DIR [cmake options...]: incremental; reconfigures only when needed.
configure_and_build() {
    local build_dir=$1
    shift
    cmake -S "$QUIZENA_ROOT" -B "$build_dir" "$@" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}
