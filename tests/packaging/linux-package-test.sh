#!/usr/bin/env bash
# Checks a Debian package of Quillory as its users and Debian's tools see it:
#
#   tests/packaging/linux-package-test.sh build/package/quillory_VERSION-1_amd64.deb
#
#  * lintian finds no error and no warning other than those the package
#    overrides (each with its reason, in packaging/linux/lintian-overrides);
#  * the package holds exactly the files of linux-package-contents.txt, with
#    those modes and owners, and its fields name the version and the
#    libraries dpkg-shlibdeps found;
#  * the desktop entry and the AppStream metadata pass desktop-file-validate
#    and appstreamcli, and name the same id, icon and version;
#  * each icon has the size its folder says, the manual pages and the
#    changelog are there;
#  * the programs unpacked from it run: quillory-cli converts a weight file,
#    quillory opens its main window on a virtual display and closes on Escape.
#
# Needs lintian, desktop-file-utils, appstream, xdotool, x11-utils, xvfb.
# Every check runs; the exit status is 1 when any failed.
set -uo pipefail
export LC_ALL=C # listings sorted the same way everywhere
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$(dirname "$here")")"

failures=0
pass() { printf 'ok    %s\n' "$1"; }
fail() { printf 'FAIL  %s\n' "$1"; failures=$((failures + 1)); }
# Runs a command and shows its output only when it fails.
quiet() {
    local output
    output="$("$@" 2>&1)" || { printf '%s\n' "$output" >&2; return 1; }
}
# check "what" command...: runs the command, reports it by its description.
check() {
    local what="$1"
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# The main window of the unpacked quillory, started with a weight file as
# its input: it must appear, carry the window class the desktop entry
# names, and end with exit status 0 when Escape is pressed. Runs on the
# virtual display that xvfb-run gives this script when it calls itself.
gui_check() {
    local program="$1" input="$2" wm_class="$3"
    export NO_AT_BRIDGE=1
    "$program" "$input" &
    local pid=$! window class
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' | head -n 1)"
    if [ -z "$window" ]; then
        echo "no window named Quillory appeared" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    class="$(xprop -id "$window" WM_CLASS)"
    if [[ "$class" != *"\"$wm_class\""* ]]; then
        echo "window class is $class, the desktop entry says $wm_class" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    xdotool windowfocus --sync "$window" key Escape
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "quillory did not close on Escape" >&2
        kill "$pid"
        return 1
    fi
    wait "$pid"
}

if [ "${1:-}" = --gui-check ]; then
    shift
    # What the window remembers goes to a folder of the test's own.
    XDG_CONFIG_HOME="$(mktemp -d)"
    export XDG_CONFIG_HOME
    trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
    gui_check "$@"
    exit
fi

deb="${1:?usage: $0 PACKAGE.deb}"
[ -f "$deb" ] || { echo "no such package: $deb" >&2; exit 1; }
version="$(sed -n 's/^project(Quillory VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
app_id=com.orvane.Quillory
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"

check "lintian: no error, no warning that is not overridden" quiet lintian --fail-on error,warning "$deb"

contents_check() {
    diff -u "$here/linux-package-contents.txt" \
        <(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sort -k3) >&2
}
check "contents, modes and owners as in linux-package-contents.txt" contents_check

field() { dpkg-deb -f "$deb" "$1"; }
check "package quillory, version $version-1" test "$(field Package) $(field Version)" = "quillory $version-1"
# dpkg-shlibdeps names the libraries' packages with the versions their
# symbols need; a hand-written list would not have those versions.
depends_check() {
    local depends
    depends="$(field Depends)"
    grep -Eq 'libwxgtk3\.2-1 \(>= [^)]+\)' <<<"$depends" && grep -Eq 'libc6 \(>= [^)]+\)' <<<"$depends" \
        || { echo "Depends: $depends" >&2; return 1; }
}
check "dependencies from dpkg-shlibdeps" depends_check

share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
check "desktop-file-validate" quiet desktop-file-validate "$desktop"
check "appstreamcli validate --no-net" quiet appstreamcli validate --no-net --strict "$metainfo"
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
check "desktop entry: icon is the id" test "$(desktop_key Icon)" = "$app_id"
check "desktop entry: starts quillory with the chosen files" test "$(desktop_key Exec)" = "quillory %F"
check "desktop entry: opens JSON and zip files" \
    test "$(desktop_key MimeType)" = "application/json;application/zip;"
metainfo_check() {
    grep -q "<id>$app_id</id>" "$metainfo" \
        && grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        && grep -q "<release version=\"$version\"" "$metainfo" \
        && grep -q "<project_license>MIT</project_license>" "$metainfo"
}
check "metainfo: the same id, its desktop entry, this version, the licence" metainfo_check

# Width and height from the PNG header (bytes 16 to 23, big-endian).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
icons_check() {
    local icon folder ok=0 count=0
    for icon in "$share"/icons/hicolor/*x*/apps/"$app_id".png; do
        folder="$(basename "$(dirname "$(dirname "$icon")")")"
        count=$((count + 1))
        [ "$(png_size "$icon")" = "$folder" ] || { echo "$icon is $(png_size "$icon")" >&2; ok=1; }
    done
    [ "$count" -ge 8 ] || { echo "only $count PNG icons" >&2; ok=1; }
    grep -q '<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" || ok=1
    return "$ok"
}
check "icons: each PNG the size of its folder, and the SVG" icons_check

man_check() {
    zcat "$share/man/man1/quillory.1.gz" | grep -q '^\.SH NAME' \
        && zcat "$share/man/man1/quillory-cli.1.gz" | grep -q 'overwrite' \
        && zcat "$share/man/man1/quillory-cli.1.gz" | grep -q 'EXIT STATUS'
}
check "manual pages: quillory, and quillory-cli from its --help" man_check
zcat "$share/doc/quillory/changelog.Debian.gz" >"$work/changelog"
check "changelog names this version" test "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version-1"
check "copyright: machine-readable, MIT" grep -q '^License: MIT$' "$share/doc/quillory/copyright"

# Every language's catalog is installed where the programs find it, and
# the desktop entry and the metadata carry each language's name and summary.
languages_check() {
    local language
    for language in de es fr it nl; do
        [ -s "$share/locale/$language/LC_MESSAGES/quillory.mo" ] \
            && grep -q "^Comment\[$language\]=." "$desktop" \
            && grep -q "<summary xml:lang=\"$language\">" "$metainfo" \
            || { echo "language $language is missing" >&2; return 1; }
    done
    LC_ALL=de_DE.UTF-8 "$root/usr/bin/quillory-cli" --help | grep -q "diese Hilfe anzeigen und beenden"
}
check "catalogs, desktop entry and metadata in de es fr it nl; quillory-cli speaks German" languages_check
check "quillory-cli --version" test "$("$root/usr/bin/quillory-cli" --version)" = "Quillory version $version"
convert_check() {
    local data="$source_dir/tests/data"
    mkdir -p "$work/out"
    "$root/usr/bin/quillory-cli" -o "$work/out" "$data/fitbit-export/weight-2023-01-01.json" >/dev/null \
        && cmp "$data/expected/date-only/weight-2023-01-01.csv" "$work/out/weight-2023-01-01.csv"
}
check "quillory-cli converts a weight file" convert_check
check "quillory opens its main window and closes on Escape" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --gui-check "$root/usr/bin/quillory" \
    "$source_dir/tests/data/fitbit-export/weight-2023-01-01.json" "$(desktop_key StartupWMClass)"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of $deb failed" >&2
    exit 1
fi
