#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the end-to-end installation (tst_install, the plain variant: every
# page, a real loop disk, the jobs into it) several times inside the test
# rig, and judges what it measures, with min, median and max over the runs:
#   - each user action: Next on every page, the clicks on the map, the
#     layout clicks, ticking a package group and the Install click; each is
#     made from an event loop at rest (no pause over 15 ms for 250 ms), and
#     its figure is the longest pause of the main thread during the action
#     and the 300 ms after it (goal: under 50 ms);
#   - the longest main-thread pause while the jobs run, after the Install
#     click's window (goal: under 100 ms);
#   - the job queue's overhead against the time of the jobs it ran (goal:
#     under 5 %).
# The runs' logs, with the other figures (scan, phases, each job, peak
# memory), stay in the directory named at the end.
#   scripts/bench-install.sh [BUILD_DIR] [RUNS]      (default: build, 3 runs)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${2:-3}
program="$build/src/selvane/tests/tst_install"
if [ ! -x "$program" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
    cmake --build "$build" -j "$(nproc)"
fi
if [ "$(id -u)" != 0 ]; then
    echo "bench-install: needs root for its loop disk" >&2
    exit 1
fi

out=$(mktemp -d /tmp/bench-install.XXXXXX)
for i in $(seq 1 "$runs"); do
    SELVANE_E2E_VARIANT=plain QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        "$top/scripts/test-rig.sh" "$program" testWalkAndInstall testFigures >"$out/run$i.log" 2>&1 || {
        tail -n 30 "$out/run$i.log" >&2
        echo "bench-install: run $i failed (log in $out)" >&2
        exit 1
    }
    if ! grep -q "FIGURE action" "$out/run$i.log"; then
        echo "bench-install: run $i printed no figures (skipped?)" >&2
        grep SKIP "$out/run$i.log" >&2 || true
        exit 1
    fi
    {
        sed -n 's/.*FIGURE \(longest_stall_ms\|queue_overhead_percent\) \([0-9.-]*\)$/\1 \2/p' "$out/run$i.log"
        sed -n 's/.*FIGURE action \([0-9]*\) ms \([a-z_]*\)$/\2 \1/p' "$out/run$i.log"
    } >"$out/figures$i"
    echo "run $i done"
done

python3 - "$out" "$runs" <<'PYTHON'
import collections
import statistics
import sys

out, runs = sys.argv[1], int(sys.argv[2])
values = collections.OrderedDict()
for i in range(1, runs + 1):
    with open("%s/figures%d" % (out, i)) as f:
        for line in f:
            name, value = line.split()
            values.setdefault(name, []).append(float(value))


def goal(name):
    if name == "longest_stall_ms":
        return 100.0, "ms", "longest pause while the jobs run"
    if name == "queue_overhead_percent":
        return 5.0, "%", "job queue overhead"
    return 50.0, "ms", "action " + name


print("%-44s %8s %8s %8s %10s  %s" % ("figure (%d runs)" % runs, "min", "median", "max", "goal", "verdict"))
failed = []
for name, v in values.items():
    limit, unit, label = goal(name)
    ok = max(v) < limit
    if not ok:
        failed.append(label)
    print("%-44s %8.1f %8.1f %8.1f %7s %-2s  %s" % (label, min(v), statistics.median(v), max(v),
                                                   "< %g" % limit, unit, "met" if ok else "NOT met"))
print("logs and the other figures: %s" % out)
print("all goals met" if not failed else "goals NOT met: " + ", ".join(failed))
PYTHON
