#!/usr/bin/env bash
# Installs the Linux build into a temporary prefix and builds and runs a small
# consumer program through each way of finding it: the CMake package and the
# pkg-config file. The build to install is build/release unless named.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libVexPDFImport100.so' | head -1)")
for file in "$libdir/libVexPDFImport100.so" "$prefix/include/VexPDFImport.h" "$prefix/bin/vexpdf" \
  "$libdir/cmake/VexPDFImport100/VexPDFImport100Config.cmake" "$libdir/pkgconfig/VexPDFImport100.pc"; do
  [[ -f $file ]] || { echo "install-check: $file missing" >&2; exit 1; }
done
"$prefix/bin/vexpdf" info examples/sample.pdf >/dev/null

cmake -S tests/consumer/cmake -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
env LD_LIBRARY_PATH="$libdir" "$work/cmake/consumer" examples/sample.pdf
echo "install-check: the CMake package builds and runs a consumer"

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046
cc -std=c11 -Wall -Wextra -Werror tests/consumer/consumer.c $(pkg-config --cflags --libs VexPDFImport100) \
  -o "$work/consumer-pc"
env LD_LIBRARY_PATH="$libdir" "$work/consumer-pc" examples/sample.pdf
echo "install-check: the pkg-config file builds and runs a consumer"
