#!/usr/bin/env python3
"""gravelurk-server under wrk, side by side with nginx and with SQLite alone, in one run.

The server (on a SQLite file in a temporary folder) and nginx (serving static JSON files of the
sizes of the server's answers) run pinned to the same cores; wrk and this script run on others.
For /healthz, login and the friends' lives exchange, at each connection count, it prints requests
per second and the 99th-percentile latency; while 1,024 connections load the lives exchange it
times fresh connections; and it runs the lives exchange straight on SQLite on the server's cores
(bench_server_sqlite) as the reference for the lives rate. The last line is
"server-login-vs-nginx: <ratio>", logins per second over nginx's rate for an answer of the same
size, at 64 connections.

Run it through bench/server/run.sh, which builds what it needs.
"""

import argparse
import http.client
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

CONNECTIONS = (8, 64, 256, 1024)
GOAL_CONNECTIONS = 64
PROBE_CONNECTIONS = 1024
HERE = os.path.dirname(os.path.abspath(__file__))


def cpu_count(cpus):
    """How many CPUs a taskset list such as "2,3" or "4-7" names."""
    count = 0
    for part in cpus.split(","):
        low, _, high = part.partition("-")
        count += int(high or low) - int(low) + 1
    return count


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    sys.exit(f"server_bench: {what} did not happen within {seconds} s")


class GameServer:
    """gravelurk-server on a fresh SQLite file, pinned to the server's CPUs."""

    def __init__(self, program, folder, cpus):
        self.log_path = os.path.join(folder, "server.log")
        env = dict(os.environ)
        # The exchange asks and gives far more a day than a player would.
        env["GRAVELURK_LIVES_MAX_ASKS_PER_DAY"] = "1000000"
        env["GRAVELURK_LIVES_MAX_GIFTS_PER_DAY"] = "1000000"
        env["GRAVELURK_SERVER_MAX_CONNECTIONS"] = "8192"
        env.setdefault("GRAVELURK_SERVER_IO_THREADS", str(cpu_count(cpus)))
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                ["taskset", "-c", cpus, program, "--listen", "127.0.0.1:0",
                 "--database", "sqlite://" + os.path.join(folder, "game.db")],
                stderr=log, env=env)
        self.port = wait_until(self._started_port, 30, "the server's start")

    def _started_port(self):
        if self.process.poll() is not None:
            sys.exit("server_bench: gravelurk-server ended:\n" + open(self.log_path).read())
        with open(self.log_path) as log:
            for line in log:
                event = json.loads(line)
                if event.get("event") == "started":
                    return int(event["listen"].rsplit(":", 1)[1])
        return None

    def stop(self):
        self.process.terminate()
        self.process.wait(30)


class Nginx:
    """nginx serving files of given sizes, pinned to the server's CPUs with a worker per CPU."""

    def __init__(self, folder, cpus, files):
        root = os.path.join(folder, "nginx")
        www = os.path.join(root, "www")
        os.makedirs(www)
        for name, size in files.items():
            with open(os.path.join(www, name), "w") as out:
                out.write(padded_json(size))
        self.port = free_port()
        temp = {kind: os.path.join(root, kind)
                for kind in ("body", "proxy", "fastcgi", "uwsgi", "scgi")}
        config = os.path.join(root, "nginx.conf")
        with open(config, "w") as out:
            out.write(f"""
worker_processes {cpu_count(cpus)};
daemon off;
pid {root}/nginx.pid;
error_log {root}/error.log warn;
{"user root;" if os.getuid() == 0 else ""}
events {{ worker_connections 8192; }}
http {{
    access_log off;
    client_body_temp_path {temp["body"]};
    proxy_temp_path {temp["proxy"]};
    fastcgi_temp_path {temp["fastcgi"]};
    uwsgi_temp_path {temp["uwsgi"]};
    scgi_temp_path {temp["scgi"]};
    keepalive_requests 1000000;
    server {{
        listen 127.0.0.1:{self.port} backlog=4096;
        root {www};
        default_type application/json;
    }}
}}
""")
        self.process = subprocess.Popen(
            ["taskset", "-c", cpus, "nginx", "-p", root, "-c", config, "-e", f"{root}/error.log"])
        wait_until(self._answers, 30, "nginx's start")

    def _answers(self):
        if self.process.poll() is not None:
            sys.exit("server_bench: nginx ended")
        try:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=1)
            connection.request("GET", "/healthz")
            return connection.getresponse().status == 200
        except OSError:
            return False

    def stop(self):
        self.process.terminate()
        self.process.wait(30)


