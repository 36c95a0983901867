#!/usr/bin/env bash
# Builds the micro-benchmarks (the bench preset, in build/bench) and runs
# them. Arguments go to Google Benchmark, e.g. --benchmark_filter=ReadWeight.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages cmake ninja-build g++ libicu-dev libbenchmark-dev
source tools/build-lock.bash
lock_build bench
{ [ -f build/bench/build.ninja ] || cmake --preset bench; } >&2
cmake --build --preset bench >&2
unlock_build bench
exec build/bench/bench/quillora_bench "$@"
