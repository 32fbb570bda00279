#!/usr/bin/env bash
# The page-move benchmark under Wine: scripts/bench.sh [N ...]
#
# Builds the Windows configuration (orvane.exe, the benchmark, orvtest), then
# moves pages of N windows of another process (default 10 100 400 1000) through
# the program, beside the plain loops that are the system's floor, and prints
# one "page-move n=..." line per N, one "page-whole n=..." line per N of
# --whole-counts (default 100 400 1000 2000: the page gone to whole beside the
# full move, the move's order beside the order of old, in one run), a
# "busy-window" line, a "key-to-move" line (a real page chord to the running
# program, to every window placed and to the page whole, beside its own page
# move), the program's idle CPU with the map hidden and shown, and "aim" lines.
# It measures and prints; it never fails on a time.
#
#   BENCH_COMPARE=REV  also builds revision REV of the program (for example
#                      main) and measures it in the same run, interleaved; its
#                      lines start with "today ". REV must know MoveOrder.
#   BENCH_REPS=R       repetitions per case (default 5).
#   BENCH_IDLE_SECONDS=S  length of each idle CPU measurement (default 60; 0 skips it).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build_win32() {  # source dir, build dir
  local src=$1 dir=$2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" >/dev/null
  fi
  cmake --build "$dir" -j"$(nproc 2>/dev/null | awk '{print ($1 > 8 ? 8 : $1)}')" \
    --target orvane orv_move_bench orvtest >/dev/null
}

echo "bench: building the Windows configuration" >&2
build_win32 "$root" build/win32
args=(--bench build/win32/tests/bench/win32/orv_move_bench.exe --orvane build/win32/app/orvane.exe
      --reps "${BENCH_REPS:-5}" --idle-seconds "${BENCH_IDLE_SECONDS:-60}")

if [ -n "${BENCH_COMPARE:-}" ]; then
  # The other revision's program code with this benchmark's driver code, so
  # both are measured the same way.
  # One folder per revision: an archive's files carry their commit's times,
  # so a build folder reused for another revision would keep stale objects.
  rev=$(git rev-parse --verify "$BENCH_COMPARE^{commit}")
  other=build/bench-compare/$rev
  echo "bench: building $BENCH_COMPARE ($rev) for comparison" >&2
  rm -rf "$other/src"
  mkdir -p "$other/src"
  git archive "$rev" | tar -x -C "$other/src"
  rm -rf "$other/src/tests/bench/win32"
  cp -r tests/bench/win32 "$other/src/tests/bench/win32"
  # The benchmark's own files are newer than anything built from them.
  touch "$other/src/tests/bench/win32"/*
  build_win32 "$root/$other/src" "$other/win32"
  # Under its own name, so it does not take this build's place in the program folder.
  cp "$other/win32/app/orvane.exe" "$other/win32/app/orvane-today.exe"
  args+=(--today-bench "$other/win32/tests/bench/win32/orv_move_bench.exe"
         --today-orvane "$other/win32/app/orvane-today.exe")
fi

ORVTEST_EXE=${ORVTEST_EXE:-$root/build/win32/tools/orvtest.exe} \
  exec python3 tests/bench/win32/run_move_bench.py "${args[@]}" "$@"
