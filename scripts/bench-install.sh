#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the end-to-end installation (tst_install, the plain variant) several
# times inside the test rig and prints the figures of each run and their
# mean: the time of each phase, the job queue's overhead against the time
# of the jobs it ran (goal: under 5 %), the peak memory and the longest
# main-thread stall during the installation (goal: under 100 ms).
#   scripts/bench-install.sh [BUILD_DIR] [RUNS]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${2:-5}
program="$build/src/selvane/tests/tst_install"
[ -x "$program" ] || { echo "bench-install: build tst_install first ($program)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq 1 "$runs"); do
    SELVANE_E2E_VARIANT=plain QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        "$top/scripts/test-rig.sh" "$program" testWalkAndInstall testFigures >"$out/run$i.log" 2>&1 || {
        tail -n 30 "$out/run$i.log" >&2
        echo "bench-install: run $i failed" >&2
        exit 1
    }
    grep -q "FIGURE scan_ms" "$out/run$i.log" || { echo "bench-install: run $i printed no figures (skipped?)" >&2; grep SKIP "$out/run$i.log" >&2; exit 1; }
    sed -n 's/.*FIGURE \([a-z_]*\) \([0-9.-]*\)$/\1 \2/p' "$out/run$i.log" >"$out/figures$i"
    echo "run $i: $(tr '\n' ' ' <"$out/figures$i")"
done

cat "$out"/figures* | awk '
    { sum[$1] += $2; n[$1]++; if (!($1 in max) || $2 > max[$1]) max[$1] = $2; order[$1] = NR }
    END {
        printf "%-26s %10s %10s\n", "figure", "mean", "max"
        for (k in sum) printf "%-26s %10.2f %10.2f\n", k, sum[k] / n[k], max[k]
        printf "queue overhead goal < 5 %%: %s\n", (sum["queue_overhead_percent"] / n["queue_overhead_percent"] < 5) ? "met" : "NOT met"
        printf "main-thread stall goal < 100 ms: %s\n", (max["longest_stall_ms"] < 100) ? "met" : "NOT met"
    }'
