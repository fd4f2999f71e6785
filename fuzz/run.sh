#!/usr/bin/env bash
# Builds a fuzz target with clang into build-fuzz/ and runs it.
# Usage: fuzz/run.sh [TARGET] [SECONDS] [extra libFuzzer options...]
# TARGET: json (the default), zip or google-health. Each target's corpus
# grows in build-fuzz/corpus-TARGET; findings land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=json
case "${1:-}" in
  json | zip | google-health) target="$1"; shift ;;
esac
seconds="${1:-600}"
shift || true
scripts/setup.sh --with-extras clang libclang-rt-14-dev zlib1g-dev
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
case "$target" in
  json) program=ConversionFuzzer; options=(-dict=../fuzz/json.dict -max_len=16384) ;;
  zip) program=ZipArchiveFuzzer; options=(-dict=../fuzz/zip.dict -max_len=65536) ;;
  google-health) program=GoogleHealthCsvFuzzer; options=(-dict=../fuzz/google-health.dict -max_len=16384) ;;
esac
cmake --build build-fuzz --target "$program" -j2 >/dev/null
corpus="build-fuzz/corpus-$target"
mkdir -p "$corpus"
case "$target" in
  json) cp -n fuzz/seeds/json/* tests/data/fitbit-export/*.json "$corpus"/ 2>/dev/null || true ;;
  *) cp -n "fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true ;;
esac
cd build-fuzz
exec "./$program" "${options[@]}" -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" \
  -print_final_stats=1 -artifact_prefix="./$target-" "$@" "corpus-$target"
