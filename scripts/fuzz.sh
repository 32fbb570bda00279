#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each over a copy of its corpus
# (the repository is not touched): the settings reader for about a minute,
# the page journal's reader for about half a minute. Exits non-zero when a
# target crashes or breaks its round trip; the input that did it is kept in
# <build>/crashes/.
#   FUZZ_SECONDS          settings reader run time (default 60)
#   JOURNAL_FUZZ_SECONDS  journal reader run time (default 30)
#   FUZZ_BUILD_DIR        build folder (default build/fuzz)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}

mkdir -p "$build"
# A failed build says why, in its last lines.
if ! { CC=clang CXX=clang++ cmake -G Ninja -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         && ninja -C "$build"; } >"$build/build-output.log" 2>&1; then
    echo "fuzz.sh: the fuzz targets did not build ($build/build-output.log):" >&2
    tail -n 20 "$build/build-output.log" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fuzz TARGET CORPUS SECONDS
fuzz() {
    local target=$1 corpus=$2 seconds=$3 status=0
    cp -r "$root/tests/fuzz/$corpus" "$work/$target-corpus"
    rm -f "$work/$target-corpus/.gitattributes"
    mkdir "$work/$target-artifacts"
    "$build/$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$work/$target-artifacts/" "$work/$target-corpus" || status=$?
    if [ "$status" -ne 0 ]; then
        mkdir -p "$build/crashes"
        cp "$work/$target-artifacts/"* "$build/crashes/" 2>/dev/null || true
        echo "fuzz.sh: $target failed (status $status); inputs kept in $build/crashes/" >&2
        exit "$status"
    fi
    echo "fuzz.sh: $target: no failure in ${seconds} s"
}

fuzz settings_reader_fuzz corpus "${FUZZ_SECONDS:-60}"
fuzz journal_reader_fuzz journal_corpus "${JOURNAL_FUZZ_SECONDS:-30}"
