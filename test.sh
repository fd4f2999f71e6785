#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; the GUI
# tests run under a virtual X server when no display is set.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh

export NO_AT_BRIDGE=1 # no accessibility bus on a headless machine
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure
else
  ctest --test-dir build --output-on-failure
fi
