#!/usr/bin/env bash
# The window's preview of a large weight file (bench/generate_export.py
# --huge: 370 MB, 3,000,000 weigh-ins) beside quillory-cli's CSV run of the
# same file: the peak memory of both, the preview's time, and how long the
# window takes to close when closed part-way into the preview. Runs under
# Xvfb when no display is set.
# Usage: bench/preview_run.sh [BUILD_FOLDER]
#   BUILD_FOLDER: where quillory-cli and quillory-preview-bench are built
#   (default build-bench, built here as Release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
if [ "$build" = build-bench ]; then
  scripts/setup.sh --with-extras python3
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-bench --target quillory-cli quillory-preview-bench -j2 >/dev/null
fi
data=build-bench/data
/usr/bin/python3 bench/generate_export.py "$data" --huge >/dev/null
file=$data/huge/weight-huge.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")

printf 'file: %s, %d MB\n' "$file" "$(($(stat -c %s "$file") / 1000000))"
# Times are kept, so that every weigh-in is one the window shows.
kilobytes=$(/usr/bin/time -f %M "$build/quillory-cli" --include-time -o "$work" "$file" 2>&1 >/dev/null | tail -n 1)
awk -v kb="$kilobytes" 'BEGIN { printf "quillory-cli --include-time (CSV): peak memory %.1f MB\n", kb / 1024 }'
NO_AT_BRIDGE=1 "${display[@]}" "$build/quillory-preview-bench" --include-time "$file"
for after in 0.5 1.5 3; do
  NO_AT_BRIDGE=1 "${display[@]}" "$build/quillory-preview-bench" --include-time --stop-after "$after" "$file"
done
