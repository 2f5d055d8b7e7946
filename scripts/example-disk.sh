#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command with the example's disk: a sparse image of its own,
# attached as a loop device and the only device that the disk page may see
# or change (SELVANE_TEST_DEVICES).
#
#   scripts/example-disk.sh [--disks N] [--size SIZE] [--filled] <command...>
#
# With --filled each disk gets a GPT table with an EFI system partition
# (FAT32, 300 MiB) and an ext4 partition over the rest, as a used disk has.
#
# Meant to run inside scripts/test-rig.sh, whose os-prober stand-in keeps
# os-prober away from the machine's disks. Without root no loop device can
# be attached: the script says so, and the allow-list names a device that
# does not exist, so the page finds no disk rather than the machine's.
# The loop devices are detached and the images removed on exit.
set -uo pipefail

disks=1
size=8G
filled=
while [ $# -gt 0 ]; do
    case "$1" in
        --disks) disks=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --filled) filled=1; shift ;;
        *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: $0 [--disks N] [--size SIZE] [--filled] <command...>" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/selvane-example-disk.XXXXXX") || exit 1
loops=()
cleanup() {
    local status=$? l
    for l in "${loops[@]}"; do
        partx -d "$l" >/dev/null 2>&1 || true
        losetup -d "$l" >/dev/null 2>&1 || true
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ "$(id -u)" = 0 ] && command -v losetup >/dev/null 2>&1; then
    for i in $(seq 1 "$disks"); do
        truncate -s "$size" "$work/disk$i.img"
        if loop=$(losetup --find --show "$work/disk$i.img"); then
            loops+=("$loop")
            if [ -n "$filled" ]; then
                # The kernel here reads no partition tables: partx adds the partitions' nodes.
                printf 'label: gpt\n,300MiB,U\n,,L\n' | sfdisk -q "$loop" >/dev/null 2>&1 &&
                    partx -a "$loop" >/dev/null 2>&1
                if ! { mkfs.fat -F32 "${loop}p1" >/dev/null && mkfs.ext4 -q -F "${loop}p2"; }; then
                    echo "example-disk: could not put file systems on $loop" >&2
                    exit 1
                fi
            fi
        fi
    done
fi

if [ ${#loops[@]} -gt 0 ]; then
    echo "example-disk: the disk page sees only ${loops[*]} (over images in $work)"
    export SELVANE_TEST_DEVICES="${loops[*]}"
else
    echo "example-disk: not running as root (or no loop devices), so no disk image can be attached;" \
         "the disk page is allowed no other disk and will report that there is none"
    export SELVANE_TEST_DEVICES="$work/no-disk"
fi

"$@"
