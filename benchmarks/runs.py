"""The whole-run figures of ./bench: every test scenario through the host
(run.all_scenes.*), the start-up to the home screen against a run that only
launches (startup.vs_launch), and a second ./play of a built tree against
the host alone on the default scenario (play.rerun.vs_host, in ./bench's own
build folder). Wall time is taken around each process."""
import json
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_SECONDS = 0.02


def play(host, scenario, out):
    """Wall seconds and frames of one run of the host: every frame it played
    (its closing "played NAME: N frames" line), else the last frame its trace
    names (a run that stopped early)."""
    trace = os.path.join(out, "trace.jsonl")
    start = time.perf_counter()
    done = subprocess.run([host, "--out", out, "--trace", trace, scenario],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.perf_counter() - start
    played = re.search(r"^played .*: (\d+) frames", done.stdout, re.MULTILINE)
    if played:
        return wall, int(played.group(1)), done.returncode
    frames = 0
    with open(trace, encoding="utf-8") as lines:
        for line in lines:
            try:
                frames = max(frames, int(json.loads(line).get("frame", 0)))
            except ValueError:
                pass
    return wall, frames, done.returncode


def timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
    return time.perf_counter() - start


def ratio(name, value, reference):
    print(f"ratio {name} {value:.3g} {reference}", flush=True)


def main():
    host, tests, scenarios, only = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    play_script, build = (sys.argv[5], sys.argv[6]) if len(sys.argv) > 6 else (None, None)
    wanted = lambda name: not only or name.startswith(only) or only.startswith(name)
    with tempfile.TemporaryDirectory() as out:
        if wanted("run.all_scenes"):
            wall = frames = 0
            for name in sorted(os.listdir(tests)):
                if not name.endswith(".play"):
                    continue
                seconds, count, status = play(host, os.path.join(tests, name), out)
                if status != 0:
                    print(f"bench: {name} exited with {status}", file=sys.stderr)
                wall += seconds
                frames += count
            ratio("run.all_scenes.realtime", frames * FRAME_SECONDS / wall, "realtime")
            peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
            ratio("run.all_scenes.peak_rss_mib", peak, "MiB")
        if wanted("startup"):
            home = os.path.join(scenarios, "home.play")
            launch = os.path.join(scenarios, "launch.play")
            ratios = []
            for _ in range(5):
                ratios.append(play(host, home, out)[0] / play(host, launch, out)[0])
            ratio("startup.vs_launch", statistics.median(ratios), "launch")
        if wanted("play.rerun") and play_script:
            default = os.path.join(tests, "default.play")
            env = dict(os.environ, TOOTH_BUILD_DIR=build)
            replay = [play_script, "--out", out, default]
            timed(replay, env)  # the first run may set up, configure and build
            ratios = []
            for _ in range(5):
                ratios.append(timed(replay, env) / timed([host, "--out", out, default]))
            ratio("play.rerun.vs_host", statistics.median(ratios), "host")


main()
