#!/usr/bin/env bash
# Builds quillory-cli (optimised) and times it against the Python reference
# converter on a synthetic export made once in build-bench/data.
# Usage: bench/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --with-extras python3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target quillory-cli -j2 >/dev/null
exec /usr/bin/python3 bench/run_bench.py build-bench/quillory-cli build-bench/data "${1:-3}"