def padded_json(size):
    """A JSON object of size bytes (at least 10)."""
    return '{"PAD":"' + "x" * max(0, size - 10) + '"}'


def post(connection, path, body):
    connection.request("POST", path, body,
                       {"Content-Type": "application/x-www-form-urlencoded"})
    answer = connection.getresponse()
    return answer.status, answer.read()


def make_pairs(port, pairs, folder):
    """Logs in and binds 2 × pairs players, each pair Facebook friends; writes the players file."""

    def make(index):
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        row = []
        facebook = (10_000_000 + 2 * index, 10_000_001 + 2 * index)
        for me, friend in ((0, 1), (1, 0)):
            device = f"bench-pair-{index}-{me}"
            _, body = post(connection, "//user/login/v1.0",
                           f"deviceid={device}&mac={device}&nickname=P{index}&country=DE"
                           "&lang=en&devicetype=2&userid=0&sessionid=&version=1.0")
            login = json.loads(body)
            uid, session = login["USER_GAMEINFO"]["UID"], login["SESSION_ID"]
            status, body = post(connection, "//friend/bind/facebook/v1.0",
                                f"facebookuid={facebook[me]}&accesstoken=bench"
                                f"&expirationdate=0.000000&fbuids=%5B{facebook[friend]}%5D"
                                f"&nickname=P{index}&lang=en&devicetype=2&userid={uid}"
                                f"&sessionid={session}&version=1.0")
            if status != 200:
                sys.exit(f"server_bench: binding failed: {body!r}")
            row += [str(uid), session, str(facebook[me])]
        connection.close()
        return " ".join(row)

    with ThreadPoolExecutor(8) as pool:
        rows = list(pool.map(make, range(pairs)))
    path = os.path.join(folder, "players.txt")
    with open(path, "w") as out:
        out.write("\n".join(rows) + "\n")
    return path


def answer_size(port, path, body):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    if body is None:
        connection.request("GET", path)
        return len(connection.getresponse().read())
    return len(post(connection, path, body)[1])


LATENCY_UNITS = {"us": 1e-3, "ms": 1.0, "s": 1e3}


def run_wrk(url, connections, seconds, cpus, script=None, script_args=()):
    threads = min(cpu_count(cpus), connections)
    command = ["taskset", "-c", cpus, "wrk", "-t", str(threads), "-c", str(connections),
               "-d", f"{seconds}s", "--timeout", "10s", "--latency"]
    if script:
        command += ["-s", script, url, "--", *script_args, str(threads)]
    else:
        command.append(url)
    output = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", output).group(1))
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", output)
    failed = re.search(r"Non-2xx or 3xx responses: (\d+)", output)
    errors = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)",
                       output)
    return {
        "rate": rate,
        "p99_ms": float(p99.group(1)) * LATENCY_UNITS[p99.group(2)],
        "refused": int(failed.group(1)) if failed else 0,
        "socket_errors": sum(int(n) for n in errors.groups()) if errors else 0,
    }


def probe_fresh_connections(port, count, spacing, waits):
    """Times count new connections, each asking /healthz once, while the load runs."""
    for _ in range(count):
        began = time.monotonic()
        with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
            connection.sendall(b"GET /healthz HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n")
            while connection.recv(4096):
                pass
        waits.append((time.monotonic() - began) * 1000)
        time.sleep(spacing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", required=True, help="the gravelurk-server program")
    parser.add_argument("--raw-sqlite", required=True, help="the bench_server_sqlite program")
    parser.add_argument("--server-cpus", default=os.environ.get("SERVER_CPUS", "2,3"))
    parser.add_argument("--wrk-cpus", default=os.environ.get("WRK_CPUS", "4,5"))
    parser.add_argument("--seconds", type=int, default=int(os.environ.get("BENCH_SECONDS", "5")))
    parser.add_argument("--pairs", type=int, default=1024)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="gravelurk-bench-server-") as folder:
        server = GameServer(options.server, folder, options.server_cpus)
        try:
            players = make_pairs(server.port, options.pairs, folder)
            login_body = ("country=DE&deviceid=bench-size&mac=bench-size&nickname=Bench"
                          "&lang=en&devicetype=2&userid=0&sessionid=&version=1.0")
            sizes = {"healthz": answer_size(server.port, "/healthz", None),
                     "login": answer_size(server.port, "//user/login/v1.0", login_body)}
            nginx = Nginx(folder, options.server_cpus, sizes)
            try:
                results, waits = measure(options, server.port, nginx.port, players)
            finally:
                nginx.stop()
        finally:
            server.stop()
        raw_dir = os.path.join(folder, "raw")
        os.makedirs(raw_dir)
        raw = subprocess.run(
            ["taskset", "-c", options.server_cpus, options.raw_sqlite,
             os.path.join(raw_dir, "raw.db"), str(options.pairs), str(options.seconds * 2)],
            capture_output=True, text=True, check=True)
        raw_rate = float(raw.stdout.strip())
    sys.exit(report(results, waits, raw_rate, sizes, options))


