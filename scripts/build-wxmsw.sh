#!/usr/bin/env bash
# Cross-builds a static wxMSW 3.2 (x86_64-w64-mingw32) from Debian's own
# wxwidgets3.2 source package and installs it into a cache folder outside the
# repository:
#
#   ${QUILLORY_CACHE:-/var/cache/quillory}/wxmsw-<debian-version>/
#
# A finished install carries the stamp file .quillory-complete, written last
# and only after a small program has been linked against it; a later run that
# finds the stamp does nothing but print the path again. The last line on
# stdout is always the path of the install's wx-config; progress goes to
# stderr and the build output to a log file, so callers can use
#
#   WX_CONFIG="$(scripts/build-wxmsw.sh)"
#
# Package installation needs root. A full build takes 15 to 40 minutes on two
# cores, depending on what else the machine is doing; run it in the background
# (nohup) if a shell cuts long commands off.
#
# Environment:
#   QUILLORY_CACHE       cache root (default /var/cache/quillory)
#   WXMSW_JOBS           parallel make jobs (default: nproc)
#   WXMSW_KEEP_BUILD=1   keep the object tree after a successful build
set -euo pipefail

CACHE="${QUILLORY_CACHE:-/var/cache/quillory}"
HOST=x86_64-w64-mingw32
SRC_PKG=wxwidgets3.2
JOBS="${WXMSW_JOBS:-$(nproc)}"
STAMP_NAME=.quillory-complete
# Debian ships the mingw-w64 compilers in a win32 and a posix threads flavour
# and defaults to win32, whose libstdc++ (GCC 12) lacks std::thread and
# std::mutex. wxWidgets and the program are both built with the posix one.
CC="$HOST-gcc-posix"
CXX="$HOST-g++-posix"

log() { printf 'build-wxmsw: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else die "needs root to run: $*"; fi
}

# The tools the cross build needs, by the command that proves each is there.
ensure_packages() {
    local missing=()
    command -v "$CXX" >/dev/null           || missing+=(g++-mingw-w64-x86-64)
    command -v "$CC" >/dev/null            || missing+=(gcc-mingw-w64-x86-64)
    command -v "$HOST-windres" >/dev/null  || missing+=(binutils-mingw-w64-x86-64)
    command -v "$HOST-pkg-config" >/dev/null || missing+=(mingw-w64-tools)
    command -v dpkg-source >/dev/null      || missing+=(dpkg-dev)
    command -v make >/dev/null             || missing+=(make)
    command -v xz >/dev/null               || missing+=(xz-utils)
    [ -f "/usr/$HOST/include/zlib.h" ]     || missing+=(libz-mingw-w64-dev)
    if [ "${#missing[@]}" -gt 0 ]; then
        log "installing: ${missing[*]}"
        as_root apt-get update -qq >&2
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
}

# Prints the highest source version apt knows for $SRC_PKG (empty if none).
source_version() {
    local best="" v
    while read -r v; do
        [ -n "$v" ] || continue
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then
            best="$v"
        fi
    done < <(apt-cache showsrc "$SRC_PKG" 2>/dev/null | sed -n 's/^Version: //p')
    printf '%s' "$best"
}

# Makes apt able to fetch source packages. The deb-src entry is derived at
# run time from the machine's own binary sources, so it always points at the
# same archive as the installed packages.
ensure_deb_src() {
    if [ -n "$(source_version)" ]; then return 0; fi
    local src_dir=/etc/apt/sources.list.d
    local added=0
    if [ -f "$src_dir/debian.sources" ]; then
        log "adding deb-src entries derived from $src_dir/debian.sources"
        as_root sh -c "sed -e 's/^Types:.*/Types: deb-src/' '$src_dir/debian.sources' \
            > '$src_dir/quillory-deb-src.sources'"
        added=1
    fi
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        log "adding deb-src entries derived from /etc/apt/sources.list"
        as_root sh -c "sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
            > '$src_dir/quillory-deb-src.list'"
        added=1
    fi
    [ "$added" -eq 1 ] || die "no apt sources found to derive a deb-src entry from"
    as_root apt-get update -qq >&2
    [ -n "$(source_version)" ] || die "apt still knows no source for $SRC_PKG"
}

# Compiles and links a minimal GUI program against the install, statically.
check_install() {
    local prefix="$1" dir
    dir="$(mktemp -d)"
    cat > "$dir/check.cpp" <<'EOF'
#include <wx/wx.h>
#include <wx/clipbrd.h>
#include <wx/stdstream.h>
#include <wx/testing.h>
#include <wx/mstream.h>
#if !wxUSE_STD_IOSTREAM || !wxUSE_ICO_CUR || !wxUSE_CLIPBOARD || !wxUSE_CMDLINE_PARSER \
    || !wxUSE_FILEDLG || !wxUSE_DIRDLG || !wxUSE_PROGRESSDLG || !wxUSE_VALIDATORS \
    || !wxUSE_ZLIB || !wxUSE_ZIPSTREAM
#error "wxMSW was configured without a feature the program needs"
#endif
// The modal dialog test hooks in wx/testing.h exist only in debug-enabled
// builds (the wx default, also for optimised builds).
#ifndef __WXDEBUG__
#error "wxMSW was configured without debug support; wx/testing.h needs it"
#endif
class CheckApp : public wxApp {
public:
    bool OnInit() override {
        wxMemoryInputStream mem("x", 1);
        wxStdInputStream in(mem);  // std::istream reading a wx stream
        return in.get() == 'x';
    }
};
wxIMPLEMENT_APP(CheckApp);
EOF
    # shellcheck disable=SC2046
    "$CXX" -std=c++17 -o "$dir/check.exe" "$dir/check.cpp" \
        $("$prefix/bin/wx-config" --cxxflags) \
        -static -static-libgcc -static-libstdc++ \
        $("$prefix/bin/wx-config" --libs core,base) >&2
    local ok=$?
    rm -rf "$dir"
    return "$ok"
}

