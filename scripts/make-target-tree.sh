#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes (once) the minimal Debian tree that the end-to-end installation
# unpacks onto its new root, and prints the path of its tarball.
#   scripts/make-target-tree.sh [CACHE_DIR]
#
# The tree is a debootstrap "minbase" of the running release with what the
# installation's jobs call inside the target (useradd, chpasswd, locales,
# update-initramfs, cryptsetup for the key file). It is built from the Debian
# mirror that apt on this machine is configured with, cached outside the
# checkout, and rebuilt only when the tarball is missing or its package list
# changed.
set -euo pipefail

cache=${1:-${SELVANE_TARGET_TREE_CACHE:-/var/cache/selvane/target-tree}}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
include=passwd,login,locales,initramfs-tools,kmod,cpio,zstd,console-setup-linux,tzdata,cryptsetup-bin
# Named by its package list: checkouts that want different lists keep a tree each.
list_id=$(echo "$include" | sha256sum | cut -c1-12)
tarball="$cache/$suite-minbase-$list_id.tar"
stamp="$cache/$suite-minbase-$list_id.packages"

if [ -s "$tarball" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$include" ]; then
    echo "$tarball"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "make-target-tree: debootstrap needs root" >&2
    exit 1
fi
command -v debootstrap >/dev/null || { echo "make-target-tree: debootstrap is not installed" >&2; exit 1; }

# The mirror apt uses here: the first URI of a deb822 source, or of a
# one-line source, for the main archive.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1 || true)
if [ -z "$mirror" ]; then
    mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1 || true)
fi
[ -n "$mirror" ] || { echo "make-target-tree: no Debian mirror configured for apt" >&2; exit 1; }

mkdir -p "$cache"
work=$(mktemp -d "$cache/build.XXXXXX")

# What is mounted below the work directory (debootstrap mounts /proc, /sys
# and /dev in the new root, and leaves them when it is killed), deepest
# first. The mount point is field 5 of mountinfo, with blanks and the like
# as octal escapes.
mounts_below_work() {
    local mp
    while read -r _ _ _ _ mp _; do
        mp=$(printf '%b' "$mp")
        case "$mp" in
            "$work"/*) printf '%s\n' "$mp" ;;
        esac
    done </proc/self/mountinfo | sort -r -u
}

# Never remove through a mount: what is mounted there is the machine's own.
cleanup() {
    local status=$? mp
    set +e
    while IFS= read -r mp; do
        umount "$mp" 2>/dev/null || umount -l "$mp" 2>/dev/null || echo "make-target-tree: cannot unmount $mp" >&2
    done < <(mounts_below_work)
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "make-target-tree: debootstrap $suite from the configured mirror (once)" >&2
debootstrap --variant=minbase --include="$include" "$suite" "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -n 20 "$work/debootstrap.log" >&2
    exit 1
}
# Nothing of the build machine's identity goes into the tree.
rm -f "$work/root/etc/machine-id" "$work/root/var/lib/dbus/machine-id" "$work/root/etc/hostname"
rm -rf "$work/root/var/cache/apt/archives/"*.deb "$work/root/var/lib/apt/lists/"*

tar -C "$work/root" --numeric-owner -cf "$work/tree.tar" .
mv "$work/tree.tar" "$tarball"
echo "$include" > "$stamp"
echo "$tarball"
