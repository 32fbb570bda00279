#!/usr/bin/env bash
# Builds the settings-reader fuzz target with clang and runs it for about a
# minute over a copy of tests/fuzz/corpus (the repository is not touched).
# Exits non-zero when the target crashes or breaks its round trip; the input
# that did it is kept in <build>/crashes/.
#   FUZZ_SECONDS   run time (default 60)
#   FUZZ_BUILD_DIR build folder (default build/fuzz)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -G Ninja -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/tests/fuzz/corpus" "$work/corpus"
rm -f "$work/corpus/.gitattributes"
mkdir "$work/artifacts"

status=0
"$build/settings_reader_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" || status=$?

if [ "$status" -ne 0 ]; then
    mkdir -p "$build/crashes"
    cp "$work/artifacts/"* "$build/crashes/" 2>/dev/null || true
    echo "fuzz.sh: the settings reader failed (status $status); inputs kept in $build/crashes/" >&2
    exit "$status"
fi
echo "fuzz.sh: no failure in ${seconds} s"
