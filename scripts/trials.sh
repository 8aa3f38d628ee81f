#!/usr/bin/env bash
# The fault trials (not part of the test command; about 15 minutes here): a worker killed with SIGKILL at random
# moments 200 times on each engine with the invariants read after every kill, 8 terminals on the same checks
# on each engine, 8 terminals through a PostgreSQL server stop and start, and a full disk under the SQLite
# file. Each trial prints its summary; the script fails when one fails. KILLS=N runs N kills per engine instead of 200.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-/var/cache/duvo-ccache}"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUVO_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target trials duvoctl
export QT_QPA_PLATFORM=offscreen
trials="$root/build-bench/bench/trials"
kills=${KILLS:-200}
echo "+ kill -9, SQLite"
"$trials" kills --kills "$kills"
echo "+ kill -9, PostgreSQL"
bash "$root/scripts/with-postgres.sh" "$trials" kills --kills "$kills" --postgres
echo "+ 8 terminals on the same checks, SQLite"
"$trials" together
echo "+ 8 terminals on the same checks, PostgreSQL"
bash "$root/scripts/with-postgres.sh" "$trials" together --postgres
echo "+ the PostgreSQL server lost and back"
bash "$root/scripts/with-postgres.sh" "$trials" server
echo "+ a full disk under the SQLite file"
"$trials" disk
echo "trials: all passed"
