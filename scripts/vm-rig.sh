#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command inside a small virtual machine with a kernel of its own:
#   scripts/vm-rig.sh <command...>
#   scripts/vm-rig.sh --check     (exit 0 when a guest can be started here)
#
# Some tests need what the build machines' kernel lacks: device-mapper (LUKS
# containers, logical volumes) and the kernel's own MS-DOS and GPT partition
# parsers. Debian's kernel has both. Its package is downloaded with
# `apt-get download` and unpacked with `dpkg-deb -x` into a cache outside
# the checkout (never installed: the machine's /boot stays as it is), its
# modules are indexed with `depmod -b`, and a busybox initramfs is made next
# to it; both are made once and kept until the kernel package or the
# initramfs changes.
#
# The guest boots under qemu with software emulation (KVM guests hung on
# these machines; SELVANE_VM_ACCEL=kvm asks for it where it works). It sees
# the machine's programs read-only over 9p: its root is a fresh tmpfs with
# read-only binds of /opt, /home and /srv, writable overlays (changes stay
# in the guest) on /usr, /etc, /var and /root, and read-only shares of the
# checkout and of the folders in SELVANE_VM_SHARE; /proc, /sys, /dev, /run
# and /tmp are its own. The command's working directory is shared writable at
# the same path. The kernel's module tree is
# the guest's /lib/modules/<version>, so modules load on demand. The guest
# has no disk at all: a test makes image files and loop devices over them.
#
# Inside, the command runs in the guest's own test rig (scripts/test-rig.sh:
# a private system bus, polkit, kpmcore's helper) with the caller's
# environment; its output comes back on a serial line and its exit status
# through the shared rig folder, and both are this script's. The kernel's
# messages go to a log that is shown when the guest fails.
#
# Environment: SELVANE_VM_CACHE (cache folder), SELVANE_VM_CPUS (default:
# the machine's processors, at most 8), SELVANE_VM_MEMORY (MiB, default
# 4096), SELVANE_VM_TIMEOUT (seconds, default 1500), SELVANE_VM_BOOT_TIMEOUT
# (seconds until the command must have started inside, default 180; the
# guest is started once more after that), SELVANE_VM_ACCEL (tcg or kvm).
#
# Exit status 77: no guest can start here (the reason is on standard error);
# 125: the guest itself failed or ran out of time (no command status; its
# kernel's log is shown); otherwise the command's own. The command's
# standard output and error come back together, on standard output.
set -uo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
self="$top/scripts/vm-rig.sh"

# ---------------------------------------------------------------- the guest
# The second stage, run by the initramfs as the guest's first process once
# its root is mounted: a fresh system around the command, then power off.
if [ "${1:-}" = "--guest" ]; then
    rig=/run/vm-rig
    : > "$rig/started"
    export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    mkdir -p /dev/pts /dev/shm
    mount -t devpts -o gid=5,mode=620,ptmxmode=666 devpts /dev/pts
    mount -t tmpfs -o mode=1777 shm /dev/shm
    ln -sf /proc/self/fd /dev/fd
    ln -sf /proc/self/fd/0 /dev/stdin
    ln -sf /proc/self/fd/1 /dev/stdout
    ln -sf /proc/self/fd/2 /dev/stderr
    hostname selvane-vm
    ip link set lo up 2>/dev/null || true
    # Devices whose nodes only exist once their module is in (no udev here to make them).
    modprobe -a loop dm-mod dm-crypt dm-snapshot dm-mirror 2>/dev/null || true
    # No udev in the guest: LVM makes its device nodes itself (the guest's /etc is its own copy).
    if [ -f /etc/lvm/lvm.conf ]; then
        sed -i -e 's/^activation {$/activation {\n\tudev_sync = 0\n\tudev_rules = 0/' \
            -e 's/^devices {$/devices {\n\tobtain_device_list_from_udev = 0/' /etc/lvm/lvm.conf
    fi
    # The console of the command: no newline translation, so output reads as it was written.
    stty -F /dev/ttyS0 raw -echo 2>/dev/null || true
    status=125
    {
        # shellcheck disable=SC1091
        . "$rig/env"
        cd "$(cat "$rig/cwd")" || exit 125
        mapfile -d '' -t command < "$rig/command"
        exec "$top/scripts/test-rig.sh" "${command[@]}"
    } </dev/null >/dev/ttyS0 2>&1 &
    wait $!
    status=$?
    echo "$status" > "$rig/status.new" && mv "$rig/status.new" "$rig/status"
    sync
    echo o > /proc/sysrq-trigger
    sleep 30
    exit "$status"
