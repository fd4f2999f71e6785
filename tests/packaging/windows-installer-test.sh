#!/usr/bin/env bash
# Runs Quillory's Windows installer under Wine the way an administrator's
# script would, silently, and checks what it leaves behind:
#
#   scripts/setup-wine.sh --session \
#       tests/packaging/windows-installer-test.sh build-win/Quillory-VERSION-windows-x64-setup.exe
#
#  * the installer carries its version information;
#  * /S installs, for the current user, into %LOCALAPPDATA%\Programs\Quillory
#    the programs, the read-me, the licence and the uninstaller, adds the
#    Start menu entry and the "Apps & features" entry; the installed
#    quillory-cli.exe --version runs;
#  * the uninstaller that entry names, run with /S, removes all of it;
#  * a file of the user's in the program folder survives an uninstall;
#  * the zip beside the installer holds the same files, less the uninstaller.
#
# Needs the Wine environment of setup-wine.sh (--session sets it up). Every
# check runs; the exit status is 1 when any failed.
set -uo pipefail
export LC_ALL=C # listings sorted the same way everywhere

failures=0
pass() { printf 'ok    %s\n' "$1"; }
fail() { printf 'FAIL  %s\n' "$1"; failures=$((failures + 1)); }
check() {
    local what="$1"
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

installer="${1:?usage: $0 SETUP.exe}"
[ -f "$installer" ] || { echo "no such installer: $installer" >&2; exit 1; }
build_dir="$(cd "$(dirname "$installer")" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
version="$(sed -n 's/^project(Quillory VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
stage="$build_dir/packaging/windows/stage"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.orvane.Quillory'
# Wine would also copy the Start menu entry into this machine's own menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }
install_dir="$(windows_folder LOCALAPPDATA)/Programs/Quillory"
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Quillory.lnk"
# A value of the uninstall entry, or nothing when there is none.
registry_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
registered() { wine reg query "$key" >/dev/null 2>&1; }

# A run stopped halfway may have left an installation behind.
rm -rf "$install_dir" "$shortcut"
wine reg delete "$key" /f >/dev/null 2>&1

# Version information, as Explorer shows it under Properties, Details.
version_value() { strings -n 3 -e l "$installer" | grep -A1 -x "$1" | sed -n 2p; }
check "installer version information: $version, Orvane Software" \
    test "$(version_value ProductVersion) / $(version_value CompanyName)" = "$version / Orvane Software"

# The installer is done when it returns; it must leave the entry behind.
install() {
    wine "$installer" /S || { echo "the installer exited with $?" >&2; return 1; }
    registered || { echo "no Apps & features entry after the install" >&2; return 1; }
}
# A process of the uninstaller (the one installed, or the copy of itself it
# runs from the temporary folder) that has not ended yet.
uninstaller_running() {
    ps -eo stat=,args= | awk '$1 !~ /^Z/' | grep -qiE '[\\/](uninstall|un)\.exe( |$)'
}
# Runs the uninstaller as "Apps & features" would run it silently. It copies
# itself elsewhere and returns at once, so the uninstall is finished when
# that copy has ended and the entry is gone (its last step); give it a minute.
uninstall() {
    local command
    command="$(registry_value QuietUninstallString)"
    [[ "$command" == '"'*'" /S' ]] || { echo "QuietUninstallString: $command" >&2; return 1; }
    command="${command#\"}"
    wine "${command%\" /S}" /S || return 1
    local waited=0
    while { uninstaller_running || registered; } && [ "$waited" -lt 600 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    ! uninstaller_running && ! registered
}

# The program's catalogs and the toolkit's, for each language.
catalogs=""
for language in de es fr it nl; do
    catalogs+="locale/$language/LC_MESSAGES/quillory.mo locale/$language/LC_MESSAGES/wxstd-3.2.mo "
done

check "silent install" install
files_check() {
    local listing
    listing="$(cd "$install_dir" && ls | tr '\n' ' ')"
    [ "$listing" = "LICENSE.txt README.txt locale quillory-cli.exe quillory.exe uninstall.exe " ] \
        || { echo "installed: $listing" >&2; return 1; }
    listing="$(cd "$install_dir" && find locale -type f | sort | tr '\n' ' ')"
    [ "$listing" = "$catalogs" ] || { echo "installed catalogs: $listing" >&2; return 1; }
    cmp "$stage/quillory.exe" "$install_dir/quillory.exe" && cmp "$stage/quillory-cli.exe" "$install_dir/quillory-cli.exe"
}
check "program folder holds the programs, read-me, licence and uninstaller" files_check
# The zip is the same installation without an installer.
zip_check() {
    local listing
    listing="$(cmake -E tar tf "${installer%-setup.exe}.zip" | grep -v '/$' | sort | tr '\n' ' ')"
    [ "$listing" = "LICENSE.txt README.txt $catalogs""quillory-cli.exe quillory.exe " ] \
        || { echo "zip: $listing" >&2; return 1; }
}
check "the zip holds the same files, less the uninstaller" zip_check
# The shortcut holds its target as a local path (8-bit) and its icon file
# (the program itself) as a UTF-16 string after a length character.
shortcut_check() {
    local program
    program="$(registry_value InstallLocation)\\quillory.exe"
    [ -f "$shortcut" ] || { echo "no $shortcut" >&2; return 1; }
    strings "$shortcut" | grep -qxF "$program" || { echo "target is not $program" >&2; return 1; }
    strings -e l "$shortcut" | cut -c2- | grep -qxF "$program" || { echo "icon is not $program" >&2; return 1; }
}
check "Start menu entry starts quillory.exe with its icon" shortcut_check
entry_check() {
    local windows_dir
    windows_dir="$(registry_value InstallLocation)"
    [ "$(winepath -u "$windows_dir")" = "$install_dir" ] || { echo "InstallLocation: $windows_dir" >&2; return 1; }
    [ "$(registry_value DisplayName)" = Quillory ] && [ "$(registry_value DisplayVersion)" = "$version" ] \
        && [ "$(registry_value Publisher)" = "Orvane Software" ] \
        && [ "$(registry_value DisplayIcon)" = "$windows_dir\\quillory.exe,0" ] \
        && [ "$(registry_value UninstallString)" = "\"$windows_dir\\uninstall.exe\"" ]
}
check "Apps & features entry: name, version, publisher, icon, uninstaller" entry_check
check "installed quillory-cli.exe --version" \
    test "$(wine "$install_dir/quillory-cli.exe" --version | tr -d '\r')" = "Quillory version $version"

check "silent uninstall" uninstall
check "uninstall removed the program folder, the Start menu entry and the Apps & features entry" \
    test ! -e "$install_dir" -a ! -e "$shortcut"

# The user kept a file in the program folder: it outlives the uninstall,
# and so does the folder that holds it.
check "install once more" install
echo "my notes" >"$install_dir/notes.txt"
uninstall
check "uninstall keeps a file of the user's in the program folder" \
    test "$(ls "$install_dir" 2>&1)" = notes.txt -a ! -e "$shortcut"
rm -rf "$install_dir"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of $installer failed" >&2
    exit 1
fi
