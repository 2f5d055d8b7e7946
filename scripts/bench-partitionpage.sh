#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Interface-thread benchmark of the disk page: while the partition core scans
# four allow-listed loop disks, while erase is chosen, while the summary is
# built and while jobs() run through the job queue, a 2 ms timer beats on the
# interface thread. Printed per phase: the wall time and the longest gap
# between two beats (the longest time the window could not repaint; the goal
# is under 100 ms).
#
#   scripts/bench-partitionpage.sh [BUILD_DIR]      (default: build)
#
# Needs root; runs inside scripts/test-rig.sh (private system bus, os-prober
# stand-in) with scripts/example-disk.sh (four 2 GiB images of its own,
# detached and removed afterwards). No other disk is seen or changed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
bench="$build/src/modules/partition/bench_partitionpage"

if [ "$(id -u)" != 0 ]; then
    echo "bench-partitionpage: needs root for loop devices" >&2
    exit 1
fi
if [ ! -x "$bench" ]; then
    cmake --build "$build" --target bench_partitionpage
fi
if [ -z "${SELVANE_TEST_RIG:-}" ]; then
    exec "$top/scripts/test-rig.sh" bash "$0" "$build"
fi

# Outside the rig's temporary directory, which goes with the rig.
log=$(mktemp /tmp/bench-partitionpage.XXXXXX.log)
echo "bench-partitionpage: four 2 GiB loop disks, erase onto the first; log in $log"
"$top/scripts/example-disk.sh" --disks 4 --size 2G "$bench" 2>"$log"
