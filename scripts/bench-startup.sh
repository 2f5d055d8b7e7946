#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up benchmark: the installer against a bare Qt Widgets window built by
# the project (selvane-bench-baseline).
#
#   scripts/bench-startup.sh [--full] [BUILD_DIR] [RUNS]      (default: build, 9 runs)
#
# Each program is started RUNS times, interleaved round by round, after one
# warm-up run of each that is not counted. Both print SELVANE-FIRST-PAGE-SHOWN
# once their first page (window) has been painted and then quit (the
# installer does so when SELVANE_STARTUP_PROBE is set). Measured: the time
# from starting the process to reading that line, the process's peak
# resident set size, and for the installer the time from that line to the
# end of the process (quitting, while its scans and checks still run).
# Printed: min, median and max of each, and of the per-round ratios against
# the bare window; the last line is
#   first page ratio R, memory ratio M
# with the medians of the per-round ratios of the last installer measured.
#
# Without --full the installer runs the example configuration
# (data/settings.conf); as root a third program is measured too, the disk
# example (data/settings-disk.conf) with four allow-listed 2 GiB loop disks.
#
# --full (root only): the installer runs every page module of
# data/settings.conf in its sequence plus the disk page after the keyboard
# page, with four allow-listed 2 GiB loop disks that hold file systems, so
# that the disk scan, os-prober's stand-in and the requirements checks all
# run while the first page comes up and while the installer quits.
#
# Without a display the whole benchmark runs under xvfb-run. Disks run
# inside scripts/test-rig.sh (kpmcore's helper on a private bus, no real
# os-prober) and scripts/example-disk.sh; no other disk is seen. The
# installer's log goes to a temporary directory, and its example target is a
# temporary directory that no job reaches (no page is left).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
full=
if [ "${1:-}" = --full ]; then
    full=--full
    shift
fi
build=${1:-"$top/build"}
runs=${2:-9}
if [ -n "$full" ] && [ "$(id -u)" != 0 ]; then
    echo "bench-startup: --full needs root for its loop disks" >&2
    exit 1
fi

if [ ! -x "$build/src/selvane/selvane" ] || [ ! -x "$build/src/selvane/selvane-bench-baseline" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
    cmake --build "$build" -j "$(nproc)"
fi

# The disk example needs the rig (kpmcore's helper on a private bus, no real os-prober).
if [ "$(id -u)" = 0 ] && [ -z "${SELVANE_TEST_RIG:-}" ]; then
    exec "$top/scripts/test-rig.sh" bash "$top/scripts/bench-startup.sh" $full "$build" "$runs"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SELVANE_BENCH_UNDER_XVFB:-}" ]; then
    export SELVANE_BENCH_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$top/scripts/bench-startup.sh" $full "$build" "$runs"
fi

disk_wrapper=()
if [ -n "$full" ]; then
    disk_wrapper=("$top/scripts/example-disk.sh" --disks 4 --size 2G --filled)
elif [ "$(id -u)" = 0 ]; then
    disk_wrapper=("$top/scripts/example-disk.sh" --disks 4 --size 2G)
fi

SELVANE_BENCH_TOP="$top" SELVANE_BENCH_FULL="$full" "${disk_wrapper[@]}" python3 - "$build" "$runs" <<'PYTHON'
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build, runs = sys.argv[1], int(sys.argv[2])
full = bool(os.environ.get("SELVANE_BENCH_FULL"))
top = os.environ["SELVANE_BENCH_TOP"]
marker = b"SELVANE-FIRST-PAGE-SHOWN"
scratch = tempfile.TemporaryDirectory(prefix="selvane-bench-")

env = dict(os.environ)
env["SELVANE_STARTUP_PROBE"] = "1"
env["XDG_CACHE_HOME"] = os.path.join(scratch.name, "cache")
env["SELVANE_EXAMPLE_TARGET"] = os.path.join(scratch.name, "target")
os.makedirs(env["SELVANE_EXAMPLE_TARGET"])

selvane = os.path.join(build, "src/selvane/selvane")
programs = {"baseline window": [os.path.join(build, "src/selvane/selvane-bench-baseline")]}


