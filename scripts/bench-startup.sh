#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up benchmark: the installer on the example configuration against a
# bare Qt Widgets window built by the project (selvane-bench-baseline).
#
#   scripts/bench-startup.sh [BUILD_DIR] [RUNS]      (default: build, 9 runs)
#
# Each program is started RUNS times, alternating, after one warm-up run of
# each that is not counted. Both print SELVANE-FIRST-PAGE-SHOWN once their
# first page (window) has been painted and then quit (the installer does so
# when SELVANE_STARTUP_PROBE is set). Measured: the time from starting the
# process to reading that line, and the process's peak resident set size.
# Printed: the medians of both programs and their ratios.
#
# Without a display the whole benchmark runs under xvfb-run. The installer's
# log goes to a temporary directory, and its example target is a temporary
# directory that no job reaches (no page is left).
#
# As root, a third program is measured: the installer on the disk example
# (data/settings-disk.conf, the disk page first) with four allow-listed 2 GiB
# loop disks of its own, inside scripts/test-rig.sh and
# scripts/example-disk.sh; no other disk is seen. Its first page is the disk
# page's waiting widget, shown while the scan runs on a worker thread.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${2:-9}

if [ ! -x "$build/src/selvane/selvane" ] || [ ! -x "$build/src/selvane/selvane-bench-baseline" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
    cmake --build "$build" -j "$(nproc)"
fi

# The disk example needs the rig (kpmcore's helper on a private bus, no real os-prober).
if [ "$(id -u)" = 0 ] && [ -z "${SELVANE_TEST_RIG:-}" ]; then
    exec "$top/scripts/test-rig.sh" bash "$top/scripts/bench-startup.sh" "$build" "$runs"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SELVANE_BENCH_UNDER_XVFB:-}" ]; then
    export SELVANE_BENCH_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$top/scripts/bench-startup.sh" "$build" "$runs"
fi

disk_wrapper=()
if [ "$(id -u)" = 0 ]; then
    disk_wrapper=("$top/scripts/example-disk.sh" --disks 4 --size 2G)
fi

SELVANE_BENCH_TOP="$top" "${disk_wrapper[@]}" python3 - "$build" "$runs" <<'PYTHON'
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build, runs = sys.argv[1], int(sys.argv[2])
marker = b"SELVANE-FIRST-PAGE-SHOWN"
scratch = tempfile.TemporaryDirectory(prefix="selvane-bench-")

env = dict(os.environ)
env["SELVANE_STARTUP_PROBE"] = "1"
env["XDG_CACHE_HOME"] = os.path.join(scratch.name, "cache")
env["SELVANE_EXAMPLE_TARGET"] = os.path.join(scratch.name, "target")
os.makedirs(env["SELVANE_EXAMPLE_TARGET"])

programs = {
    "baseline window": [os.path.join(build, "src/selvane/selvane-bench-baseline")],
    "selvane (example)": [os.path.join(build, "src/selvane/selvane"),
                          "--app-data", os.path.join(build, "share/selvane")],
}

# The disk example: only with loop disks of its own on the allow-list.
allowed = env.get("SELVANE_TEST_DEVICES", "").split()
if allowed and all(os.path.exists(d) and d.startswith("/dev/loop") for d in allowed):
    disk_data = os.path.join(scratch.name, "disk-data")
    shutil.copytree(os.path.join(build, "share/selvane"), disk_data)
    shutil.copy(os.path.join(os.environ["SELVANE_BENCH_TOP"], "data/settings-disk.conf"),
                os.path.join(disk_data, "settings.conf"))
    programs["selvane (4 disks)"] = [os.path.join(build, "src/selvane/selvane"), "--app-data", disk_data]
else:
    # Without loop disks the disk example would have no disk to show.
    env.pop("SELVANE_TEST_DEVICES", None)
    print("bench-startup: not root: the disk example (4 loop disks) is left out")


def run_once(command):
    """Seconds until the marker, and peak RSS in KiB."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    shown = None
    for line in process.stdout:
        if line.strip() == marker:
            shown = time.monotonic() - start
            break
    process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if shown is None or process.returncode != 0:
        sys.exit("bench-startup: %s ended with status %d before showing its first page"
                 % (command[0], process.returncode))
    return shown, usage.ru_maxrss


results = {name: ([], []) for name in programs}
for name, command in programs.items():
    run_once(command)  # warm-up: page cache, font cache
for _ in range(runs):
    for name, command in programs.items():
        seconds, rss = run_once(command)
        results[name][0].append(seconds * 1000.0)
        results[name][1].append(rss / 1024.0)

print("bench-startup: %d runs each (after one warm-up run), platform %s"
      % (runs, "xvfb" if os.environ.get("SELVANE_BENCH_UNDER_XVFB") else
         os.environ.get("QT_QPA_PLATFORM", "the desktop")))
print("%-20s %22s %24s" % ("", "median to first page", "median peak RSS"))
medians = {}
for name, (times, rss) in results.items():
    medians[name] = (statistics.median(times), statistics.median(rss))
    print("%-20s %19.1f ms %20.1f MiB" % (name, medians[name][0], medians[name][1]))
base, app = medians["baseline window"], medians["selvane (example)"]
print("%-20s %20.2f x %21.2f x" % ("ratio selvane/base", app[0] / base[0], app[1] / base[1]))
if "selvane (4 disks)" in medians:
    disk = medians["selvane (4 disks)"]
    print("%-20s %20.2f x %21.2f x" % ("ratio 4 disks/base", disk[0] / base[0], disk[1] / base[1]))
PYTHON
