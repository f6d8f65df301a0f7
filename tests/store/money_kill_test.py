#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of its money paths and relaunches it.

The sim plays tests/store/money_paths.sim (the rating's thanks, a coin video, the free and
a paid spin, a level end and its doubled coins, Home from the pause) once to its end; its
log gives every state of gamedata.ini that a batch committed, in order. Then each round
starts the same script on a fresh folder, kills it after a random delay within the run's
length, and checks what a player would find:
- gamedata.ini (or, killed between the two renames of a save, its backup) is absent
  (killed before the first save) or exactly one of the committed states: never a torn file, never a mix of two saves, never a wallet below the last
  committed one. What each batch holds together (a prize with its stake, a purchase with
  its coins) is held by the scenario tests; here, that a kill never splits a batch;
- the next launch loads it without a word about damage and holds the same wallet.

usage: money_kill_test.py SIM SAVE_TOOL ASSETS BUILD_ASSETS SCRIPT [ROUNDS]
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def committed_states(log):
    """The maps of gamedata.ini after each batch that saved, from the store's log."""
    states, current, batch = [], {}, None
    for line in log:
        if line.startswith("OPEN INI"):
            batch = dict(current)
        elif line.startswith("WRITE VAL: ") and batch is not None:
            key, _, value = line[len("WRITE VAL: "):].partition("=")
            batch[key] = value
        elif line.startswith(("SAVE UNCHANGED", "SAVE FAILED", "SAVE HELD")):
            batch = None
        elif line.startswith("CLOSE INI") and batch is not None:
            current = batch
            states.append(dict(current))
            batch = None
    return states


def game_keys(m):
    return {k: v for k, v in m.items() if k.startswith("save1:")}


def main():
    sim, save_tool, assets, build_assets, script = sys.argv[1:6]
    rounds = int(sys.argv[6]) if len(sys.argv) > 6 else 30
    base = [sim, "--assets", assets, "--build-assets", build_assets]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        ref = os.path.join(tmp, "ref")
        os.mkdir(ref)
        dump = os.path.join(tmp, "ref.json")
        start = time.monotonic()
        subprocess.run(base + ["--data", ref, "--dump", dump, script], check=True,
                       stdout=subprocess.DEVNULL)
        length = time.monotonic() - start
        states = [game_keys(s) for s in committed_states(json.load(open(dump))["log"])]
        if len(states) < 6:
            print(f"money_kill_test: only {len(states)} saves in the reference run")
            return 1
        wallets = sorted({int(float(s.get("save1:coins", "0"))) for s in states})
        print(f"money_kill_test: {len(states)} committed states, wallets {wallets}, "
              f"run of {length:.2f} s")

        rng = random.Random(int(os.environ.get("KILL_SEED", "1")))
        reached = set()
        relaunch_script = os.path.join(tmp, "relaunch.sim")
        with open(relaunch_script, "w") as f:
            f.write("wait 2\n")
        for r in range(rounds):
            data = os.path.join(tmp, f"round{r}")
            os.mkdir(data)
            game = subprocess.Popen(base + ["--data", data, script],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, length))
            game.send_signal(signal.SIGKILL)
            game.wait()
            # Killed between moving the old file to its backup and the new one into place,
            # the folder holds only the backup, which the next launch loads.
            path = os.path.join(data, "gamedata.ini")
            if not os.path.exists(path):
                path += ".bak"
            found = None
            if os.path.exists(path):
                shown = subprocess.run([save_tool, "show", path], capture_output=True, text=True)
                if shown.returncode != 0:
                    print(f"round {r}: the save tool cannot read the file: {shown.stderr.strip()}")
                    failures += 1
                    continue
                found = game_keys(json.loads(shown.stdout))
                if found not in states:
                    print(f"round {r}: gamedata.ini is no state the game committed: {found}")
                    failures += 1
                    continue
                reached.add(states.index(found))
            after = os.path.join(tmp, f"after{r}.json")
            run = subprocess.run(base + ["--data", data, "--dump", after, relaunch_script],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"round {r}: the relaunch failed ({run.returncode}): {run.stderr.strip()}")
                failures += 1
                continue
            d = json.load(open(after))
            told = [m for m in d["messages"] if "damaged" in m or "cannot" in m]
            wallet = d["globals"]["total_coins"]
            expected = int(float(found.get("save1:coins", "0"))) if found else 0
            if told or wallet != expected:
                print(f"round {r}: relaunched with {wallet} coins (file {expected}), told {told}")
                failures += 1
        print(f"money_kill_test: {rounds} kills, {len(reached)} different committed states "
              f"found after them, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
