#!/usr/bin/env bash
# Unpacks Debian's simdjson source package once into a cache folder outside
# the repository, for a Windows cross-build to compile (Debian's own
# libsimdjson-dev is for Linux only):
#
#   ${QUILLORY_CACHE:-/var/cache/quillory}/simdjson-<debian-version>/
#
# The last line on stdout is the unpacked source folder, which holds
# singleheader/simdjson.cpp and simdjson.h. A run that finds it unpacked
# (the stamp file .quillory-complete) only prints it again. Needs apt
# sources for source packages (build-wxmsw.sh adds them) and root to add
# dpkg-dev.
set -euo pipefail

CACHE="${QUILLORY_CACHE:-/var/cache/quillory}"
SRC_PKG=simdjson
log() { printf 'fetch-simdjson-source: %s\n' "$*" >&2; }

command -v dpkg-source >/dev/null || scripts/setup.sh --with-extras dpkg-dev >&2
version="$(apt-cache showsrc "$SRC_PKG" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
[ -n "$version" ] || { log "apt knows no source for $SRC_PKG (run scripts/build-wxmsw.sh first)"; exit 1; }
target="$CACHE/simdjson-${version//:/_}"

mkdir -p "$CACHE"
exec 9>"$CACHE/.simdjson.lock"
flock 9
if [ ! -f "$target/.quillory-complete" ]; then
    log "unpacking $SRC_PKG $version into $target"
    work="$(mktemp -d "$CACHE/simdjson-work.XXXXXX")"
    (cd "$work" && apt-get source -qq "$SRC_PKG=$version") >&2
    unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$SRC_PKG-*" | head -n 1)"
    [ -f "$unpacked/singleheader/simdjson.cpp" ] || { log "no singleheader/simdjson.cpp in the source"; exit 1; }
    rm -rf "$target"
    mv "$unpacked" "$target"
    rm -rf "$work"
    echo "source=$SRC_PKG $version" > "$target/.quillory-complete"
fi
printf '%s\n' "$target"
