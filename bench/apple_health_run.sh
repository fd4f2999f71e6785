#!/usr/bin/env bash
# Builds quillory-cli and the floor program quillory-xml-floor (Release) into
# build-bench/, makes a synthetic Apple Health export of about 1 GB once in
# build-bench/data/apple-health (generate_apple_health.py: the folder and
# export.zip), and times quillory-cli on both, writing CSV and FIT, against
# a bare Expat pass over the same XML (apple_health_bench.py). Exits with 1
# when a target is missed.
# Usage: bench/apple_health_run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --with-extras python3 time
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target quillory-cli quillory-xml-floor -j"${QUILLORY_BENCH_JOBS:-4}" >/dev/null
data=build-bench/data/apple-health
/usr/bin/python3 bench/generate_apple_health.py "$data"
exec /usr/bin/python3 bench/apple_health_bench.py build-bench "$data" "${1:-3}"
