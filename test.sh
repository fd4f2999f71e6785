#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first
# the Linux build (the GUI tests under a virtual X server when no display
# is set) and its Debian package, then the Windows build, cross-compiled and
# run under Wine on a virtual X server of its own, and its installer.
#
#   ./test.sh            both
#   ./test.sh --linux    the Linux build and tests only
#   ./test.sh --windows  the Windows build and tests only
#
# The first Windows build also builds the toolkit for Windows into a cache
# folder, which takes 15 to 40 minutes (see scripts/build-wxmsw.sh). The
# exit status is non-zero when any test of either platform failed.
set -euo pipefail
cd "$(dirname "$0")"

linux=1
windows=1
case "${1:-}" in
  "") ;;
  --linux) windows=0 ;;
  --windows) linux=0 ;;
  *) echo "usage: $0 [--linux | --windows]" >&2; exit 2 ;;
esac

summary=()
status=0
# report NAME EXIT-STATUS START-SECONDS: one line of the closing summary.
report() {
  local result=passed
  if [ "$2" != 0 ]; then result=FAILED; status=1; fi
  summary+=("$1: $result ($((SECONDS - $3)) s)")
}

if [ "$linux" = 1 ]; then
  scripts/setup.sh
  scripts/build.sh
  export NO_AT_BRIDGE=1 # no accessibility bus on a headless machine
  start=$SECONDS
  linux_status=0
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure || linux_status=$?
  else
    ctest --test-dir build --output-on-failure || linux_status=$?
  fi
  report "Linux tests" "$linux_status" "$start"

  # The Debian package, checked with Debian's own tools, its programs run.
  start=$SECONDS
  scripts/setup.sh --with-extras dpkg-dev lintian desktop-file-utils appstream xdotool x11-utils
  package_status=0
  deb="$(scripts/package-linux.sh | tail -n 1)" && tests/packaging/linux-package-test.sh "$deb" || package_status=$?
  report "Linux package" "$package_status" "$start"
fi

if [ "$windows" = 1 ]; then
  scripts/build-windows.sh
  start=$SECONDS
  windows_status=0
  # One Wine session for the whole run; a test that hangs is stopped after
  # five minutes instead of holding up the run.
  scripts/setup-wine.sh --session \
    ctest --test-dir build-win -j2 --timeout 300 --output-on-failure || windows_status=$?
  report "Windows tests" "$windows_status" "$start"

  # The installer, run silently under Wine: install, check, uninstall.
  start=$SECONDS
  installer_status=0
  scripts/setup-wine.sh --session \
    tests/packaging/windows-installer-test.sh build-win/Quillory-*-windows-x64-setup.exe || installer_status=$?
  report "Windows installer" "$installer_status" "$start"
fi

printf '%s\n' "${summary[@]}"
exit "$status"
