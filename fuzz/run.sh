#!/usr/bin/env bash
# Builds a fuzz target with clang into build-fuzz/ and runs it.
# Usage: fuzz/run.sh [--from-seeds] [TARGET] [SECONDS] [extra libFuzzer options...]
#        fuzz/run.sh --targets
# TARGET: json (the default), zip, google-health or apple-health. Each target's corpus
# grows in build-fuzz/corpus-TARGET; findings land in build-fuzz/.
# --from-seeds starts from the seeds alone, in a corpus emptied first
# (build-fuzz/seeds-run-TARGET), so that a short check (./test.sh) runs
# the same inputs on every machine and leaves the long-run corpus alone.
# --targets prints the targets, one a line.
# The exit status is libFuzzer's: non-zero when the target crashed, leaked,
# timed out or found a difference, or when it does not build.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(json zip google-health apple-health)
if [ "${1:-}" = --targets ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
from_seeds=0
if [ "${1:-}" = --from-seeds ]; then
  from_seeds=1
  shift
fi
target=json
for known in "${targets[@]}"; do
  if [ "${1:-}" = "$known" ]; then
    target="$1"
    shift
    break
  fi
done
seconds="${1:-600}"
shift || true
scripts/setup.sh --with-extras clang libclang-rt-14-dev zlib1g-dev libexpat1-dev
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
case "$target" in
  json) program=ConversionFuzzer; options=(-dict=../fuzz/json.dict -max_len=16384) ;;
  zip) program=ZipArchiveFuzzer; options=(-dict=../fuzz/zip.dict -max_len=65536) ;;
  google-health) program=GoogleHealthCsvFuzzer; options=(-dict=../fuzz/google-health.dict -max_len=16384) ;;
  apple-health) program=AppleHealthFuzzer; options=(-dict=../fuzz/apple-health.dict -max_len=16384) ;;
esac
cmake --build build-fuzz --target "$program" -j2 >/dev/null
corpus="build-fuzz/corpus-$target"
if [ "$from_seeds" = 1 ]; then
  corpus="build-fuzz/seeds-run-$target"
  rm -rf "$corpus"
fi
mkdir -p "$corpus"
case "$target" in
  json) cp -n fuzz/seeds/json/* tests/data/fitbit-export/*.json "$corpus"/ 2>/dev/null || true ;;
  *) cp -n "fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true ;;
esac
cd build-fuzz
exec "./$program" "${options[@]}" -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" \
  -print_final_stats=1 -artifact_prefix="./$target-" "$@" "${corpus#build-fuzz/}" </dev/null
