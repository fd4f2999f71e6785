#!/usr/bin/env bash
# Unpacks a Debian source package once into a cache folder outside the
# repository, for a Windows cross-build to compile (Debian's own -dev
# packages of these libraries are for Linux only):
#
#   scripts/fetch-debian-source.sh PACKAGE FILE
#   -> ${QUILLORY_CACHE:-/var/cache/quillory}/PACKAGE-<debian-version>/
#
# FILE is a path inside the source that must be there (simdjson:
# singleheader/simdjson.cpp, expat: expat/lib/xmlparse.c). The last line on
# stdout is the unpacked source folder. A run that finds it unpacked (the
# stamp file .quillory-complete) only prints it again. Needs apt sources for
# source packages (build-wxmsw.sh adds them) and root to add dpkg-dev.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 PACKAGE FILE" >&2; exit 2; }
SRC_PKG="$1"
MUST_HAVE="$2"
CACHE="${QUILLORY_CACHE:-/var/cache/quillory}"
log() { printf 'fetch-debian-source: %s\n' "$*" >&2; }

command -v dpkg-source >/dev/null || scripts/setup.sh --with-extras dpkg-dev >&2
version="$(apt-cache showsrc "$SRC_PKG" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
[ -n "$version" ] || { log "apt knows no source for $SRC_PKG (run scripts/build-wxmsw.sh first)"; exit 1; }
target="$CACHE/$SRC_PKG-${version//:/_}"

mkdir -p "$CACHE"
exec 9>"$CACHE/.$SRC_PKG.lock"
flock 9
if [ ! -f "$target/.quillory-complete" ]; then
    log "unpacking $SRC_PKG $version into $target"
    work="$(mktemp -d "$CACHE/$SRC_PKG-work.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source -qq "$SRC_PKG=$version") >&2
    unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$SRC_PKG-*" | head -n 1)"
    [ -f "$unpacked/$MUST_HAVE" ] || { log "no $MUST_HAVE in the source"; exit 1; }
    rm -rf "$target"
    mv "$unpacked" "$target"
    rm -rf "$work"
    echo "source=$SRC_PKG $version" > "$target/.quillory-complete"
fi
printf '%s\n' "$target"
