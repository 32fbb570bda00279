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

# Runs ctest in a build folder into a log, prints its one-line summary (and
# the failed tests, if any), and adds its counts.
run_ctest() {
  local dir=$1 par=$2 log
  log="$dir/ctest-output.log"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$par") >"$log" 2>&1
  local rc=$?
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  echo "${summary:-no summary} (log: $log)"
  grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted|Exception)\)' "$log" | sed 's/^/  failed: /'
  # Why, in a few lines: the failed checks as the test frameworks name them.
  [ "$rc" -eq 0 ] || grep -E '^(FAIL|ERROR): |^[A-Za-z.]*(Error|Exception): |: Failure$|^Expected|^  Actual|Which is: ' "$log" \
    | head -n 30 | cut -c1-400 | sed 's/^/    /'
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

# Configures and builds into a log; prints one line.
build_tree() {
  local dir=$1 log
  shift
  mkdir -p "$dir"
  log="$dir/build-output.log"
  if cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON "$@" >"$log" 2>&1 \
    && cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
    echo "built (log: $log)"
  else
    echo "build failed (log: $log); its last lines:"
    tail -n 20 "$log"
    return 1
  fi
}

step() { echo; echo "=== $*"; }

step "native build (build/native)"
if build_tree build/native; then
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

step "fuzzing the settings and journal readers (about 90 s)"
mkdir -p build
# libFuzzer's running statistics go to the log; fuzz.sh's own lines stay.
if ! bash scripts/fuzz.sh 2>build/fuzz-run.log; then
  echo "fuzzing failed (log: build/fuzz-run.log)"
  failures+=("fuzzing")
fi

# Benchmarks measure and print; only a crash counts against the run.
step "benchmarks (native, simulated window system)"
for bench in build/native/tests/*_bench; do
  [ -x "$bench" ] || continue
  echo "--- $(basename "$bench")"
  # The machine description each one starts with is the same every time.
  "$bench" --benchmark_min_time=0.05 2>&1 \
    | grep -vE '^(Run on |CPU Caches:|  L[0-9] |Load Average:|Running |[0-9]{4}-[0-9]{2}-[0-9]{2}T)'
  [ "${PIPESTATUS[0]}" -eq 0 ] || failures+=("$(basename "$bench") crashed")
done

step "Windows cross build (build/win32)"
if build_tree build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DORVANE_E2E_SHOTS_DIR="$root/build/e2e-screenshots"; then
  step "the download (dist/)"
  if zip_path=$(ORVANE_PACKAGE_NO_BUILD=1 bash scripts/package.sh build/win32 dist); then
    echo "packaged: $zip_path"
  else
    failures+=("packaging")
  fi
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
