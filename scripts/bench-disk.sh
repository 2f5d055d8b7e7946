#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Disk benchmark: erasing a loop disk into the EFI layout (GPT, ESP, root
# ext4, swap) through the partition core and its jobs, against the same
# layout made by running sfdisk, mkfs.fat, mkfs.ext4 and mkswap directly.
#
#   scripts/bench-disk.sh [BUILD_DIR] [RUNS]      (default: build, 5 runs)
#
# One warm-up run of each, not counted, then RUNS runs of each, alternating;
# the disk is wiped before every run. The direct run writes the very layout
# the core made in its warm-up run. Printed: min, median and max of both and
# their ratio; how the core's time splits between kpmcore's operations
# (their commands, and the 250 ms that each sfdisk write waits telling the
# kernel) and Selvane's own work (planning, clearing mounts, a blkid per
# partition, the jobs' other commands), also per job; then the wall time of
# the core's scan of four allow-listed loop disks. The last line is
#   own share S %
# Selvane's own work as a share of the core's erase (median of the runs).
#
# Needs root; runs inside scripts/test-rig.sh (kpmcore's helper needs the
# rig's private system bus). Only loop devices over images in a temporary
# directory are touched, and they are detached afterwards.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${2:-5}
bench="$build/src/modules/partition/tests/bench_partitioncore"

if [ "$(id -u)" != 0 ]; then
    echo "bench-disk: needs root for loop devices" >&2
    exit 1
