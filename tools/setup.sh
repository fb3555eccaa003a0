#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs the Debian packages the build needs (once),
# then configures and builds one build folder. Usage: tools/setup.sh BUILD_DIR [cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"; shift

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libsdl2-dev libglm-dev libstb-dev libsqlite3-dev zlib1g-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl1-mesa-dev libgl1-mesa-dri mesa-utils-bin
  fonts-dejavu-core fonts-wqy-microhei gzip python3 xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # Another install (a second checkout, the system's own updates) may hold the package lock:
  # wait for it rather than fail at once.
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

jobs="$(nproc)"
if [ ! -f "$root/$build_dir/build.ninja" ]; then
  cmake -S "$root" -B "$root/$build_dir" -G Ninja "$@" >&2
fi
cmake --build "$root/$build_dir" -j "$jobs" >&2
