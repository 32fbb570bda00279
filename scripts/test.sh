#!/usr/bin/env bash
# Builds everything and runs every test: the native build with its unit,
# scenario, fuzz and benchmark steps, then the Windows cross build with the
# end-to-end tests under Wine. Exits non-zero when anything failed.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh || { echo "test: setup failed" >&2; exit 1; }

jobs=$(nproc 2>/dev/null || echo 2)
# Each end-to-end test brings up its own X server and Wine desktop; a few at
# a time is what a small machine carries.
e2e_jobs=$(( jobs < 4 ? jobs : 4 ))

failures=()
summaries=()
passed_total=0
failed_total=0

# Runs ctest in a build folder, keeps its output, and adds its counts.
run_ctest() {
  local dir=$1 par=$2 log
  log="$dir/ctest-output.log"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$par") 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$summary" ]; then
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
    passed_total=$((passed_total + total - failed))
    failed_total=$((failed_total + failed))
    summaries+=("$(basename "$dir"): $summary")
  fi
  [ "$rc" -eq 0 ] || failures+=("ctest in $dir")
}

step() { echo; echo "=== $*"; }

step "native build (build/native)"
if cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON \
  && cmake --build build/native -j "$jobs"; then
  step "native tests"
  run_ctest build/native "$jobs"
else
  failures+=("native build")
fi

# The same tests again with the address and undefined-behaviour checkers: a
# use after free or a call on a destroyed object fails the run. Output goes
# to a log; the terminal gets one line.
step "native tests under ASan and UBSan (build/asan)"
asan_log="build/asan-run.log"
mkdir -p build
if cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_WERROR=ON \
     -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
     >"$asan_log" 2>&1 \
  && cmake --build build/asan -j "$jobs" >>"$asan_log" 2>&1; then
  (cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure --no-tests=error -j "$jobs") >>"$asan_log" 2>&1
  asan_rc=$?
  asan_summary=$(grep -E '^[0-9]+% tests passed' "$asan_log" | tail -n 1)
  echo "asan/ubsan: ${asan_summary:-no summary} (log: $asan_log)"
  summaries+=("asan: ${asan_summary:-no summary}")
  [ "$asan_rc" -eq 0 ] || failures+=("tests under ASan/UBSan (see $asan_log)")
else
  echo "asan/ubsan: build failed (log: $asan_log)"
  failures+=("ASan/UBSan build")
fi

step "settings reader fuzzing (about a minute)"
if ! bash scripts/fuzz.sh; then
  failures+=("fuzzing")
fi

# Benchmarks measure and print; only a crash counts against the run.
step "benchmarks (native, simulated window system)"
for bench in build/native/tests/*_bench; do
  [ -x "$bench" ] || continue
  echo "--- $(basename "$bench")"
  "$bench" --benchmark_min_time=0.05 || failures+=("$(basename "$bench") crashed")
done

step "Windows cross build (build/win32)"
if cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DORVANE_E2E_SHOTS_DIR="$root/build/e2e-screenshots" \
  && cmake --build build/win32 -j "$jobs"; then
  step "end-to-end tests under Wine"
  run_ctest build/win32 "$e2e_jobs"
else
  failures+=("Windows cross build")
fi

step "summary"
for s in "${summaries[@]}"; do echo "$s"; done
if [ ${#failures[@]} -gt 0 ]; then
  echo "failed: ${failures[*]}"
fi
echo "tests: $passed_total passed, $failed_total failed"
[ ${#failures[@]} -eq 0 ]
