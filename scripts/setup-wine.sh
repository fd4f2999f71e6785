#!/usr/bin/env bash
# Prepares a headless 64-bit Wine prefix for running the Windows build of
# Quillory and its tests, and runs Windows programs in it.
#
#   scripts/setup-wine.sh                 create the prefix if needed, print how to use it
#   scripts/setup-wine.sh --fresh         throw the prefix away and create it anew
#   scripts/setup-wine.sh --env           print only the shell exports for the prefix
#   scripts/setup-wine.sh --run X.exe ARGS...
#                                         run X.exe in the prefix on a private Xvfb
#                                         display; exits with the program's exit code
#   scripts/setup-wine.sh --session CMD ARGS...
#                                         run a Linux command (e.g. ctest) that starts
#                                         many Windows programs: one Xvfb display and
#                                         one warm Wine for all of them
#
# Why --session: every Wine start without a running wineserver boots the
# prefix's background services, and those inherit the program's stdout. A
# caller that reads that pipe to its end (ctest, gtest discovery, $(...))
# then waits for the services to exit, which is ~3 s after the program.
# --session starts a persistent wineserver and boots the services once with
# their output sent to /dev/null, so each program starts in well under a
# second and its output ends when it does; everything is stopped afterwards.
#
# The prefix lives outside the repository, by default in
# ${QUILLORY_CACHE:-/var/cache/quillory}/wineprefix (QUILLORY_WINEPREFIX
# overrides it). It is made without any display or installer prompt: Mono and
# Gecko are never offered (their DLLs are overridden to "disabled"), debug
# output is off, and the crash dialog is switched off so that a crashing test
# program exits instead of waiting for a click nobody will make. Windows are
# not handed to a window manager (there is none on Xvfb): otherwise Wine
# waits up to two seconds for one each time a dialog closes.
#
# Installing packages needs root; using an existing prefix does not.
set -euo pipefail

CACHE="${QUILLORY_CACHE:-/var/cache/quillory}"
PREFIX="${QUILLORY_WINEPREFIX:-$CACHE/wineprefix}"
STAMP="$PREFIX/.quillory-complete"
# Written once the settings below are in the prefix; a change to them
# (bump the version) reaches existing prefixes on their next use.
SETTINGS_STAMP="$PREFIX/.quillory-settings"
SETTINGS_VERSION=3

export WINEPREFIX="$PREFIX"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

