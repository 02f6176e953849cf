#!/usr/bin/env bash
# Installs what the web build and its browser test need, if missing: the
# WebAssembly compiler, the JavaScript parser its optimiser uses, the tools
# that make the libraries from Debian's sources, fonttools, the Ogg encoder,
# Debian's Chromium, and puppeteer-core from npm (it drives that Chromium and
# downloads no browser of its own).
set -euo pipefail
cd "$(dirname "$0")/../.."
pkgs=(emscripten node-acorn dpkg-dev tcl python3-fonttools vorbis-tools optipng pngquant chromium librsvg2-bin)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ! -d third_party/web-test/node_modules/puppeteer-core ]; then
  mkdir -p third_party/web-test
  (cd third_party/web-test && PUPPETEER_SKIP_DOWNLOAD=1 npm install --silent --no-audit --no-fund puppeteer-core@24 >/dev/null)
fi
