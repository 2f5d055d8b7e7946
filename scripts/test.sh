#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the dependencies, checks the formatting, builds Selvane and runs
# every test.
#   scripts/test.sh [BUILD_DIR] [extra ctest arguments...]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true
mkdir -p "$build"
build=$(cd "$build" && pwd)

bash "$top/scripts/install-deps.sh"
# An unformatted file fails the run before anything is built.
bash "$top/scripts/check-format.sh"
# So does a German text that is missing or untranslated.
bash "$top/scripts/check-translations.sh"

# Debian's Boost.Python needs Debian's Python, whatever else is on PATH.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_ROOT_DIR=/usr
cmake --build "$build" -j "$(nproc)"

# The end-to-end installation unpacks a cached Debian tree; make it now
# (once per machine, from the configured mirror) so that the test does not
# spend its time-out on debootstrap. When it cannot be made the test says
# why: it skips, or under CI=true it fails.
if [ "$(id -u)" -eq 0 ]; then
    bash "$top/scripts/make-target-tree.sh" >/dev/null ||
        echo "test.sh: the Debian tree for the end-to-end installation could not be made" >&2
fi

# Every skipped case, with its reason, from the log of the run just made:
# "<test>: SKIP   : tst_Class::case(row) reason".
list_skips() {
    local log="$build/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    local skips
    skips=$(awk '
        /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
        /^SKIP   : / { print test ": " $0 }
    ' "$log")
    echo
    if [ -n "$skips" ]; then
        echo "Skipped cases ($(printf '%s\n' "$skips" | wc -l)):"
        printf '%s\n' "$skips"
    else
        echo "Skipped cases: none"
    fi
}

cd "$build"
rm -f "$build/Testing/Temporary/LastTest.log"
# Tests that touch disks or the private system bus take a resource lock, so
# running the rest in parallel is safe.
status=0
if [ -x "$top/scripts/test-rig.sh" ]; then
    "$top/scripts/test-rig.sh" ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
else
    ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
fi
list_skips
exit "$status"
