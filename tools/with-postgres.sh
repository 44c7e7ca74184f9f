#!/usr/bin/env bash
# Runs a command with a PostgreSQL cluster of its own: created in a temporary folder, listening
# on 127.0.0.1 on a free port, named to the command by GRAVELURK_TEST_POSTGRES
# (postgresql://postgres@127.0.0.1:PORT), and removed when the command ends. PostgreSQL refuses
# to run as root, so as root the cluster runs as the `postgres` user.
set -euo pipefail

bin_dir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [[ -z "$bin_dir" || ! -x "$bin_dir/initdb" ]]; then
    echo "with-postgres: no PostgreSQL server binaries under /usr/lib/postgresql" >&2
    exit 1
fi

cluster="$(mktemp -d /tmp/gravelurk-postgres-XXXXXX)"
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$cluster"
    as_owner=(runuser -u postgres --)
fi

stop_cluster() {
    "${as_owner[@]}" "$bin_dir/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$cluster"
}
trap stop_cluster EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

"${as_owner[@]}" "$bin_dir/initdb" -D "$cluster/data" -U postgres -A trust -E UTF8 --no-sync \
    >"$cluster/initdb.log" 2>&1 || { cat "$cluster/initdb.log" >&2; exit 1; }
# Another test run may take the port between asking and binding: try a few.
started=0
for _ in 1 2 3 4 5; do
    port="$(free_port)"
    if "${as_owner[@]}" "$bin_dir/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $cluster -c fsync=off -c max_connections=200" \
        start >/dev/null; then
        started=1
        break
    fi
done
if [[ $started -ne 1 ]]; then
    cat "$cluster/server.log" >&2
    exit 1
fi
echo "with-postgres: cluster on 127.0.0.1:$port"
export GRAVELURK_TEST_POSTGRES="postgresql://postgres@127.0.0.1:$port"
"$@"