def data_dir(name, settings_text):
    directory = os.path.join(scratch.name, name)
    shutil.copytree(os.path.join(build, "share/selvane"), directory)
    with open(os.path.join(directory, "settings.conf"), "w") as f:
        f.write(settings_text)
    return directory


allowed = env.get("SELVANE_TEST_DEVICES", "").split()
have_disks = bool(allowed) and all(os.path.exists(d) and d.startswith("/dev/loop") for d in allowed)
if full:
    if not have_disks:
        sys.exit("bench-startup: --full got no loop disks of its own")
    # The example's sequence with the disk page after the keyboard page.
    text = open(os.path.join(top, "data/settings.conf")).read()
    text, count = re.subn(r"(\n\s*- keyboard\n)", r"\1      - partition\n", text, count=1)
    if count != 1:
        sys.exit("bench-startup: data/settings.conf has no keyboard page to put the disk page after")
    programs["selvane (full)"] = [selvane, "--app-data", data_dir("full-data", text)]
else:
    programs["selvane (example)"] = [selvane, "--app-data", os.path.join(build, "share/selvane")]
    if have_disks:
        text = open(os.path.join(top, "data/settings-disk.conf")).read()
        programs["selvane (4 disks)"] = [selvane, "--app-data", data_dir("disk-data", text)]
    else:
        # Without loop disks the disk example would have no disk to show.
        env.pop("SELVANE_TEST_DEVICES", None)
        print("bench-startup: not root: the disk example (4 loop disks) is left out")


def run_once(command):
    """Milliseconds until the marker, peak RSS in MiB, milliseconds from the marker to the process's end."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    shown = None
    for line in process.stdout:
        if line.strip() == marker:
            shown = time.monotonic()
            break
    process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    ended = time.monotonic()
    process.returncode = os.waitstatus_to_exitcode(status)
    if shown is None or process.returncode != 0:
        sys.exit("bench-startup: %s ended with status %d before showing its first page"
                 % (command[0], process.returncode))
    return (shown - start) * 1000.0, usage.ru_maxrss / 1024.0, (ended - shown) * 1000.0


names = list(programs)
results = {name: {"first page": [], "peak RSS": [], "quit": []} for name in names}
for name in names:
    run_once(programs[name])  # warm-up: page cache, font cache
for _ in range(runs):
    for name in names:
        shown, rss, quit = run_once(programs[name])
        results[name]["first page"].append(shown)
        results[name]["peak RSS"].append(rss)
        results[name]["quit"].append(quit)


def triple(values, unit, digits=1):
    return "min %s, median %s, max %s %s" % tuple(
        ["%.*f" % (digits, v) for v in (min(values), statistics.median(values), max(values))] + [unit])


print("bench-startup: %d interleaved rounds (after one warm-up run of each), platform %s%s"
      % (runs, "xvfb" if os.environ.get("SELVANE_BENCH_UNDER_XVFB") else
         os.environ.get("QT_QPA_PLATFORM", "the desktop"),
         ", loop disks %s" % " ".join(allowed) if have_disks else ""))
for name in names:
    r = results[name]
    print("%s:" % name)
    print("  first page  %s" % triple(r["first page"], "ms"))
    print("  peak RSS    %s" % triple(r["peak RSS"], "MiB"))
    if name != "baseline window":
        print("  quitting    %s (goal: at most 100 ms)" % triple(r["quit"], "ms"))
base = results["baseline window"]
last = None
for name in names[1:]:
    r = results[name]
    time_ratios = [a / b for a, b in zip(r["first page"], base["first page"])]
    memory_ratios = [a / b for a, b in zip(r["peak RSS"], base["peak RSS"])]
    print("ratio %s / baseline (per round):" % name)
    print("  first page  %s" % triple(time_ratios, "x", 2))
    print("  peak RSS    %s" % triple(memory_ratios, "x", 2))
    last = (statistics.median(time_ratios), statistics.median(memory_ratios), max(r["quit"]))
if full:
    print("goals: first page ratio <= 1.5: %s; memory ratio <= 1.4: %s; quitting <= 100 ms: %s"
          % tuple("met" if ok else "NOT met" for ok in (last[0] <= 1.5, last[1] <= 1.4, last[2] <= 100)))
print("first page ratio %.2f, memory ratio %.2f" % (last[0], last[1]))
PYTHON
