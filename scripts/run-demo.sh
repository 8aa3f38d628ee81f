#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo installation on first use
# and starts duvo on it (under xvfb-run when there is no display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-/var/cache/duvo-ccache}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVO_TESTS=OFF >/dev/null
cmake --build "$root/build"
home="${DUVO_HOME:-$root/demo}"
if [ ! -f "$home/Database.Ini" ]; then
  "$root/build/src/cli/duvoctl" --home "$home" init
  mkdir -p "$home/DB" && cp -n "$root/data/dbscript.sql" "$home/DB/dbscript.sql"
fi
# Adds only what is missing: on a new business day, that day's demo rates.
"$root/build/src/cli/duvoctl" --home "$home" demo >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under xvfb-run (set DISPLAY to see the window)."
  exec xvfb-run -a "$root/build/src/app/duvo" --home "$home" "$@"
fi
exec "$root/build/src/app/duvo" --home "$home" "$@"
