#!/usr/bin/env bash
# Installs the Debian packages vesk needs to build, test and play, if any is missing.
set -euo pipefail
pkgs=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libsqlite3-dev libyaml-cpp-dev libunibreak-dev
  fonts-noto-cjk fonts-dejavu-core
  librsvg2-bin pngquant sox python3-fonttools
  python3 python3-yaml python3-icu kakasi
  xvfb xdotool imagemagick
  clang libclang-rt-14-dev valgrind
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm fetches the flag pictures; a machine may have Node.js from elsewhere than Debian.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Country flag pictures for the consent screen (public domain), kept outside the repo.
if [ ! -d third_party/flags/node_modules/svg-country-flags ]; then
  mkdir -p third_party/flags
  (cd third_party/flags && npm install --silent --no-audit --no-fund svg-country-flags >/dev/null 2>&1) \
    || echo "warning: could not install svg-country-flags; the country list is built without flags" >&2
fi
