#!/usr/bin/env bash
# Builds the fuzz targets (every fuzz/<Name>Fuzz.cpp) with clang and libFuzzer and runs each
# for the given seconds (default 60), on its corpus in fuzz/corpus/<target> (seeds kept in the
# tree, findings added to it), with inputs up to 1 MB. Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*Fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF -DVANTREL_BUILD_QT=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]}"
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/$t"
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  echo "== $t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
    "build-fuzz/fuzz/$t" -max_total_time="$seconds" -max_len=1048576 -print_final_stats=1 -artifact_prefix="build-fuzz/$t-" "$work" 2>&1 |
    grep -E "^(#[0-9]+ +DONE|Done|==[0-9]+==ERROR|SUMMARY|stat::number_of_executed_units)" || true
  # A finding leaves a crash- or leak- file and a non-zero exit above; stop on it.
  if ls "build-fuzz/$t-"* >/dev/null 2>&1; then echo "$t found a failure: build-fuzz/$t-*"; exit 1; fi
done
