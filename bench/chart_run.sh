#!/usr/bin/env bash
# Times the weight chart's redraw of 10,000 weigh-ins over 15 years at the
# two window sizes the screenshots use. Runs under Xvfb when no display is
# set. Usage: bench/chart_run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target quillory-chart-bench -j2 >/dev/null
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1700x1100x24")
for size in "800 400" "1600 1000"; do
  # shellcheck disable=SC2086
  NO_AT_BRIDGE=1 "${display[@]}" build-bench/quillory-chart-bench $size "$rounds"
done
