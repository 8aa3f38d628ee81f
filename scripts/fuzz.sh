#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for SECONDS (60 by default) from its seeds in fuzz/corpus/<target>/. What a run finds goes to
# build-fuzz/corpus/<target>/; a crash, a hang or a sanitizer report stops that target, its input is kept
# in build-fuzz/crashes/<target>/ and the script fails. A fixed finding's input goes into fuzz/corpus/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-/var/cache/duvo-ccache}"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDUVO_FUZZ=ON -DDUVO_TESTS=OFF >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_all
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work="$root/build-fuzz/corpus/$target" crashes="$root/build-fuzz/crashes/$target"
  mkdir -p "$work" "$crashes"
  log="$root/build-fuzz/$target.log"
  echo "+ $target, ${seconds} s"
  if ! (cd "$crashes" && "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$work" "$seeds") >"$log" 2>&1; then
    failed+=("$target")
    grep -m 20 -E "ERROR|SUMMARY|==[0-9]+==|#[0-9]+ 0x" "$log" || tail -n 20 "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found something in: ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
  exit 1
fi
echo "fuzzing: nothing found"
