#!/usr/bin/env bash
# Cross-builds a static Expat (x86_64-w64-mingw32) from Debian's own expat
# source package, with Debian's patches applied, and installs it into a cache
# folder outside the repository:
#
#   ${QUILLORY_CACHE:-/var/cache/quillory}/expat-mingw-<debian-version>/
#       include/expat.h, include/expat_external.h, lib/libexpat.a
#
# Debian's libexpat1-dev is for Linux only. A finished install carries the
# stamp file .quillory-complete, written last and only after a small program
# has been compiled and linked statically against it; a later run that finds
# the stamp, and the same build settings, only prints the path again. The
# last line on stdout is always the install's folder; progress goes to
# stderr and the build's output to a log file:
#
#   EXPAT_PREFIX="$(scripts/build-expat-mingw.sh | tail -n 1)"
#
# Programs built against it define XML_STATIC (without it expat.h declares
# its functions as imported from a DLL); cmake/QuilloryDependencies.cmake does
# so for the target EXPAT::EXPAT. The build takes a few seconds. Needs apt
# sources for source packages (build-wxmsw.sh adds them) and, the first time,
# root to install the compilers.
#
# Environment:
#   QUILLORY_CACHE       cache root (default /var/cache/quillory)
#   EXPAT_JOBS           parallel build jobs (default: 6)
set -euo pipefail
cd "$(dirname "$0")/.."

CACHE="${QUILLORY_CACHE:-/var/cache/quillory}"
HOST=x86_64-w64-mingw32
# The same compiler flavour as wxMSW and the programs (see build-wxmsw.sh).
CC="$HOST-gcc-posix"
JOBS="${EXPAT_JOBS:-6}"
STAMP_NAME=.quillory-complete

log() { printf 'build-expat-mingw: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# Built as Debian builds it (autotools, CFLAGS with XML_GE=1, on which some
# of Debian's security fixes depend), but only the static library and its
# headers: no xmlwf, examples, tests, manual page or DLL. Everything else
# keeps Expat's defaults (UTF-8 as char, DTD support, which is what lets a
# program refuse entity declarations from its handlers).
CONFIGURE_ARGS=(
    --host="$HOST"
    --build="$(gcc -dumpmachine)"
    --disable-shared
    --enable-static
    --without-xmlwf
    --without-examples
    --without-tests
    --without-docbook
    CC="$CC"
    CFLAGS="-O2 -Wall -DXML_GE=1"
)

# The settings as recorded beside an install: other settings or another
# compiler make the next run rebuild.
build_line() {
    printf '%q ' configure "${CONFIGURE_ARGS[@]}"
    echo
    "$CC" --version | head -n 1
}

# Compiles and links, statically, a program that parses a document.
check_install() {
    local prefix="$1" dir ok=0
    dir="$(mktemp -d)"
    cat > "$dir/check.c" <<'EOF'
#include <expat.h>
#include <string.h>
#if XML_MAJOR_VERSION != 2
#error "not Expat 2"
#endif
static void XMLCALL count(void *data, const XML_Char *name, const XML_Char **attrs) {
    (void)name; (void)attrs;
    ++*(int *)data;
}
int main(void) {
    static const char text[] = "<a><b/><b/></a>";
    int elements = 0;
    XML_Parser parser = XML_ParserCreate(NULL);
    XML_SetUserData(parser, &elements);
    XML_SetStartElementHandler(parser, count);
    int ok = XML_Parse(parser, text, (int)strlen(text), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok && elements == 3 ? 0 : 1;
}
EOF
    "$CC" -DXML_STATIC -I"$prefix/include" -o "$dir/check.exe" "$dir/check.c" \
        -static "$prefix/lib/libexpat.a" >&2 || ok=1
    rm -rf "$dir"
    return "$ok"
}

main() {
    command -v "$CC" >/dev/null || die "no $CC (scripts/build-wxmsw.sh installs the cross compilers)"
    # Debian's source is a copy of Expat's repository, without the
    # generated configure script: autoreconf makes it.
    if ! command -v autoreconf >/dev/null || ! command -v automake >/dev/null \
        || ! command -v libtoolize >/dev/null; then
        scripts/setup.sh --with-extras autoconf automake libtool >&2
    fi
    mkdir -p "$CACHE"
    # Two builds at once would clobber each other's install.
    exec 9>"$CACHE/.expat-mingw.lock"
    flock 9

    local source version prefix workdir
    source="$(scripts/fetch-debian-source.sh expat expat/lib/xmlparse.c | tail -n 1)"
    version="${source##*/expat-}"
    prefix="$CACHE/expat-mingw-$version"
    workdir="$CACHE/build/expat-mingw-$version"

    if [ -f "$prefix/$STAMP_NAME" ] && [ -f "$prefix/lib/libexpat.a" ] \
        && [ "$(build_line)" = "$(cat "$prefix/share/quillory/build-line.txt" 2>/dev/null)" ]; then
        log "reusing $prefix"
        printf '%s\n' "$prefix"
        return 0
    fi

    log "building Expat $version for $HOST into $prefix"
    rm -rf "$prefix" "$workdir"
    mkdir -p "$workdir"
    local buildlog="$workdir/build.log" start end
    start="$(date +%s)"
    # The cached source stays as unpacked; the build works on a copy.
    cp -a "$source/expat" "$workdir/src"
    (
        cd "$workdir/src"
        ./buildconf.sh
        mkdir "$workdir/build"
        cd "$workdir/build"
        ../src/configure --prefix="$prefix" "${CONFIGURE_ARGS[@]}"
    ) >>"$buildlog" 2>&1 || die "configure failed, see $buildlog"
    nice -n 10 make -C "$workdir/build" -j"$JOBS" >>"$buildlog" 2>&1 \
        || die "build failed, see $buildlog"
    # Installed into a staging folder first and moved into place whole, so
    # that the cache never holds half an install under its final name.
    make -C "$workdir/build" install DESTDIR="$workdir/stage" >>"$buildlog" 2>&1 \
        || die "install failed, see $buildlog"
    end="$(date +%s)"
    [ -f "$workdir/stage$prefix/lib/libexpat.a" ] || die "the install has no lib/libexpat.a"
    mv "$workdir/stage$prefix" "$prefix"

    check_install "$prefix" || die "the installed Expat does not link a test program"

    mkdir -p "$prefix/share/quillory"
    build_line > "$prefix/share/quillory/build-line.txt"
    cp "$buildlog" "$prefix/share/quillory/"
    {
        echo "source=expat $version"
        echo "build_seconds=$((end - start))"
        echo "built=$(date -u +%Y-%m-%dT%H:%M:%SZ)"
    } > "$prefix/$STAMP_NAME"
    rm -rf "$workdir"
    log "built in $((end - start)) s"
    printf '%s\n' "$prefix"
}

main "$@"
