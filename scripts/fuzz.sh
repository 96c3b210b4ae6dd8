#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while,
# seeded from the test fixtures. Any crash, leak, timeout or memory blow-up
# fails the run; the input that caused it is kept under build/fuzz/artifacts.
#   FUZZ_SECONDS   time per target (default 30)
#   FUZZ_JOBS      targets run at once (default: number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Seeds: fixtures committed to the repository, the sample documents and the
# fixtures the sanitizer test run wrote (scripts/test.sh).
seeds=build/fuzz/seeds
rm -rf "$seeds" build/fuzz/artifacts build/fuzz/logs
mkdir -p "$seeds" build/fuzz/artifacts build/fuzz/logs
for dir in tests/data examples build/fuzz-seeds; do
  [[ -d $dir ]] && find "$dir" -type f -size -64k -exec cp -t "$seeds" --backup=numbered {} +
done
# The document target also starts from the corpora the other targets grew in
# earlier runs on this machine, each input wrapped as a one-page whole file
# (its committed seeds hold the committed seeds of the others, wrapped alike).
wrapped=build/fuzz/wrapped
rm -rf "$wrapped"
grown=()
for dir in build/fuzz/corpus/*_fuzz; do
  [[ -d $dir && $dir != */document_fuzz ]] && grown+=("$(basename "$dir" _fuzz)=$dir")
done
python3 fuzz/wrap_seeds.py "$wrapped" "${grown[@]}" >/dev/null
echo "fuzz: $(find "$seeds" -type f | wc -l) seeds, ${seconds}s per target, $jobs at once"

mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
if ((${#targets[@]} == 0)); then
  echo "fuzz: no targets built" >&2
  exit 1
fi

run_one() {
  local target=$1 seconds=$2 seeds=$3
  local name
  name=$(basename "$target")
  local corpus=build/fuzz/corpus/$name log=build/fuzz/logs/$name.log
  mkdir -p "$corpus"
  # The target's own seeds and dictionary (fuzz/README.md).
  local extra=()
  [[ -d fuzz/corpus/${name%_fuzz} ]] && extra+=("fuzz/corpus/${name%_fuzz}")
  [[ $name == document_fuzz ]] && extra+=(build/fuzz/wrapped)
  [[ $name == document_fuzz || $name == tolerant_fuzz || $name == interpret_ahead_fuzz ]] && extra+=(-dict=fuzz/pdf.dict)
  if "$target" "$corpus" "$seeds" "${extra[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
      -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=1 >"$log" 2>&1; then
    echo "fuzz: $name ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED" >&2
    tail -n 60 "$log" >&2
    # The machine may be gone when the failure is read: print small inputs
    # so that they can be reproduced (base64 -d > input; $target input).
    local artifact
    for artifact in build/fuzz/artifacts/"$name"-*; do
      [[ -f $artifact ]] || continue
      echo "fuzz: $name input $artifact ($(stat -c %s "$artifact") bytes)" >&2
      if (($(stat -c %s "$artifact") <= 8192)); then base64 -w0 "$artifact" >&2; echo >&2; fi
    done
    return 1
  fi
}
export -f run_one

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$seeds" || status=1
echo "fuzz: ${#targets[@]} targets run"
exit $status
