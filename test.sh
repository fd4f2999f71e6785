#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first
# the Linux build (the GUI tests under a virtual X server when no display
# is set), its Debian package and a short run of every fuzz target, then
# the Windows build, cross-compiled and run under Wine on a virtual X
# server of its own, and its installer.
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

# Wine takes a Windows program's code page from the locale: in a bare
# environment (no LANG at all) it cannot create the tests' folders whose
# names hold spaces. C.UTF-8 is always there on Debian.
if [ -z "${LC_ALL:-}" ] && [ -z "${LANG:-}" ]; then
  export LANG=C.UTF-8
fi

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
  # Two at a time: the window tests take turns at the one display (their
  # RESOURCE_LOCK), the others run beside them. A test that hangs (a
  # dialog nobody answers) is stopped after five minutes instead of holding
  # up the run, as on Windows.
  ctest_run=(ctest --test-dir build -j2 --timeout 300 --output-on-failure)
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_run[@]}" </dev/null || linux_status=$?
  else
    "${ctest_run[@]}" </dev/null || linux_status=$?
  fi
  report "Linux tests" "$linux_status" "$start"

  # The Debian package, checked with Debian's own tools, its programs run.
  start=$SECONDS
  scripts/setup.sh --with-extras dpkg-dev lintian desktop-file-utils appstream xdotool x11-utils
  package_status=0
  deb="$(scripts/package-linux.sh | tail -n 1)" && tests/packaging/linux-package-test.sh "$deb" || package_status=$?
  report "Linux package" "$package_status" "$start"

  # Every fuzz target, built with clang (installed by fuzz/run.sh) and run
  # from its seeds for 20 seconds: a change that stops one from building,
  # or a fault it finds, fails the run. Each one's output is in
  # build-fuzz/check-TARGET.log, the input that failed in build-fuzz/.
  mkdir -p build-fuzz
  for target in $(fuzz/run.sh --targets); do
    start=$SECONDS
    fuzz_status=0
    fuzz/run.sh --from-seeds "$target" 20 >"build-fuzz/check-$target.log" 2>&1 </dev/null || fuzz_status=$?
    if [ "$fuzz_status" != 0 ]; then tail -n 40 "build-fuzz/check-$target.log" >&2; fi
    report "Fuzzing $target" "$fuzz_status" "$start"
  done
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
