#!/usr/bin/env bash
# Installs what is missing, builds Quillory and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quillory needs a graphical desktop, and no display was found (DISPLAY is not set)." >&2
  exit 1
fi
exec build/quillory
