#!/usr/bin/env bash
# Times EXECUTE in the real window on the 14-year synthetic history, beside
# quillory-cli on the same files, and prints both times and the GUI's cost
# per file. Runs under Xvfb when no display is set.
# Usage: bench/gui_run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
scripts/setup.sh --with-extras python3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target quillory-cli quillory-gui-bench -j2 >/dev/null
data=build-bench/data
[ -d "$data/history" ] || /usr/bin/python3 bench/generate_export.py "$data" >/dev/null
inputs=("$data"/history/*.json)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")

calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
best() { sort -g | head -1; }
cli_times=() gui_times=()
for ((round = 1; round <= rounds; round++)); do
  # Both write into an empty folder each round, as a person converting
  # their export does: no prompt, no file replaced.
  rm -rf "$work/cli" "$work/gui"
  mkdir -p "$work/cli" "$work/gui"
  start=$(date +%s.%N)
  build-bench/quillory-cli -o "$work/cli" "${inputs[@]}" >/dev/null
  cli_times+=("$(calc "$(date +%s.%N) - $start")")
  line=$(NO_AT_BRIDGE=1 "${display[@]}" build-bench/quillory-gui-bench "$work/gui" "${inputs[@]}" | head -n 1)
  gui_times+=("$(sed -E 's/.* in ([0-9.]+) s.*/\1/' <<<"$line")")
done
cmp -s <(cd "$work/cli" && cat ./*.csv) <(cd "$work/gui" && cat ./*.csv) && same=identical || same=DIFFERENT

cli=$(printf '%s\n' "${cli_times[@]}" | best)
gui=$(printf '%s\n' "${gui_times[@]}" | best)
count=${#inputs[@]}
printf 'files: %d (14-year history), best of %d rounds; outputs %s\n' "$count" "$rounds" "$same"
printf 'quillory-cli: %s s (%s ms per file)\n' "$cli" "$(calc "1000 * $cli / $count")"
printf 'EXECUTE:      %s s (%s ms per file)\n' "$gui" "$(calc "1000 * $gui / $count")"
printf 'GUI cost:     %s ms per file over the command line\n' "$(calc "1000 * ($gui - $cli) / $count")"
