#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs one Qt Test program for CTest:
#   selvane-run-qtest.sh <program> [arguments...]
#
# A Qt Test program that skips every case still exits 0, which CTest would
# report as a pass. Its output streams through unchanged and its exit status
# is passed on, except that a run in which no case passed or failed (the
# initTestCase and cleanupTestCase functions do not count) but at least one
# skipped exits 77: the tests set SKIP_RETURN_CODE to that.
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 <program> [arguments...]" >&2
    exit 2
fi

out=$(mktemp "${TMPDIR:-/tmp}/selvane-qtest.XXXXXX") || exit 1
trap 'rm -f "$out"' EXIT

"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}

if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$out"; then
    # Any case that ran to a verdict, data rows included.
    ran=$(grep -E '^(PASS   |FAIL!  |XFAIL  |XPASS  |BPASS  |BFAIL  ): ' "$out" |
          grep -cvE '^[A-Z!]+ +: [^ ]*::(initTestCase|cleanupTestCase)\(\)' || true)
    if [ "$ran" -eq 0 ]; then
        echo "selvane-run-qtest: every case skipped"
        exit 77
    fi
fi
exit "$status"
