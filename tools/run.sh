#!/usr/bin/env bash
# Runs the game: installs what is missing, builds, starts gravelurk-server on SQLite on
# 127.0.0.1:8260 (the address the game is built with), then gravelurk with any arguments given;
# the server is stopped when the game ends.
source "$(dirname "${BASH_SOURCE[0]}")/dev-env.sh"
install_missing_packages
build_preset default

server_log="$GRAVELURK_ROOT/build/default/gravelurk-server.log"
"$GRAVELURK_ROOT/build/default/gameserver/gravelurk-server" --listen 127.0.0.1:8260 \
    2>>"$server_log" &
server_pid=$!
stop_server() {
    kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT
# The game logs in at start; give the server a moment to open its database. If it cannot start
# (the port is taken, say), the game still runs and its log says why.
for _ in $(seq 50); do
    curl -sf http://127.0.0.1:8260/healthz >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { echo "gravelurk-server did not start; see $server_log" >&2; break; }
    sleep 0.1
done
"$GRAVELURK_ROOT/build/default/app/gravelurk" "$@"