fi
if [ ! -x "$bench" ]; then
    [ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
    cmake --build "$build" --target bench_partitioncore
fi
if [ -z "${SELVANE_TEST_RIG:-}" ]; then
    exec "$top/scripts/test-rig.sh" bash "$0" "$build" "$runs"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-disk.XXXXXX")
loops=()
cleanup() {
    local l
    for l in "${loops[@]}"; do
        partx -d "$l" >/dev/null 2>&1 || true
        losetup -d "$l" >/dev/null 2>&1 || true
    done
    [ -n "${BENCH_DISK_KEEP_LOG:-}" ] && cp "$work/core.log" "$BENCH_DISK_KEEP_LOG"
    rm -rf "$work"
}
trap cleanup EXIT

new_loop() {
    truncate -s "$2" "$work/$1.img"
    losetup --find --show --partscan "$work/$1.img"
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

wipe() {
    local p
    for p in "$1"p*; do
        if [ -b "$p" ]; then
            wipefs -q -a "$p"
        fi
    done
    partx -d "$1" >/dev/null 2>&1 || true
    wipefs -q -a "$1"
    dd if=/dev/zero of="$1" bs=1M count=8 conv=fsync status=none
}

disk=$(new_loop erase 2G)
loops+=("$disk")

# core_run N: run N (0 is the warm-up); it runs in a subshell, so it is told its number.
core_run() {
    wipe "$disk" >/dev/null 2>&1
    "$bench" erase "$disk" 2>"$work/core-jobs.$1" >"$work/core-out.$1"
    cat "$work/core-jobs.$1" >>"$work/core.log"
    tail -n 1 "$work/core-out.$1"
}

direct_run() {
    wipe "$disk" >/dev/null 2>&1
    local start end
    start=$(now_ms)
    sfdisk -q "$disk" < "$work/layout.sfdisk"
    partx -u "$disk"
    mkfs.fat -F32 -I "${disk}p1" >/dev/null
    mkfs.ext4 -q -F "${disk}p2"
    mkswap -q "${disk}p3" >/dev/null
    end=$(now_ms)
    echo $(( end - start ))
}

# Warm-up; the core's layout becomes the direct runs' layout (fresh identifiers).
core_run 0 >/dev/null || { echo "bench-disk: core run failed, see $work/core.log" >&2; cat "$work/core.log" >&2; exit 1; }
sfdisk -d "$disk" | sed -e '/^label-id:/d' -e 's/, *uuid=[^,]*//' > "$work/layout.sfdisk"
if [ "$(grep -c "^$disk" "$work/layout.sfdisk")" != 3 ]; then
    echo "bench-disk: the core did not make three partitions:" >&2
    cat "$work/layout.sfdisk" >&2
    exit 1
fi
direct_run >/dev/null

core_times=()
direct_times=()
for i in $(seq "$runs"); do
    core_times+=("$(core_run "$i")")
    direct_times+=("$(direct_run)")
done

# Four disks holding the same layout, scanned as the view step does.
scan_disks=()
for n in 1 2 3 4; do
    l=$(new_loop "scan$n" 2G)
    loops+=("$l")
    scan_disks+=("$l")
    sed -e "s|$disk|$l|g" "$work/layout.sfdisk" | sfdisk -q "$l"
    partx -u "$l" >/dev/null 2>&1 || true
    mkfs.fat -F32 -I "${l}p1" >/dev/null
    mkfs.ext4 -q -F "${l}p2"
    mkswap -q "${l}p3" >/dev/null
done
scan_times=()
for _ in $(seq 3); do
    scan_times+=("$("$bench" scan "${scan_disks[@]}" 2>>"$work/core.log" | tail -n 1)")
done

python3 - "${core_times[*]}" "${direct_times[*]}" "${scan_times[*]}" "$work" 1 "$runs" <<'PYTHON'
import collections
import re
import statistics
import sys

core = [int(x) for x in sys.argv[1].split()]
direct = [int(x) for x in sys.argv[2].split()]
scan = [int(x) for x in sys.argv[3].split()]
work, first, last = sys.argv[4], int(sys.argv[5]), int(sys.argv[6])


def triple(values, digits=0):
    return "min %*.*f  median %*.*f  max %*.*f" % (
        6, digits, min(values), 6, digits, statistics.median(values), 6, digits, max(values))


splits = []
jobs = collections.OrderedDict()
for n in range(first, last + 1):
    for line in open("%s/core-out.%d" % (work, n)):
        if line.startswith("split "):
            total, kpmcore = (int(x) for x in line.split()[1:3])
            splits.append((total, kpmcore))
    for line in open("%s/core-jobs.%d" % (work, n)):
        m = re.match(r"\s*(\d+) ms \(kpmcore\s+(\d+) ms, own\s+(-?\d+) ms\)\s+(.*)", line)
        if m:
            # The device's name and the sizes change nothing about the job's kind.
            name = re.sub(r"/dev/loop\d+", "<disk>", m.group(4).strip())
            jobs.setdefault(name, []).append((int(m.group(2)), int(m.group(3))))
if not splits:
    sys.exit("bench-disk: the core runs printed no split")
ratios = [c / d for c, d in zip(core, direct)]
print("EFI erase of a 2 GiB loop disk (GPT, ESP, root ext4, swap), %d runs each, alternating" % len(core))
print("  core + jobs:       %s ms" % triple(core))
print("  direct commands:   %s ms" % triple(direct))
print("  ratio core/direct: %s (per run)" % triple(ratios, 2))
kp = [k for _, k in splits]
own = [t - k for t, k in splits]
shares = [100.0 * (t - k) / t for t, k in splits if t > 0]
print("Where the core's erase goes")
print("  kpmcore operations: %s ms" % triple(kp))
print("  Selvane's own work: %s ms (planning the layout and the jobs' own steps)" % triple(own))
print("  per job, medians (kpmcore / own ms):")
for name, values in jobs.items():
    print("    %6.0f / %6.0f  %s" % (statistics.median(v[0] for v in values),
                                     statistics.median(v[1] for v in values), name))
print("Scan of four allow-listed loop disks with file systems (PartitionCoreModule::init on a worker)")
print("  %s ms" % triple(scan))
print("own share %.1f %%" % statistics.median(shares))
PYTHON
