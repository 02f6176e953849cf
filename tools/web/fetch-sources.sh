#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build links,
# through a source list of our own (the machine's apt configuration is left
# as it is). Usage: fetch-sources.sh DIR PACKAGE...
# Each package is unpacked into DIR/PACKAGE-VERSION/.
set -euo pipefail
dir=$1; shift
mkdir -p "$dir/apt/lists/partial"
# The machine's own Debian mirror, as its apt configuration names it.
mirror=$( { grep -hE '^[[:space:]]*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}';
            grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
              grep -oE 'https?://[^ ]+'; } | grep -v security | head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" > "$dir/apt/sources.list"
opts=(-o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
      -o Dir::State::Lists="$dir/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
[ -n "$(ls "$dir/apt/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${opts[@]}" update -qq
cd "$dir"
for p in "$@"; do
  v=$(apt-cache "${opts[@]}" showsrc "$p" | awk '/^Version:/{print $2; exit}')
  [ -n "$v" ] || { echo "no source package $p" >&2; exit 1; }
  up=${v#*:}; up=${up%-*}
  if ! ls -d "$p-$up"* >/dev/null 2>&1; then
    apt-get "${opts[@]}" source -qq --only-source "$p=$v" >/dev/null
  fi
  echo "$p $v"
done