fi

# ----------------------------------------------------------------- the host
if [ $# -eq 0 ]; then
    echo "usage: $0 <command...> | --check" >&2
    exit 2
fi

cache=${SELVANE_VM_CACHE:-/var/cache/selvane/vm}
qemu=qemu-system-x86_64

say() { echo "vm-rig: $*" >&2; }

# Why no guest can start here; empty when one can.
cannot_start() {
    command -v "$qemu" >/dev/null || { echo "$qemu is not installed (qemu-system-x86)"; return; }
    [ "$(id -u)" -eq 0 ] || { echo "the guest's kernel and initramfs are made as root"; return; }
    [ -x /usr/bin/busybox ] || { echo "busybox-static is not installed"; return; }
    command -v depmod >/dev/null || { echo "kmod is not installed"; return; }
}

# The first stage: a busybox init that mounts the machine's programs and
# hands over to this script's --guest part. Part of the cache's stamp.
read -r -d '' stage1 <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
fail() { echo "vm-rig guest: $*"; echo o > /proc/sysrq-trigger; sleep 30; }
for m in $(cat /modules.list); do insmod "/modules/$m" || fail "cannot load $m"; done
p9="trans=virtio,version=9p2000.L,msize=512000"
mkdir -p /rig /host /newroot
mount -t 9p -o "$p9,cache=none" vmrig /rig || fail "no rig share"
. /rig/guest.conf
mount -t 9p -o "$p9,ro,cache=loose" host /host || fail "no host share"
mount -t tmpfs -o mode=755 root /newroot
mkdir -p /newroot/.rw
mount -t tmpfs -o mode=700 rw /newroot/.rw
cd /host
for e in *; do
    [ -L "$e" ] && cp -a "$e" /newroot/
done
for d in $ro_dirs; do
    [ -d "/host$d" ] || continue
    mkdir -p "/newroot$d"
    mount --bind "/host$d" "/newroot$d" && mount -o remount,bind,ro "/newroot$d"
done
for d in $rw_dirs; do
    [ -d "/host$d" ] || continue
    n=$(echo "$d" | tr / _)
    mkdir -p "/newroot$d" "/newroot/.rw/$n/up" "/newroot/.rw/$n/work"
    mount -t overlay -o "lowerdir=/host$d,upperdir=/newroot/.rw/$n/up,workdir=/newroot/.rw/$n/work" overlay "/newroot$d" ||
        fail "cannot overlay $d"
done
# /usr is an overlay: the module tree's mount point is made in its upper layer.
mkdir -p "/newroot/usr/lib/modules/$kver"
mount --bind "/host$modules" "/newroot/usr/lib/modules/$kver"
for d in proc sys dev run tmp; do mkdir -p "/newroot/$d"; done
mount -t proc proc /newroot/proc
mount -t sysfs sysfs /newroot/sys
mount -t devtmpfs devtmpfs /newroot/dev
mount -t tmpfs -o mode=755 run /newroot/run
mount -t tmpfs -o mode=1777 tmp /newroot/tmp
# The checkout and the build tree, read-only, wherever they are (below /tmp too).
n=0
for d in $shares; do
    mkdir -p "/newroot$d"
    mount -t 9p -o "$p9,ro,cache=loose" "share$n" "/newroot$d" || fail "no share of $d"
    n=$((n + 1))
done
mkdir -p "/newroot$cwd" /newroot/run/vm-rig
mount -t 9p -o "$p9,cache=mmap" work "/newroot$cwd" || fail "no share of $cwd"
mount --move /rig /newroot/run/vm-rig
exec switch_root /newroot /bin/bash "$self" --guest
EOF

# Modules the first stage needs to reach the shares; the rest load on demand.
stage1_modules="virtio_pci 9pnet_virtio 9p overlay"

# Makes (once) the kernel tree and the initramfs; prints "KVER" when ready.
prepare() {
    mkdir -p "$cache" || return 1
    exec 9>"$cache/lock"
    flock 9
    local stamp="$cache/stamp" want
    want="2 $(printf '%s\n%s\n' "$stage1" "$stage1_modules" | sha256sum | cut -d' ' -f1) $(busybox 2>&1 | head -n 1)"
    if [ -s "$cache/kernel" ] && [ -s "$cache/initramfs.cpio.gz" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
        cat "$cache/kernel"
        return 0
    fi
    local pkg kver work
    pkg=$(apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -n 1)
    [ -n "$pkg" ] || { say "apt knows no linux-image-amd64 (apt-get update?)"; return 1; }
    kver=${pkg#linux-image-}
    work=$(mktemp -d "$cache/build.XXXXXX") || return 1
    say "making the guest's kernel $kver and initramfs (once)"
    (
        set -e
        cd "$work"
        # Downloaded by apt itself, checked against the archive's signatures.
        apt-get download -q "$pkg" >download.log 2>&1 || { cat download.log >&2; exit 1; }
        dpkg-deb -x ./*.deb tree
        rm -f ./*.deb
        depmod -b tree "$kver"
        mkdir -p initramfs/bin initramfs/modules initramfs/proc initramfs/sys initramfs/dev
        cp /usr/bin/busybox initramfs/bin/busybox
        printf '%s\n' "$stage1" > initramfs/init
        chmod 755 initramfs/init
        : > initramfs/modules.list
        local ko
        for ko in $(modprobe -a -d tree -S "$kver" --show-depends $stage1_modules | sed -n 's/^insmod \([^ ]*\).*/\1/p'); do
            grep -qx "$(basename "$ko")" initramfs/modules.list && continue
            cp "$ko" initramfs/modules/
            basename "$ko" >> initramfs/modules.list
        done
        (cd initramfs && find . | cpio -o -H newc --quiet) | gzip -1 > initramfs.cpio.gz
    ) || { rm -rf "$work"; say "cannot make the guest's kernel"; return 1; }
    rm -rf "$cache/$kver"
    mv "$work/tree" "$cache/$kver"
    mv "$work/initramfs.cpio.gz" "$cache/initramfs.cpio.gz"
    rm -rf "$work"
    echo "$kver" > "$cache/kernel"
    echo "$want" > "$stamp"
    echo "$kver"
}

why=$(cannot_start)
if [ -n "$why" ]; then
    say "no guest can start here: $why"
    exit 77
fi
kver=$(prepare) || { say "no guest can start here: no kernel for it"; exit 77; }
if [ "$1" = "--check" ]; then
    exit 0
fi

rig=$(mktemp -d "${TMPDIR:-/tmp}/vm-rig.XXXXXX") || exit 125
qemu_pid=""
cleanup() {
    [ -n "$qemu_pid" ] && kill "$qemu_pid" 2>/dev/null
    rm -rf "$rig"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cwd=$(pwd -P)
case "$cwd" in
    / | /proc* | /sys* | /dev* | /run* | /tmp | /boot*) say "cannot share $cwd with the guest"; exit 125 ;;
esac
# The read-only binds: the machine's programs. The checkout and the folders
# of SELVANE_VM_SHARE (colon-separated; CTest names the build tree) are shares
# of their own, so that they can lie anywhere.
ro_dirs="/opt /home /srv"
shares=$top
IFS=: read -r -a extra <<< "${SELVANE_VM_SHARE:-}"
for d in "${extra[@]}"; do
    [ -d "$d" ] || continue
    d=$(cd "$d" && pwd -P)
    case "$d" in *[[:space:]]*) say "cannot share $d (white space)"; exit 125 ;; esac
    shares="$shares $d"
done
case "$top$cwd" in *[[:space:]]*) say "cannot share a path with white space"; exit 125 ;; esac
{
    printf 'kver=%q\n' "$kver"
    printf 'modules=%q\n' "$cache/$kver/lib/modules/$kver"
    printf 'cwd=%q\n' "$cwd"
    printf 'self=%q\n' "$self"
    printf 'ro_dirs=%q\n' "$ro_dirs"
    printf 'shares=%q\n' "$shares"
    printf 'rw_dirs=%q\n' "/usr /etc /var /root"
} > "$rig/guest.conf"
printf '%s\n' "$cwd" > "$rig/cwd"
printf '%s\0' "$@" > "$rig/command"
# The caller's environment, less what belongs to this machine's session.
for name in $(compgen -e); do
    case "$name" in
        DBUS_* | TMPDIR | SELVANE_TEST_RIG | PWD | OLDPWD | SHLVL | HOSTNAME | XDG_RUNTIME_DIR | DISPLAY | \
            WAYLAND_DISPLAY | XAUTHORITY | SSH_* | _ | BASH_FUNC_*) continue ;;
    esac
    printf 'export %s=%q\n' "$name" "${!name}"
