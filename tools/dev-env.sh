# Shared set-up of the README's two commands: install what is missing, configure, build.
# Sourced, not run.
set -euo pipefail

GRAVELURK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs every package of tools/packages.txt that dpkg does not already know as installed.
install_missing_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done <"$GRAVELURK_ROOT/tools/packages.txt"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    # Another install may hold dpkg's lock (a second checkout on the same machine): wait for it.
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds one CMake preset incrementally.
build_preset() {
    local preset="$1"
    shift
    cd "$GRAVELURK_ROOT"
    if [[ ! -f "build/$preset/build.ninja" ]]; then
        cmake --preset "$preset" "$@"
    fi
    cmake --build --preset "$preset"
}

# Number of parallel test jobs: every core, and at least two.
test_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    [[ $n -lt 2 ]] && n=2
    echo "$n"
}
