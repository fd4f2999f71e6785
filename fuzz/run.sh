#!/usr/bin/env bash
# Builds the fuzz target with clang into build-fuzz/ and runs it.
# Usage: fuzz/run.sh [SECONDS] [extra libFuzzer options...]
# The corpus grows in build-fuzz/corpus; findings land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --with-extras clang libclang-rt-14-dev
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target quillory_fuzz -j2 >/dev/null
seconds="${1:-600}"
shift || true
mkdir -p build-fuzz/corpus
cp -n fuzz/seeds/* tests/data/fitbit-export/*.json build-fuzz/corpus/ 2>/dev/null || true
cd build-fuzz
exec ./quillory_fuzz -dict=../fuzz/json.dict -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=./ "$@" corpus
