#!/usr/bin/env bash
# Builds the Debian package from a clean build directory.
#   scripts/package.sh [BUILD_DIR]     (default: build-deb)
# Prints the path of the .deb on its last line. Installs the build tools that
# are missing with apt-get, dpkg-dev among them (cpack reads the libraries'
# package dependencies with its dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=${1:-build-deb}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          nlohmann-json3-dev dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

rm -rf "$build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >&2)
deb=$(ls "$build"/quillmere_*.deb)
dpkg-deb --info "$deb" >&2
echo "$deb"
