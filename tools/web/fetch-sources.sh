#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build links,
# through source lists of our own (the machine's apt configuration is left
# as it is). Usage: fetch-sources.sh DIR PACKAGE...
# Each package is unpacked into DIR/PACKAGE-VERSION/ and "PACKAGE VERSION" is
# printed. The machine's release comes first; where its mirror lacks a
# package's files, the next release's source is taken (its upstream tarball
# unpacked as it is, when the Debian part is missing too).
set -euo pipefail
dir=$1; shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# The machine's own Debian mirror, as its apt configuration names it.
mirror=$( { grep -hE '^[[:space:]]*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}';
            grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
              grep -oE 'https?://[^ ]+'; } | grep -v security | head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
case $release in bookworm) suites=(bookworm trixie) ;; *) suites=("$release") ;; esac

apt_opts() {  # suite -> the options of its private source list (made and updated once)
  local s=$1 d=$dir/apt/$1
  if [ ! -f "$d/sources.list" ]; then
    mkdir -p "$d/lists/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $s main" > "$d/sources.list"
  fi
  echo -o Dir::Etc::SourceList="$d/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$d/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
}
for s in "${suites[@]}"; do
  # shellcheck disable=SC2046
  [ -n "$(ls "$dir/apt/$s/lists" 2>/dev/null | grep -v partial)" ] || apt-get $(apt_opts "$s") update -qq
done

cd "$dir"
for p in "$@"; do
  got=""
  for s in "${suites[@]}"; do
    # shellcheck disable=SC2046
    v=$(apt-cache $(apt_opts "$s") showsrc "$p" | awk '/^Version:/{print $2; exit}')
    [ -n "$v" ] || continue
    up=${v#*:}; up=${up%-*}
    if ls -d "$p-$up"*/ >/dev/null 2>&1; then got="$v"; break; fi
    mkdir -p "dl-$p-$v"
    # shellcheck disable=SC2046
    if (cd "dl-$p-$v" && apt-get $(apt_opts "$s") source -qq --only-source "$p=$v" >/dev/null 2>&1); then
      mv "dl-$p-$v"/"$p-$up"*/ . && rm -rf "dl-$p-$v" && got="$v" && break
    fi
    orig=$(ls "dl-$p-$v"/*.orig.tar.* 2>/dev/null | head -1 || true)
    if [ -n "$orig" ]; then
      mkdir -p "$p-$up" && tar -xf "$orig" -C "$p-$up" --strip-components=1 && rm -rf "dl-$p-$v" && got="$v" && break
    fi
    rm -rf "dl-$p-$v"
  done
  [ -n "$got" ] || { echo "fetch-sources: no source of $p could be fetched" >&2; exit 1; }
  echo "$p $got"
done
