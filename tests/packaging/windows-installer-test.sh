#!/usr/bin/env bash
# Runs Quillory's Windows installer under Wine the way an administrator's
# script would, silently, and checks what it leaves behind:
#
#   scripts/setup-wine.sh --session \
#       tests/packaging/windows-installer-test.sh build-win/Quillory-VERSION-windows-x64-setup.exe
#
#  * the installer carries its version information;
#  * /S installs, for the current user, into %LOCALAPPDATA%\Programs\Quillory
#    the programs, the read-me, the licence, the third-party notices and
#    the uninstaller, adds the
#    Start menu entry and the "Apps & features" entry; the installed
#    quillory-cli.exe --version runs;
#  * the uninstaller that entry names, run with /S, removes all of it;
#  * a file of the user's in the program folder survives an uninstall;
#  * the zip beside the installer holds the same files, less the uninstaller;
#  * the third-party notices hold the licence of each library linked into
#    the programs under its heading, with Windows line ends.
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
    [ "$listing" = "LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt locale quillory-cli.exe quillory.exe uninstall.exe " ] \
        || { echo "installed: $listing" >&2; return 1; }
    listing="$(cd "$install_dir" && find locale -type f | sort | tr '\n' ' ')"
    [ "$listing" = "$catalogs" ] || { echo "installed catalogs: $listing" >&2; return 1; }
    cmp "$stage/quillory.exe" "$install_dir/quillory.exe" && cmp "$stage/quillory-cli.exe" "$install_dir/quillory-cli.exe" \
        && cmp "$stage/THIRD-PARTY-NOTICES.txt" "$install_dir/THIRD-PARTY-NOTICES.txt"
}
check "program folder holds the programs, read-me, licence, notices and uninstaller" files_check
# The zip is the same installation without an installer.
zip_check() {
    local listing
    listing="$(cmake -E tar tf "${installer%-setup.exe}.zip" | grep -v '/$' | sort | tr '\n' ' ')"
    [ "$listing" = "LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt $catalogs""quillory-cli.exe quillory.exe " ] \
        || { echo "zip: $listing" >&2; return 1; }
}
check "the zip holds the same files, less the uninstaller" zip_check
# The notices: one section a library, headed "N. Name [word] VERSION...", that
# holds lines of that library's own licence: Expat's copyright holders and
# MIT grant, simdjson's Apache licence and copyright, the MinGW-w64
# runtime's ZPL, and winpthreads' copyright, its MIT grant as Debian's
# copyright file gives it (indented) and the Lockless licence of pthread.h.
notice_lines='Expat|Copyright (c) 1998-2000 Thai Open Source Software Center Ltd and Clark Cooper
Expat|The above copyright notice and this permission notice shall be included
simdjson|                                 Apache License
simdjson|                           Version 2.0, January 2004
simdjson|   Copyright 2018-2019 The simdjson authors
MinGW-w64|License: ZPL-2.1
MinGW-w64|    2. Redistributions in binary form must reproduce the accompanying
MinGW-w64|Copyright: 2011-2016 mingw-w64 project
MinGW-w64| Permission is hereby granted, free of charge, to any person obtaining
MinGW-w64|Copyright: 2010 Lockless Inc.
zlib|Licence: zlib licence
wxWidgets|Licence: wxWindows Library'
# The lines of the section headed by the library's name.
notice_section() {
    awk -v name="$1" '/^[0-9]+\. / { inside = ($2 == name) } inside' "$2"
}
notices_check() {
    local notices="$install_dir/THIRD-PARTY-NOTICES.txt" text library line failed=0
    [ -f "$notices" ] || { echo "no $notices" >&2; return 1; }
    # Every line ends in CR LF (Notepad of old shows a bare LF file as one line).
    if [ "$(tail -c 2 "$notices" | od -An -c | tr -d ' ')" != '\r\n' ] || grep -q $'[^\r]$\|^$' "$notices"; then
        echo "THIRD-PARTY-NOTICES.txt has lines without Windows line ends" >&2
        return 1
    fi
    text="$(mktemp)"
    tr -d '\r' <"$notices" >"$text"
    for library in Expat simdjson MinGW-w64 zlib wxWidgets; do
        grep -qE "^[0-9]+\. $library( [a-z]+)? [0-9]+\.[0-9]" "$text" \
            || { echo "no heading with a version for $library" >&2; failed=1; }
    done
    while IFS='|' read -r library line; do
        notice_section "$library" "$text" | grep -qF -- "$line" \
            || { echo "the $library section lacks: $line" >&2; failed=1; }
    done <<<"$notice_lines"
    rm -f "$text"
    return "$failed"
}
check "THIRD-PARTY-NOTICES.txt holds the licences of Expat, simdjson and the MinGW-w64 runtime" notices_check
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
