#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, only when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglm-dev libstb-dev
  libimgui-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libtweeny-dev libspdlog-dev libfmt-dev libcli11-dev
  librapidcheck-dev libcurl4-openssl-dev ca-certificates xvfb xauth sox clang-format lld
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
