#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL cluster on 127.0.0.1 and stops
# the cluster on every exit path. The command sees DUVO_TEST_PG.
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
# The server keeps the real clock when the tests run with a moved one (scripts/test.sh):
# its timeouts misfire under a preloaded clock.
pg() { env -u LD_PRELOAD -u FAKETIME runuser -u postgres -- "$@"; }
dir=$(mktemp -d /tmp/duvo-pg.XXXXXX)
chown postgres: "$dir"
chmod 700 "$dir"
# Below the kernel's range for outgoing ports: a port some client was given a moment ago (a trial's
# thousands of connections) lingers in TIME-WAIT and the server could not listen on it.
port=25432
while (echo > /dev/tcp/127.0.0.1/$port) 2>/dev/null; do port=$((port + 1)); done

stop() {
  (cd / && pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1) || true
  rm -rf "$dir"
}
trap stop EXIT

(cd / && pg "$bin/initdb" -N -A trust -E UTF8 --locale=C.UTF-8 -D "$dir/data" >/dev/null)
opts="-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200"
(cd / && pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "$opts" start >/dev/null)
(cd / && pg psql -h 127.0.0.1 -p "$port" -d postgres -qc "CREATE ROLE duvo LOGIN SUPERUSER" \
  && pg psql -h 127.0.0.1 -p "$port" -d postgres -qc "CREATE DATABASE duvo OWNER duvo")

# Tests that stop and start the server (CTest runs them alone) call this with stop or start.
cat > "$dir/server.sh" <<EOF
#!/usr/bin/env bash
cd / && exec env -u LD_PRELOAD -u FAKETIME runuser -u postgres -- "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m fast -w -o "$opts" "\$1" >/dev/null
EOF
chmod 755 "$dir/server.sh"

export DUVO_TEST_PG="host=127.0.0.1 port=$port user=duvo dbname=duvo"
export DUVO_TEST_PG_SERVER="$dir/server.sh"
"$@"
