#!/usr/bin/env python3
"""Two desktop players exchange a life through one real gravelurk-server.

Ada runs out of lives and asks her Facebook friends; Bo's lobby poll finds the ask; Bo sends a
life; Ada's poll finds the gift; Ada accepts it and has one more life. Each step is a new
process of the player program, and the server's SQLite records are read after each step: every
ask, gift and acceptance is there exactly once. The second run kills the server with SIGKILL
and starts it again on the same database between every two steps, and repeats the last steps
to show that nothing is granted twice.
"""

import argparse
import json
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None

ADA = {"facebook": {"uid": "100001", "name": "Ada",
                    "friends": [{"uid": "100002", "plays": True}]}}
BO = {"facebook": {"uid": "100002", "name": "Bo",
                   "friends": [{"uid": "100001", "plays": True}]}}


class Server:
    """gravelurk-server on a port the system picks, with its SQLite file in the test's folder."""

    def __init__(self, folder):
        self.database = os.path.join(folder, "game.db")
        self.log_path = os.path.join(folder, "server.log")
        self.process = None
        self.url = None

    def start(self):
        with open(self.log_path, "ab") as log:
            start = log.tell()
            self.process = subprocess.Popen(
                [ARGS.server, "--listen", "127.0.0.1:0", "--database",
                 "sqlite://" + self.database],
                stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("gravelurk-server ended before it started")
            with open(self.log_path, "rb") as log:
                log.seek(start)
                for line in log:
                    entry = json.loads(line)
                    if entry.get("event") == "started":
                        self.url = "http://" + entry["listen"] + "/"
                        return
            time.sleep(0.05)
        raise AssertionError("gravelurk-server did not say where it listens")

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=30)

    def rows(self, query):
        with sqlite3.connect(self.database) as connection:
            return connection.execute(query).fetchall()


class Player:
    def __init__(self, folder, name, profile):
        self.data = os.path.join(folder, name)
        os.makedirs(self.data)
        self.profile = os.path.join(folder, name + ".json")
        with open(self.profile, "w") as out:
            json.dump(profile, out)

    def step(self, server, step, lives=None):
        command = [ARGS.player, "--server", server.url, "--data", self.data,
                   "--profile", self.profile, step]
        if lives is not None:
            command[1:1] = ["--lives", str(lives)]
        run = subprocess.run(command, capture_output=True, text=True, timeout=120)
        seen = {}
        for line in run.stdout.splitlines():
            key, _, value = line.partition(": ")
            seen[key] = value
        seen["status"] = run.returncode
        seen["stderr"] = run.stderr[-2000:]
        return seen


class ExchangeTest(unittest.TestCase):
    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory(prefix="gravelurk-exchange-")
        self.folder = self.temporary.name
        self.server = Server(self.folder)
        self.server.start()
        self.ada = Player(self.folder, "ada", ADA)
        self.bo = Player(self.folder, "bo", BO)

    def tearDown(self):
        self.server.stop()
        self.temporary.cleanup()

    def between_steps(self, restart):
        if restart:
            self.server.kill()
            self.server.start()

    def succeeded(self, seen, **expected):
        self.assertEqual(seen["status"], 0, seen)
        for key, value in expected.items():
            self.assertEqual(seen.get(key.replace("_", " ")), value, seen)

    def records(self):
        asks = self.server.rows("SELECT asker_id, receiver_id FROM life_asks")
        gifts = self.server.rows(
            "SELECT giver_id, receiver_id, accepted_at IS NOT NULL FROM life_gifts")
        return asks, gifts

    def exchange(self, restart):
        self.succeeded(self.bo.step(self.server, "bind"))
        self.between_steps(restart)
        asked = self.ada.step(self.server, "ask", lives=0)
        self.succeeded(asked, alert="Request has been sent",
                       lives_before="0", lives_after="0")
        ada, bo = int(asked["user"]), None
        self.assertEqual(self.records(), ([(ada, self.bo_uid())], []))

        self.between_steps(restart)
        self.succeeded(self.bo.step(self.server, "poll"), asks="1", gifts="0", badge="1")
        self.between_steps(restart)
        sent = self.bo.step(self.server, "send", lives=3)
        self.succeeded(sent, mode="send", rows="1", alert="Lives have been sent",
                       lives_after="3")
        bo = int(sent["user"])
        self.assertEqual(self.records(), ([], [(bo, ada, 0)]))

        self.between_steps(restart)
        self.succeeded(self.bo.step(self.server, "poll"), asks="0", gifts="0", badge="off")
        self.succeeded(self.ada.step(self.server, "poll"), asks="0", gifts="1", badge="1")
        self.between_steps(restart)
        accepted = self.ada.step(self.server, "accept")
        self.succeeded(accepted, mode="accept", rows="1", alert="You have got 1 lives",
                       lives_before="0", lives_after="1")
        self.assertEqual(self.records(), ([], [(bo, ada, 1)]))

        # Nothing is left to accept, whatever happens to the server now.
        self.between_steps(restart)
        again = self.ada.step(self.server, "accept")
        self.assertNotEqual(again["status"], 0, again)
        self.assertEqual(again.get("gifts"), "0", again)
        self.assertEqual(again.get("lives before"), "1", again)
        self.assertEqual(self.records(), ([], [(bo, ada, 1)]))

    def bo_uid(self):
        (uid,), = self.server.rows("SELECT id FROM users WHERE facebook_uid = 100002")
        return uid

    def test_a_life_goes_from_bo_to_ada(self):
        self.exchange(restart=False)

    def test_a_server_killed_between_steps_loses_and_doubles_nothing(self):
        self.exchange(restart=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--player", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
