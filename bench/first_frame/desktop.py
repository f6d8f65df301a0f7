#!/usr/bin/env python3
"""Times the game's first picture and its peak memory beside the smallest SDL program's,
in one run, alternating the two (bench/first_frame/run calls it).

Each program runs until its first picture is swapped and then quits (the game with
--frames 1): the wall time of the whole process, the same way for both, the time to the
first picture alone (the end of the first SDL_GL_SwapWindow, through --first-swap), and
the peak resident memory. Medians of --runs runs; printed with the ratios.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time


def measure(command, env, prefix, swap_library):
    """(seconds, seconds to the first picture, peak KB) of one run of command, started
    through prefix (xvfb-run)."""
    # /usr/bin/time reports the program's own peak, not Xvfb's.
    with tempfile.NamedTemporaryFile("r", suffix=".txt") as report, \
            tempfile.NamedTemporaryFile("r", suffix=".txt") as swap:
        env = dict(env, SNOW_FIRST_SWAP_FILE=swap.name)
        if swap_library:
            env["LD_PRELOAD"] = swap_library
        start = time.perf_counter()
        start_ns = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        p = subprocess.run(prefix + ["/usr/bin/time", "-f", "%M", "-o", report.name] + command,
                           env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
        if p.returncode != 0:
            raise SystemExit("first_frame: %s failed (%d): %s" %
                             (command[0], p.returncode, p.stderr.decode()[-500:]))
        peak_kb = int(report.read().split()[-1])
        swapped = swap.read().split()
        first = (int(swapped[0]) - start_ns) / 1e9 if swapped else float("nan")
    return seconds, first, peak_kb


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--smallest", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--build-assets", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--first-swap", help="first_swap.so, preloaded to time the first picture")
    ap.add_argument("--display", choices=["offscreen", "xvfb"], default="offscreen")
    a = ap.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    prefix = []
    if a.display == "offscreen":
        env["SDL_VIDEODRIVER"] = "offscreen"
    else:
        env.pop("SDL_VIDEODRIVER", None)
        prefix = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
    with tempfile.TemporaryDirectory() as data:
        game = [a.game, "--assets", a.assets, "--build-assets", a.build_assets,
                "--data", data, "--frames", "1"]
        results = {"game": [], "smallest": []}
        for _ in range(a.runs):
            # xvfb-run's own start (the X server's) is timed for both alike.
            for name, command in (("smallest", [a.smallest]), ("game", game)):
                results[name].append(measure(command, env, prefix, a.first_swap))
    t = {k: statistics.median(s for s, _, _ in v) * 1000 for k, v in results.items()}
    f = {k: statistics.median(s for _, s, _ in v) * 1000 for k, v in results.items()}
    m = {k: statistics.median(kb for _, _, kb in v) / 1024 for k, v in results.items()}
    print("desktop (%s), median of %d: start to exit %.0f ms, smallest SDL program %.0f ms: %.1fx"
          % (a.display, a.runs, t["game"], t["smallest"], t["game"] / t["smallest"]))
    if a.first_swap:
        print("desktop (%s), median of %d: start to first picture %.0f ms, smallest SDL program"
              " %.0f ms: %.1fx" % (a.display, a.runs, f["game"], f["smallest"],
                                    f["game"] / f["smallest"]))
    print("desktop (%s), median of %d: peak memory %.0f MB, smallest SDL program %.0f MB: %.1fx"
          % (a.display, a.runs, m["game"], m["smallest"], m["game"] / m["smallest"]))


if __name__ == "__main__":
    main()
