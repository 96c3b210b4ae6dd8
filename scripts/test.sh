#!/usr/bin/env bash
# Builds and runs every test twice: natively with AddressSanitizer and
# UndefinedBehaviorSanitizer, and as 32-bit x86, where the host records have
# the exact layout the host expects; both builds treat warnings as errors and
# replay every fuzz seed. Then the tests that import on several threads run
# again under ThreadSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The sanitizer run also collects every fixture the tests write, as seeds
# for the fuzz targets (scripts/fuzz.sh).
rm -rf build/fuzz-seeds
VEXPDF_FIXTURE_DIR=$PWD/build/fuzz-seeds cmake --workflow --preset asan
cmake --workflow --preset x86
cmake --workflow --preset tsan
