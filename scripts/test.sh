#!/usr/bin/env bash
# Installs what is needed, builds the test configuration (sanitizers on) and
# runs every test on SQLite and on a throwaway PostgreSQL.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-/var/cache/duvo-ccache}"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUVO_SANITIZE=ON >/dev/null
cmake --build "$root/build-test"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp"
bash "$root/scripts/with-postgres.sh" ctest --test-dir "$root/build-test" --output-on-failure -j2 "$@"
# No test may depend on the hour it runs at: the suite again with the clock moved to 15:00 and to 22:00
# of today (the summary-menu windows among others). The clock is moved by an offset, so that every
# process, the database server's among them, sees the same time.
for hour in 15:00 22:00; do
  offset=$(( $(date -d "today $hour" +%s) - $(date +%s) ))
  [ "$offset" -ge 0 ] && offset="+$offset"
  echo "+ the suite at $hour"
  ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 faketime -f "$offset" \
    bash "$root/scripts/with-postgres.sh" ctest --test-dir "$root/build-test" --output-on-failure -j2 "$@"
done
# The parsers of outside input under the fuzzer, briefly (scripts/fuzz.sh SECONDS for a longer run).
bash "$root/scripts/fuzz.sh" 20
