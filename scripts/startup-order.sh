#!/usr/bin/env bash
# Writes tools/vexpdf/startup-order.txt: the functions that short runs of
# vexpdf execute, by their symbol names, sorted. The release link places them
# side by side (cmake/StaticTool.cmake), so that a one-page run faults in few
# pages of code. Only the layout of the program depends on the list: write it
# again when the code has moved on (a name it no longer finds is passed over).
#   scripts/startup-order.sh [VEXPDF]   (default build/release/vexpdf)
# Needs valgrind (callgrind) and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

vexpdf=${1:-build/release/vexpdf}
out=tools/vexpdf/startup-order.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One-page documents of every kind of the speed comparison, plain and Flate,
# and three Flate pages, whose later pages the decode-ahead worker inflates.
python3 - "$work" <<'EOF'
import os, sys
sys.path.insert(0, "bench")
import compare_peers
for kind, content in compare_peers.KINDS.items():
    for flate in (False, True):
        name = os.path.join(sys.argv[1], "%s-%s.pdf" % (kind, "flate" if flate else "plain"))
        with open(name, "wb") as f:
            f.write(compare_peers.build_pdf(1, flate, content))
with open(os.path.join(sys.argv[1], "paths-3-flate.pdf"), "wb") as f:
    f.write(compare_peers.build_pdf(3, True, compare_peers.path_content))
EOF
cp examples/sample.pdf "$work/sample.pdf"

runs=0
for file in "$work"/*.pdf; do
  for command in "check" "trace" "trace --json" "info" "info --json"; do
    runs=$((runs + 1))
    # shellcheck disable=SC2086 # the command's words
    valgrind --tool=callgrind --demangle=no --compress-strings=no \
      --callgrind-out-file="$work/run-$runs.out" "$vexpdf" $command "$file" >/dev/null 2>&1
  done
done

# Function names as callgrind saw them; "(below main)" and bare addresses
# are no symbols.
cat "$work"/run-*.out | sed -n -E 's/^c?fn=(\([0-9]+\) )?//p' | grep -v -E '^\(|^0x' | LC_ALL=C sort -u >"$work/seen"

# What a native run executes that no callgrind run shows, after the rest so
# that adding it moves none of the functions above: the string functions glibc
# picks on a processor with AVX-512 (valgrind's has none, so it runs the AVX2
# ones), the start-up's look-up in the vDSO (valgrind gives a static program
# no vDSO), the C runtime's start and end, and the structure check. Each sat
# in a 64 KiB window of its own, a page fault of every run.
native="__memchr_evex __memcmp_evex_movbe __memmove_avx512_unaligned_erms __mempcpy_avx512_unaligned_erms
__memset_avx512_unaligned_erms __strchrnul_evex __strcmp_evex __strlen_evex __strrchr_evex
_dl_new_object _dl_add_to_namespace_list _dl_setup_hash _dl_lookup_symbol_x do_lookup_x check_match
frame_dummy __do_global_dtors_aux ImportPDFFileToScrivo"
{
  cat "$work/seen"
  for name in $native; do grep -q -x -F "$name" "$work/seen" || echo "$name"; done
} >"$out"
echo "startup-order: $(wc -l <"$out") functions from $runs runs written to $out"
