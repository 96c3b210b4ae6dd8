#!/usr/bin/env bash
# Builds VexPDFImport100.dll, vexpdf.exe and the C host with the MinGW-w64
# cross compilers and runs them under wine:
#   1. the Windows tests (CTest): export and import tables, the C host;
#   2. `vexpdf.exe trace --json` against the Linux build's, byte for byte, for
#      every fixture the tests wrote (build/fuzz-seeds, see scripts/test.sh),
#      every file under tests/data/ and examples/;
#   3. the installed DLL, import library and header, used by a C consumer.
# vexpdf.exe is linked against the DLL, so the Linux reference is vexpdf
# linked the same way against the shared library (build/module-tool), which
# reports statuses without the static library's reasons. Installs the cross
# compilers and wine first (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --windows
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B build/module-tool -DCMAKE_BUILD_TYPE=Release -DVEXPDF_TESTS=OFF -DVEXPDF_TOOL_USES_MODULE=ON >/dev/null
cmake --build build/module-tool --target vexpdf >/dev/null
reference=build/module-tool/vexpdf

# A private wine prefix, and one wine server kept running for all the
# programs below: starting it is what makes a wine process slow.
# Without Mono and Gecko (which the programs do not use) wine sets up the
# prefix without offering to install them.
export WINEPREFIX=$PWD/build/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || true
wineserver -p120 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

cmake --workflow --preset windows-x86
build=build/windows-x86

# Byte-for-byte comparison of the traces. Each file is traced by both tools,
# exit codes included; files run in parallel.
out=$build/trace-compare
rm -rf "$out"
mkdir -p "$out"
files=()
for dir in build/fuzz-seeds tests/data examples; do
  [[ -d $dir ]] && while IFS= read -r -d '' file; do files+=("$file"); done < <(find "$dir" -type f -print0 | sort -z)
done
compare_one() {
  local mode=$1 file=$2 id
  id=$(printf '%s %s' "$mode" "$file" | md5sum | cut -c1-16)
  local options=(--json)
  [[ $mode == read-whole ]] && options+=(--read-whole)
  { timeout 120 "$REFERENCE" trace "$file" "${options[@]}" 2>/dev/null; echo "exit=$?"; } >"$OUT/$id.linux"
  { timeout 120 wine "$TOOL" trace "$file" "${options[@]}" 2>/dev/null; echo "exit=$?"; } >"$OUT/$id.wine"
  if cmp -s "$OUT/$id.linux" "$OUT/$id.wine"; then
    echo "same $mode $file"
  else
    echo "DIFFERENT $mode $file ($OUT/$id.linux $OUT/$id.wine)"
  fi
}
export -f compare_one
export REFERENCE=$reference TOOL=$build/vexpdf.exe OUT=$out
{
  for file in "${files[@]}"; do printf 'mapped\0%s\0' "$file"; done
  # The read-whole option over the kept files.
  for file in "${files[@]}"; do [[ $file == build/* ]] || printf 'read-whole\0%s\0' "$file"; done
} | xargs -0 -n 2 -P "$CTEST_PARALLEL_LEVEL" bash -c 'compare_one "$@"' _ >"$out/results"
compared=$(grep -c '^same ' "$out/results" || true)
different=$(grep -c '^DIFFERENT ' "$out/results" || true)
grep '^DIFFERENT ' "$out/results" | head -20 || true
echo "windows: vexpdf.exe trace --json under wine matches the Linux build for $compared of $((compared + different)) traces ($((${#files[@]})) files)"
((different == 0 && compared > 0))

# The installed Windows package: DLL and tool in bin, import library in lib,
# header in include; a C program links the import library and runs.
prefix=$build/install-check
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/VexPDFImport100.dll bin/vexpdf.exe lib/VexPDFImport100.lib include/VexPDFImport.h; do
  [[ -f $prefix/$file ]] || { echo "windows: install lacks $file" >&2; exit 1; }
done
i686-w64-mingw32-gcc-posix -std=c11 -Wall -Wextra -Werror -I"$prefix/include" tests/consumer/consumer.c \
  "$prefix/lib/VexPDFImport100.lib" -o "$prefix/bin/consumer.exe"
wine "$prefix/bin/consumer.exe" examples/sample.pdf
echo "windows: installed package used by a C consumer"