def measure(options, server_port, nginx_port, players):
    server_url = f"http://127.0.0.1:{server_port}"
    nginx_url = f"http://127.0.0.1:{nginx_port}"
    workloads = [
        ("server", "/healthz", lambda c: run_wrk(f"{server_url}/healthz", c, options.seconds,
                                                 options.wrk_cpus)),
        ("nginx", "/healthz", lambda c: run_wrk(f"{nginx_url}/healthz", c, options.seconds,
                                                options.wrk_cpus)),
        ("server", "login", lambda c: run_wrk(server_url, c, options.seconds, options.wrk_cpus,
                                              os.path.join(HERE, "login.lua"))),
        ("nginx", "login", lambda c: run_wrk(f"{nginx_url}/login", c, options.seconds,
                                             options.wrk_cpus)),
        ("server", "lives", lambda c: run_wrk(server_url, c, options.seconds, options.wrk_cpus,
                                              os.path.join(HERE, "lives.lua"), [players])),
    ]
    results = {}
    waits = []
    for who, what, run in workloads:
        for connections in CONNECTIONS:
            probe = None
            if who == "server" and what == "lives" and connections == PROBE_CONNECTIONS:
                # wrk opens all its connections first; the probes start once they are open.
                probe = threading.Thread(target=lambda: (
                    time.sleep(1), probe_fresh_connections(server_port, 40,
                                                           (options.seconds - 2) / 40, waits)))
                probe.start()
            results[(who, what, connections)] = run(connections)
            if probe:
                probe.join()
    return results, waits


def report(results, waits, raw_rate, sizes, options):
    print(f"server and nginx on CPUs {options.server_cpus}, wrk on {options.wrk_cpus}; "
          f"{options.seconds} s a run; answers of {sizes['healthz']} (health) and "
          f"{sizes['login']} (login) bytes")
    print(f"{'target':<16}{'connections':>12}{'requests/s':>14}{'p99 ms':>10}{'refused':>10}"
          f"{'socket errors':>15}")
    failures = 0
    for (who, what, connections), result in results.items():
        print(f"{who + ' ' + what:<16}{connections:>12}{result['rate']:>14.0f}"
              f"{result['p99_ms']:>10.2f}{result['refused']:>10}{result['socket_errors']:>15}")
        failures += result["refused"]
    print(f"raw SQLite lives exchange (one connection, no HTTP): {raw_rate:.0f} requests/s")
    if waits:
        waits.sort()
        print(f"fresh connections while {PROBE_CONNECTIONS} load the lives exchange: "
              f"{len(waits)} timed, median {waits[len(waits) // 2]:.1f} ms, "
              f"slowest {waits[-1]:.1f} ms")

    def rate(who, what):
        return results[(who, what, GOAL_CONNECTIONS)]["rate"]

    health = rate("server", "/healthz") / rate("nginx", "/healthz")
    lives = rate("server", "lives") / raw_rate
    goals = [
        (f"server-health-vs-nginx at {GOAL_CONNECTIONS} connections", health, ">= 0.5",
         health >= 0.5),
        (f"server-lives-vs-raw-sqlite at {GOAL_CONNECTIONS} connections", lives, ">= 0.5",
         lives >= 0.5),
    ]
    if waits:
        goals.append(("slowest fresh connection, ms", waits[-1], "<= 100", waits[-1] <= 100))
    for name, value, goal, met in goals:
        print(f"{name}: {value:.2f} (goal {goal}: {'met' if met else 'MISSED'})")
    if failures:
        print(f"{failures} requests were refused: the load is not what the game sends",
              file=sys.stderr)
    print(f"server-login-vs-nginx: {rate('server', 'login') / rate('nginx', 'login'):.2f}")
    return 1 if failures else 0


if __name__ == "__main__":
    main()