done > "$rig/env"
printf 'export top=%q\n' "$top" >> "$rig/env"

cpus=${SELVANE_VM_CPUS:-$(nproc)}
[ "$cpus" -gt 8 ] && cpus=8
memory=${SELVANE_VM_MEMORY:-4096}
limit=${SELVANE_VM_TIMEOUT:-1500}
case "${SELVANE_VM_ACCEL:-tcg}" in
    kvm) accel=(-accel kvm -cpu host) ;;
    *) accel=(-accel tcg,thread=multi -cpu max) ;;
esac

fs="security_model=none,multidevs=remap"
boot_limit=${SELVANE_VM_BOOT_TIMEOUT:-180}
share_args=()
n=0
for d in $shares; do
    share_args+=(-fsdev "local,id=share$n,path=$d,readonly=on,$fs" -device "virtio-9p-pci,fsdev=share$n,mount_tag=share$n")
    n=$((n + 1))
done
# Starts the guest in the background; qemu_pid is its process.
start_guest() {
    rm -f "$rig/started" "$rig/status" "$rig/kernel.log"
    # The output of the command is the first serial line, the kernel's log the second.
    timeout -k 10 "$limit" "$qemu" -nodefaults -no-user-config -no-reboot -display none -nic none \
        "${accel[@]}" -smp "$cpus" -m "$memory" \
        -kernel "$cache/$kver/boot/vmlinuz-$kver" -initrd "$cache/initramfs.cpio.gz" \
        -append "console=ttyS1 loglevel=4 panic=-1 rdinit=/init cryptomgr.notests" \
        -chardev stdio,id=out,signal=off -serial chardev:out \
        -serial "file:$rig/kernel.log" \
        -fsdev "local,id=host,path=/,readonly=on,$fs" -device virtio-9p-pci,fsdev=host,mount_tag=host \
        "${share_args[@]}" \
        -fsdev "local,id=work,path=$cwd,$fs" -device virtio-9p-pci,fsdev=work,mount_tag=work \
        -fsdev "local,id=vmrig,path=$rig,$fs" -device virtio-9p-pci,fsdev=vmrig,mount_tag=vmrig \
        </dev/null &
    qemu_pid=$!
}

