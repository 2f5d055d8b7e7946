#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the dependencies, builds Selvane and starts it in debug mode on the
# example configuration of data/ (settings.conf, the default branding, the
# instance configurations in data/modules/ and the example's own Python job
# module in data/example-modules/).
#
#   scripts/run-example.sh [BUILD_DIR]
#
# The example runs in chroot mode against a new temporary target directory:
# its first job points "rootMountPoint" there (SELVANE_EXAMPLE_TARGET), and
# every later job writes only below it. Nothing else on the machine changes;
# the finish page's "Restart now" only prints a line.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY) nobody can click through
# the pages, so the installer runs under xvfb-run until its first page is
# shown, and then the walk-through test (tst_example) clicks through the
# whole example, installation included, on Qt's offscreen platform.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}

bash "$top/scripts/install-deps.sh"

# Debian's Boost.Python needs Debian's Python, whatever else is on PATH.
cmake -S "$top" -B "$build" -G Ninja -DPython3_ROOT_DIR=/usr
cmake --build "$build" -j "$(nproc)"

target=$(mktemp -d "${TMPDIR:-/tmp}/selvane-example-target-XXXXXX")
export SELVANE_EXAMPLE_TARGET="$target"
program=("$build/src/selvane/selvane" --debug --app-data "$build/share/selvane")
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
        SELVANE_EXAMPLE_WALK_TARGET="$target" \
            ctest --test-dir "$build" -R '^tst_example$' --output-on-failure || status=$?
    fi
fi

echo "run-example: the installer ended with status $status; the target directory holds:"
find "$target" -mindepth 1 | sed "s|^$target|    |" || true
exit "$status"
