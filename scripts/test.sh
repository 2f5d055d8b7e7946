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

bash "$top/scripts/install-deps.sh"
# An unformatted file fails the run before anything is built.
bash "$top/scripts/check-format.sh"
# So does a German text that is missing or untranslated.
bash "$top/scripts/check-translations.sh"

# Debian's Boost.Python needs Debian's Python, whatever else is on PATH.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPython3_ROOT_DIR=/usr
cmake --build "$build" -j "$(nproc)"

cd "$build"
# Tests that touch disks or the private system bus take a resource lock, so
# running the rest in parallel is safe.
if [ -x "$top/scripts/test-rig.sh" ]; then
    "$top/scripts/test-rig.sh" ctest --output-on-failure -j "$(nproc)" "$@"
else
    ctest --output-on-failure -j "$(nproc)" "$@"
fi
