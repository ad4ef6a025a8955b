"""The best wall time of a shell command run several times over a file."""

import subprocess
import time


def best_time(command, corpus, output, runs, env):
    best = float("inf")
    for _ in range(runs):
        with open(corpus, "rb") as src, open(output, "wb") as dst:
            start = time.perf_counter()
            subprocess.run(command, shell=True, stdin=src, stdout=dst, check=True, env=env,
                           executable="/bin/bash")
            best = min(best, time.perf_counter() - start)
    return best
