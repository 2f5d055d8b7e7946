#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs for real into a disk image of its own: the part of
# scripts/run-example.sh --disk that runs once Selvane is built.
#
#   scripts/disk-install.sh BUILD_DIR TREE_TARBALL
#
# Makes a sparse 3 GiB image, attaches it as a loop device, allows the
# partitioning that device only (SELVANE_TEST_DEVICES) and runs the installer
# on the end-to-end configuration of data/e2e inside the test rig
# (scripts/test-rig.sh), with the Debian tree TREE_TARBALL. Needs root.
#
# However the installation ends (done, failed, cancelled, killed, or the
# script interrupted), what is still mounted from the image is unmounted,
# the loop device detached and the image removed; the script exits with the
# installer's status. SELVANE_DISK_INSTALLER, when set, names a program run
# in place of the installer, with the same arguments and environment (the
# script's own test uses a stand-in).
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR TREE_TARBALL" >&2
    exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
tree=$2
installer=${SELVANE_DISK_INSTALLER:-"$build/src/selvane/selvane"}

[ "$(id -u)" -eq 0 ] || { echo "disk-install: needs root" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/selvane-disk-run-XXXXXX") || exit 1
loop=""

# The mount points of every file system mounted from the loop device or one
# of its partitions, deepest first (findmnt writes a blank as \x20).
mounts_of_loop() {
    findmnt -rn -o SOURCE,TARGET 2>/dev/null |
        while read -r source target; do
            case "$source" in
                "$loop" | "$loop"p[0-9]*) printf '%b\n' "$target" ;;
            esac
        done | sort -r -u
}

# Runs to its end whatever failed before it, and keeps the exit status.
cleanup() {
    local status=$? mp
    if [ -n "$loop" ]; then
        while IFS= read -r mp; do
            umount "$mp" 2>/dev/null || umount -l "$mp" 2>/dev/null || echo "disk-install: cannot unmount $mp" >&2
        done < <(mounts_of_loop)
        partx -d "$loop" >/dev/null 2>&1 || true
        losetup -d "$loop" || echo "disk-install: cannot detach $loop" >&2
    fi
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

truncate -s 3G "$work/disk.img" || exit 1
loop=$(losetup --find --show --partscan "$work/disk.img") || { loop=""; exit 1; }
echo "disk-install: installing into $loop (over $work/disk.img)"

# The application data: the build tree's branding, QML and example modules
# with the end-to-end settings and instance configurations.
appdata="$work/appdata"
mkdir -p "$appdata/modules" || exit 1
for d in branding qml example-modules; do ln -s "$build/share/selvane/$d" "$appdata/$d" || exit 1; done
while read -r f; do
    mkdir -p "$appdata/$(dirname "$f")" &&
        sed "s|@E2E_DATA@|$appdata|g" "$build/share/selvane/e2e/$f" >"$appdata/$f" || exit 1
done < <(cd "$build/share/selvane/e2e" && find . -type f)

status=0
SELVANE_TEST_DEVICES="$loop" SELVANE_TARGET_TREE="$tree" \
    "$top/scripts/test-rig.sh" "$installer" --app-data "$appdata" || status=$?
echo "disk-install: the installer ended with status $status; the disk holds:"
sfdisk -d "$loop" || true
blkid "$loop"p* || true
exit "$status"