# Emulated processors seldom get stuck while the guest boots: a guest that has
# not reached the command in time is started once more. Nothing of the
# command has run then.
for attempt in 1 2; do
    start_guest
    waited=0
    while kill -0 "$qemu_pid" 2>/dev/null && [ ! -e "$rig/started" ] && [ "$waited" -lt "$boot_limit" ]; do
        sleep 1
        waited=$((waited + 1))
    done
    if [ -e "$rig/started" ] || ! kill -0 "$qemu_pid" 2>/dev/null || [ "$attempt" -eq 2 ]; then
        break
    fi
    say "the guest did not reach the command in ${boot_limit} s: starting it again"
    tail -n 20 "$rig/kernel.log" >&2 2>/dev/null
    kill "$qemu_pid" 2>/dev/null
    wait "$qemu_pid" 2>/dev/null
done
wait "$qemu_pid"
qemu_status=$?
qemu_pid=""

if [ -s "$rig/status" ]; then
    exit "$(cat "$rig/status")"
fi
if [ "$qemu_status" -eq 124 ]; then
    say "the guest ran out of time (${limit} s): stopped"
else
    say "the guest ended without a status (qemu: $qemu_status)"
fi
# The first complaint of the kernel and the end of its log.
grep -m 1 -A 30 -E "BUG|Oops|WARNING|panic" "$rig/kernel.log" >&2 2>/dev/null
echo "..." >&2
tail -n 30 "$rig/kernel.log" >&2 2>/dev/null
exit 125
