#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Interface-thread benchmark of the disk page: while the partition core scans
# four allow-listed loop disks that hold file systems (a GPT table, an EFI
# system partition and an ext4 partition each, as used disks have), while
# erase is chosen, while the summary is built and while jobs() run through
# the job queue, a 2 ms timer beats on the interface thread. Printed per
# phase, with min, median and max over RUNS runs (fresh disks each run): the
# wall time and the longest gap between two beats (the longest time the
# window could not repaint; the goal is under 100 ms), each judged.
#
#   scripts/bench-partitionpage.sh [BUILD_DIR] [RUNS]      (default: build, 3 runs)
#
# Needs root; runs inside scripts/test-rig.sh (private system bus, os-prober
# stand-in) with scripts/example-disk.sh --filled (four 2 GiB images of its
# own, detached and removed afterwards). No other disk is seen or changed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${2:-3}
bench="$build/src/modules/partition/bench_partitionpage"

if [ "$(id -u)" != 0 ]; then
    echo "bench-partitionpage: needs root for loop devices" >&2
    exit 1
fi
if [ ! -x "$bench" ]; then
    [ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
    cmake --build "$build" --target bench_partitionpage
fi
if [ -z "${SELVANE_TEST_RIG:-}" ]; then
    exec "$top/scripts/test-rig.sh" bash "$0" "$build" "$runs"
fi

# Outside the rig's temporary directory, which goes with the rig.
log=$(mktemp /tmp/bench-partitionpage.XXXXXX.log)
out=$(mktemp -d /tmp/bench-partitionpage.XXXXXX)
echo "bench-partitionpage: four 2 GiB loop disks with file systems, erase onto the first, $runs runs; log in $log"
# The kernels here read no partition tables: the erase target's old
# partition nodes would outlive the new table and kpmcore's mkfs would hit
# them. The first disk keeps its table and file systems, without the nodes.
for i in $(seq 1 "$runs"); do
    "$top/scripts/example-disk.sh" --disks 4 --size 2G --filled \
        bash -c 'partx -d "${SELVANE_TEST_DEVICES%% *}" && exec "$0"' "$bench" >"$out/run$i" 2>>"$log" || {
        tail -n 20 "$log" >&2
        echo "bench-partitionpage: run $i failed (log in $log)" >&2
        exit 1
    }
done
python3 - "$out" "$runs" <<'PYTHON'
import collections
import re
import statistics
import sys

out, runs = sys.argv[1], int(sys.argv[2])
phases = collections.OrderedDict()
for i in range(1, runs + 1):
    for line in open("%s/run%d" % (out, i)):
        m = re.match(r"(.*?)\s+wall\s+(\d+) ms\s+longest main-thread stall\s+(\d+) ms", line)
        if m:
            walls, stalls = phases.setdefault(m.group(1).strip(), ([], []))
            walls.append(int(m.group(2)))
            stalls.append(int(m.group(3)))
if not phases:
    sys.exit("bench-partitionpage: the benchmark printed no phases")
print("%-24s %26s   %32s" % ("phase (%d runs)" % runs, "wall ms (min/median/max)", "longest stall ms (min/median/max)"))
failed = []
for name, (walls, stalls) in phases.items():
    ok = max(stalls) < 100
    if not ok:
        failed.append(name)
    print("%-24s %8d %8d %8d   %8d %8d %8d  < 100 ms: %s" % (
        name, min(walls), statistics.median(walls), max(walls),
        min(stalls), statistics.median(stalls), max(stalls), "met" if ok else "NOT met"))
print("all stall goals met" if not failed else "stall goal NOT met in: " + ", ".join(failed))
PYTHON
