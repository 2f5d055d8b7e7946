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
# the core made in its warm-up run. Printed: both medians and their ratio,
# then the wall time of the core's scan of four allow-listed loop disks.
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

core_run() {
    wipe "$disk" >/dev/null 2>&1
    "$bench" erase "$disk" 2>>"$work/core.log" | tail -n 1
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
core_run >/dev/null || { echo "bench-disk: core run failed, see $work/core.log" >&2; cat "$work/core.log" >&2; exit 1; }
sfdisk -d "$disk" | sed -e '/^label-id:/d' -e 's/, *uuid=[^,]*//' > "$work/layout.sfdisk"
if [ "$(grep -c "^$disk" "$work/layout.sfdisk")" != 3 ]; then
    echo "bench-disk: the core did not make three partitions:" >&2
    cat "$work/layout.sfdisk" >&2
    exit 1
fi
direct_run >/dev/null

core_times=()
direct_times=()
for _ in $(seq "$runs"); do
    core_times+=("$(core_run)")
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

python3 - "${core_times[*]}" "${direct_times[*]}" "${scan_times[*]}" <<'PYTHON'
import statistics
import sys

core = [int(x) for x in sys.argv[1].split()]
direct = [int(x) for x in sys.argv[2].split()]
scan = [int(x) for x in sys.argv[3].split()]
mc, md, ms = statistics.median(core), statistics.median(direct), statistics.median(scan)
print("EFI erase of a 2 GiB loop disk (GPT, ESP, root ext4, swap), %d runs each, alternating" % len(core))
print("  core + jobs:      median %6.0f ms   runs %s" % (mc, core))
print("  direct commands:  median %6.0f ms   runs %s" % (md, direct))
print("  ratio core/direct: %.2f" % (mc / md if md else float("nan")))
print("Scan of four allow-listed loop disks (PartitionCoreModule::init on a worker)")
print("  median %6.0f ms   runs %s" % (ms, scan))
PYTHON
