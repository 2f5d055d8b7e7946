#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the dependencies, builds Selvane and starts it in debug mode on the
# example configuration of data/ (settings.conf, the default branding, the
# instance configurations in data/modules/ and the example's own Python job
# module in data/example-modules/).
#
#   scripts/run-example.sh [--disk] [BUILD_DIR]
#
# With --disk it installs for real, into a disk image: it makes a sparse
# 3 GiB image, attaches it as a loop device, allows the partitioning that
# device only (SELVANE_TEST_DEVICES), and runs the installer on the
# end-to-end configuration of data/e2e inside the test rig
# (scripts/test-rig.sh), with the Debian tree of scripts/make-target-tree.sh.
# Without a display the end-to-end test (tst_install) walks the pages. The
# loop device is detached and the image removed afterwards, however the
# installation ends (scripts/disk-install.sh), and the script exits with the
# installer's status. Needs root.
#
# The example runs in chroot mode against a new temporary target directory:
# its first job points "rootMountPoint" there (SELVANE_EXAMPLE_TARGET), and
# every later job writes only below it. Nothing else on the machine changes;
# the finish page's "Restart now" only prints a line.
#
# The installer starts with the disk page in front (data/settings-disk.conf).
# That page sees a single disk: an 8 GiB sparse image that
# scripts/example-disk.sh attaches as a loop device and allow-lists, inside
# scripts/test-rig.sh (a private system bus for kpmcore's helper and an
# os-prober stand-in), so no disk of the machine is offered, probed or
# changed; the disk page's jobs change only that image, which is removed at
# the end. Without root no image can be attached and the page says there is
# no disk.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY) nobody can click through
# the pages, so the installer runs under xvfb-run until its first page is
# shown, and then the walk-through test (tst_example) clicks through the
# whole example, installation included, on Qt's offscreen platform.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
disk=0
if [ "${1:-}" = "--disk" ]; then
    disk=1
    shift
fi
build=${1:-"$top/build"}

bash "$top/scripts/install-deps.sh"

# Debian's Boost.Python needs Debian's Python, whatever else is on PATH.
cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
cmake --build "$build" -j "$(nproc)"

if [ "$disk" -eq 1 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "run-example: --disk needs root" >&2; exit 1; }
    tree=$(bash "$top/scripts/make-target-tree.sh" | tail -n 1)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "run-example: no display; the end-to-end test installs into a disk image of its own and checks it"
        exec "$top/scripts/test-rig.sh" ctest --test-dir "$build" -R '^tst_install$' --output-on-failure
    fi
    # The disk run cleans up after itself in every ending and passes the installer's status on.
    exec bash "$top/scripts/disk-install.sh" "$build" "$tree"
fi

target=$(mktemp -d "${TMPDIR:-/tmp}/selvane-example-target-XXXXXX")
export SELVANE_EXAMPLE_TARGET="$target"
# The application data with the disk example's settings in place of settings.conf.
appdata=$(mktemp -d "${TMPDIR:-/tmp}/selvane-example-data-XXXXXX")
trap 'rm -rf "$appdata"' EXIT
cp -r "$build/share/selvane/." "$appdata/"
cp "$top/data/settings-disk.conf" "$appdata/settings.conf"
program=("$top/scripts/test-rig.sh" "$top/scripts/example-disk.sh"
         "$build/src/selvane/selvane" --debug --app-data "$appdata")
echo "run-example: target directory $target"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    status=0
    "${program[@]}" || status=$?
else
    echo "run-example: no display; starting the installer under xvfb-run until its first page is shown"
    status=0
    SELVANE_STARTUP_PROBE=1 xvfb-run -a -s "-screen 0 1024x768x24" "${program[@]}" || status=$?
    if [ "$status" -eq 0 ]; then
        echo "run-example: the installer started and showed its first page; now clicking through the example"
        echo "run-example: (the walk-through runs data/settings.conf, the example without the disk page)"
        SELVANE_EXAMPLE_WALK_TARGET="$target" \
            ctest --test-dir "$build" -R '^tst_example$' --output-on-failure || status=$?
    fi
fi

echo "run-example: the installer ended with status $status; the target directory holds:"
find "$target" -mindepth 1 | sed "s|^$target|    |" || true
exit "$status"
