#!/usr/bin/env bash
# Builds quillory-cli and the floor program quillory-xml-floor (Release) into
# build-bench/, makes a synthetic Apple Health export of about 1 GB once in
# build-bench/data/apple-health (generate_apple_health.py: the folder and
# export.zip), and times quillory-cli on both, writing CSV and FIT, against
# a bare Expat pass over the same XML (apple_health_bench.py); then the
# window's preview of the same export, whose time is to be that of a run
# (quillory-preview-bench, under Xvfb when no display is set). Exits with 1
# when a target of quillory-cli is missed.
# Usage: bench/apple_health_run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --with-extras python3 time
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target quillory-cli quillory-xml-floor quillory-preview-bench -j"${QUILLORY_BENCH_JOBS:-4}" >/dev/null
data=build-bench/data/apple-health
/usr/bin/python3 bench/generate_apple_health.py "$data"
status=0
/usr/bin/python3 bench/apple_health_bench.py build-bench "$data" "${1:-3}" || status=$?
[ "$status" -le 1 ] || exit "$status"

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
echo
for input in "$data/apple_health_export" "$data/export.zip"; do
  printf 'window preview of %s: ' "${input#"$data/"}"
  NO_AT_BRIDGE=1 "${display[@]}" build-bench/quillory-preview-bench "$input"
done
exit "$status"
