#!/usr/bin/env bash
# Runs the accuracy sweep as several processes side by side, one seed each (at most 6 at once:
# the machine is shared), keeps each one's lines in build-bench/sweep/seed<N>.txt and prints the
# summary of all of them together.
# Usage: scripts/sweep.sh [processes] [subjects per process] [seconds] [first seed] [sweep options...]
set -euo pipefail
cd "$(dirname "$0")/.."
processes=${1:-6}
count=${2:-50}
seconds=${3:-120}
first=${4:-1}
shift $(( $# < 4 ? $# : 4 ))
(( processes > 6 )) && processes=6
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_QT=OFF >/dev/null
cmake --build build-bench -j 6 --target vantrel_sweep >/dev/null
mkdir -p build-bench/sweep
pids=()
for ((s = first; s < first + processes; ++s)); do
  build-bench/bench/vantrel_sweep "$count" "$s" "$seconds" "$@" >"build-bench/sweep/seed$s.txt" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
files=()
for ((s = first; s < first + processes; ++s)); do files+=("build-bench/sweep/seed$s.txt"); done
# The summaries add up: subjects, the per-target counts and the per-group counts.
summary=$(awk '
  /^summary:/ { missing += $2; subjects += $4 }
  /^(SpO2|HR|BR|PD|BD|T) +[0-9]/ { if (!($1 in tested)) order[++n] = $1
    tested[$1] += $2; missed[$1] += $3; shown[$1] += $4; outside[$1] += $5; none[$1] += $6; late[$1] += $7 }
  /^  [A-Za-z0-9]+ +missed/ { key = $1 " " $8 " " $9 " " $10; if (!(key in gm)) gorder[++g] = key
    gm[key] += $3; gs[key] += substr($5, 1, length($5) - 1); gt[key] += $7 }
  END {
    printf "all seeds: %d of %d subjects miss at least one target\n", missing, subjects
    printf "%-6s %6s %6s %6s %8s %9s %6s\n", "target", "tested", "missed", "shown", "outside", "no value", "late"
    for (i = 1; i <= n; ++i) { q = order[i]
      printf "%-6s %6d %6d %6d %8d %9d %6d\n", q, tested[q], missed[q], shown[q], outside[q], none[q], late[q] }
    for (i = 1; i <= g; ++i) { k = gorder[i]; split(k, f, " ")
      printf "  %-5s missed %3d (shown %3d) of %3d  %s %s %s\n", f[1], gm[k], gs[k], gt[k], f[2], f[3], f[4] }
  }' "${files[@]}")
grep -v '^  ' <<<"$summary"
grep '^  ' <<<"$summary" | sort -k1,1 -k8