# Sets CONFIGURE_ARGS for an install into prefix $1.
set_configure_args() {
    # Only wxBase and wxCore are used. Image formats other than BMP/ICO/CUR/ANI
    # come from bundled libraries that Debian strips out of its source, so
    # they are switched off, as is every library and control the program does
    # not use. Zip archives are read with wxZipInputStream, which needs zlib:
    # Debian strips the bundled copy too, so Debian's zlib for mingw-w64
    # (libz-mingw-w64-dev, linked statically) is used. Everything else (std
    # iostreams, modal dialog hooks, clipboard, ICO/CUR/ANI, command line
    # parser, file dialogs) keeps wx's defaults;
    # in particular debug support stays on (wx's default even for optimised
    # builds), without which wx/testing.h provides no dialog test hooks.
    CONFIGURE_ARGS=(
        --host="$HOST"
        --build="$(gcc -dumpmachine)"
        --prefix="$1"
        --disable-shared
        --with-msw
        --with-cxx=17
        --disable-sys-libs
        --without-libpng --without-libjpeg --without-libtiff
        --with-zlib=sys --without-expat --without-liblzma
        --without-opengl
        --disable-webview --disable-mediactrl --disable-stc
        --disable-ribbon --disable-propgrid --disable-aui
        --disable-richtext --disable-xrc --disable-html
        --disable-webrequest --disable-svg --without-nanosvg
        --disable-secretstore
        --enable-std_iostreams
        CC="$CC" CXX="$CXX"
    )
}

# The configure line as recorded beside an install; a change to it (or to the
# compilers) makes the next run rebuild instead of reusing the install.
configure_line() {
    printf '%q ' ../configure "${CONFIGURE_ARGS[@]}"
    echo
}

main() {
    mkdir -p "$CACHE"
    # Two developers running this at once would clobber each other's build.
    exec 9>"$CACHE/.wxmsw.lock"
    flock 9

    ensure_packages
    ensure_deb_src

    local version prefix workdir
    version="$(source_version)"
    prefix="$CACHE/wxmsw-${version//:/_}"
    workdir="$CACHE/build/wxmsw-${version//:/_}"

    set_configure_args "$prefix"
    if [ -f "$prefix/$STAMP_NAME" ] && [ -x "$prefix/bin/wx-config" ] \
        && [ "$(configure_line)" = "$(cat "$prefix/share/quillory/configure-line.txt" 2>/dev/null)" ]; then
        log "reusing $prefix"
        printf '%s\n' "$prefix/bin/wx-config"
        return 0
    fi

    local buildlog="$workdir/build.log" srcdir="" resumed=no start end
    start="$(date +%s)"
    # A build that was interrupted, or whose final check failed, is picked up
    # where it stopped if it was configured the same way: make is incremental.
    if [ -f "$workdir/build-msw/Makefile" ] \
        && [ "$(configure_line)" = "$(cat "$workdir/configure-line.txt" 2>/dev/null)" ]; then
        resumed=yes
        log "resuming the build in $workdir"
        rm -rf "$prefix"
    else
        log "building wxMSW from $SRC_PKG $version into $prefix"
        rm -rf "$prefix" "$workdir"
        mkdir -p "$workdir"
        (cd "$workdir" && apt-get source -qq "$SRC_PKG=$version") >>"$buildlog" 2>&1 \
            || die "apt-get source failed, see $buildlog"
        srcdir="$(find "$workdir" -mindepth 1 -maxdepth 1 -type d -name "$SRC_PKG-*" | head -n 1)"
        [ -n "$srcdir" ] && [ -x "$srcdir/configure" ] || die "no unpacked source in $workdir"

        configure_line > "$workdir/configure-line.txt"
        mkdir -p "$workdir/build-msw"
        (
            cd "$workdir/build-msw"
            ../"$(basename "$srcdir")"/configure "${CONFIGURE_ARGS[@]}"
        ) >>"$buildlog" 2>&1 || die "configure failed, see $buildlog"
    fi
    log "compiling with $JOBS jobs (log: $buildlog)"
    (cd "$workdir/build-msw" && nice -n 10 make -j"$JOBS") >>"$buildlog" 2>&1 \
        || die "make failed, see $buildlog"
    (cd "$workdir/build-msw" && make install) >>"$buildlog" 2>&1 \
        || die "make install failed, see $buildlog"
    end="$(date +%s)"

    [ -x "$prefix/bin/wx-config" ] || die "install has no bin/wx-config"
    check_install "$prefix" || die "the installed wxMSW does not link a test program"

    mkdir -p "$prefix/share/quillory"
    cp "$workdir/configure-line.txt" "$buildlog" "$prefix/share/quillory/"
    {
        echo "source=$SRC_PKG $version"
        echo "build_seconds=$((end - start))"
        echo "resumed=$resumed"
        echo "built=$(date -u +%Y-%m-%dT%H:%M:%SZ)"
    } > "$prefix/$STAMP_NAME"
    log "built in $((end - start)) s"

    if [ "${WXMSW_KEEP_BUILD:-0}" != 1 ]; then
        rm -rf "$workdir"
    fi
    printf '%s\n' "$prefix/bin/wx-config"
}

main "$@"