log() { printf 'setup-wine: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# Debian's "wine" wrapper falls back to the 64-bit loader when the 32-bit
# one (wine32:i386, which needs multiarch) is absent; with WINEDEBUG=-all it
# also keeps quiet about that. Quillory is built for x86_64 only.
WINE=wine
WINESERVER=wineserver

ensure_packages() {
    local missing=()
    [ -x /usr/lib/wine/wine64 ]    || missing+=(wine64)
    command -v wine >/dev/null     || missing+=(wine)
    # Wine's own fonts (Tahoma, MS Sans Serif ...), which windows and the
    # about box are drawn in as on Windows; a recommendation of wine only.
    [ -f /usr/share/wine/fonts/sserife.fon ] || missing+=(fonts-wine)
    command -v xvfb-run >/dev/null || missing+=(xvfb)
    command -v xauth >/dev/null    || missing+=(xauth)
    if [ "${#missing[@]}" -gt 0 ]; then
        [ "$(id -u)" -eq 0 ] || die "needs root to install: ${missing[*]}"
        log "installing: ${missing[*]}"
        apt-get update -qq >&2
        DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
}

# Runs a command on a throw-away Xvfb display (or the current one, if the
# caller already has a display and asks for it with QUILLORY_USE_DISPLAY=1).
with_display() {
    if [ "${QUILLORY_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' "$@"
    fi
}

create_prefix() {
    log "creating Wine prefix in $PREFIX"
    rm -rf "$PREFIX"
    mkdir -p "$(dirname "$PREFIX")"
    local bootlog="$(dirname "$PREFIX")/wineboot.log"
    with_display "$WINE" wineboot --init >"$bootlog" 2>&1 \
        || die "wineboot failed, see $bootlog"
    "$WINESERVER" -w 2>/dev/null || true
    [ -f "$PREFIX/system.reg" ] || die "wineboot did not create $PREFIX"
    date -u +%Y-%m-%dT%H:%M:%SZ > "$STAMP"
}

configure_prefix() {
    log "applying settings (version $SETTINGS_VERSION) to $PREFIX"
    "$WINESERVER" -w 2>/dev/null || true
    # No crash dialog: a crash ends the program with an error code.
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
        /t REG_DWORD /d 0 /f >/dev/null 2>&1 \
        || die "could not switch off the crash dialog"
    # No window manager: Wine draws no frames and waits for none.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
        /t REG_SZ /d N /f >/dev/null 2>&1 \
        || die "could not set the X11 driver's Managed setting"
    "$WINESERVER" -w 2>/dev/null || true
    # Debian's Wine does not look for the fonts of the package fonts-wine
    # by itself; in the prefix's Fonts folder it finds them.
    local fonts="$PREFIX/drive_c/windows/Fonts" font
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*; do
        [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
    done
    echo "$SETTINGS_VERSION" > "$SETTINGS_STAMP"
}

print_env() {
    local var
    for var in WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES; do
        # single quotes keep paths with spaces intact ('\'' for a quote)
        printf "export %s='%s'\n" "$var" "${!var//\'/\'\\\'\'}"
    done
}

print_usage() {
    cat <<EOF
Wine prefix ready: $PREFIX

Run a Windows program (headless, exit code passed through):
  scripts/setup-wine.sh --run path/to/program.exe [args...]

Run a test suite that starts many Windows programs (one display, warm Wine):
  scripts/setup-wine.sh --session ctest --test-dir build-win --output-on-failure

or by hand:
$(print_env | sed 's/^/  /')
  xvfb-run -a $WINE path/to/program.exe [args...]

Console programs that open no window need no display:
  $WINE path/to/program.exe
EOF
}

# Runs "$@" with a persistent wineserver whose services were started with
# no link to the caller's output; stops that wineserver again afterwards.
inside_session() {
    "$WINESERVER" -p
    trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
    "$WINE" wineboot </dev/null >/dev/null 2>&1 || true
    local rc=0
    "$@" || rc=$?
    return "$rc"
}

main() {
    local mode=setup
    case "${1:-}" in
        --fresh) mode=fresh; shift ;;
        --env)   mode=env; shift ;;
        --run)   mode=run; shift ;;
        --session) mode=session; shift ;;
        --inside-session) shift; inside_session "$@"; return $? ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
                   return 0 ;;
        "") ;;
        *) die "unknown option: $1 (see --help)" ;;
    esac

    ensure_packages
    if [ "$mode" = fresh ] || [ ! -f "$STAMP" ]; then
        create_prefix
    fi
    if [ "$(cat "$SETTINGS_STAMP" 2>/dev/null)" != "$SETTINGS_VERSION" ]; then
        configure_prefix
    fi

    case "$mode" in
        env) print_env ;;
        run)
            [ "$#" -ge 1 ] || die "--run needs a program"
            local rc=0
            with_display "$WINE" "$@" || rc=$?
            # Leave no wineserver behind holding the prefix.
            "$WINESERVER" -w 2>/dev/null || true
            return "$rc"
            ;;
        session)
            [ "$#" -ge 1 ] || die "--session needs a command"
            # A wineserver still running for this prefix (started elsewhere)
            # would keep its own services and display: ask it to finish first.
            "$WINESERVER" -w 2>/dev/null || true
            with_display "$0" --inside-session "$@"
            ;;
        *) print_usage ;;
    esac
}

main "$@"
