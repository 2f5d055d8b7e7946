#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# scripts/disk-install.sh with a stand-in installer, in every ending: a good,
# a failed and a killed (cancelled) installation, with and without file
# systems of the disk still mounted. Each run must leave no mount, no loop
# device and no image behind, and exit with the installer's status.
#   tst_diskinstall.sh BUILD_DIR
set -uo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: loop devices need root"
    exit 77
fi
for tool in losetup mkfs.ext4 findmnt mountpoint dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -d "$build/share/selvane/e2e" ] || { echo "FAIL: $build/share/selvane/e2e is missing (build selvane_appdata)"; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tst_diskinstall.XXXXXX")
# The net for a clean-up that failed: only loop devices the runs recorded,
# and only while they are still backed by the run's own image.
cleanup_test() {
    local run loop image mp
    for run in "$scratch"/run*; do
        [ -s "$run/loop" ] || continue
        loop=$(cat "$run/loop")
        image=$(cat "$run/image")
        case "$(losetup -n -O BACK-FILE "$loop" 2>/dev/null)" in
            "$image" | "$image (deleted)")
                while IFS= read -r mp; do umount -l "$mp"; done < <(findmnt -rn -S "$loop" -o TARGET | sort -r)
                losetup -d "$loop"
                ;;
        esac
    done
    while IFS= read -r mp; do umount -l "$mp"; done < <(findmnt -rn -o TARGET | grep "^$scratch/" | sort -r)
    rm -rf --one-file-system "$scratch"
}
trap cleanup_test EXIT

cat >"$scratch/installer" <<'STANDIN'
#!/usr/bin/env bash
# Stand-in installer: records what it was given, mounts the disk when asked, ends as asked.
run=$STANDIN_RUN
echo "$SELVANE_TEST_DEVICES" >"$run/loop"
losetup -n -O BACK-FILE "$SELVANE_TEST_DEVICES" >"$run/image"
[ "$1" = --app-data ] && dirname "$2" >"$run/work"
if [ "$STANDIN_MOUNT" = yes ]; then
    mkfs.ext4 -q -F "$SELVANE_TEST_DEVICES" || exit 99
    mkdir -p "$run/mnt" && mount "$SELVANE_TEST_DEVICES" "$run/mnt" || exit 99
    mkdir -p "$run/mnt/inner" && mount "$SELVANE_TEST_DEVICES" "$run/mnt/inner" || exit 99
fi
case "$STANDIN_END" in
    killed) kill -TERM $$; sleep 10; exit 98 ;;
    *) exit "$STANDIN_END" ;;
esac
STANDIN
chmod +x "$scratch/installer"

failures=0
n=0
# ending (exit code or "killed"), whether the disk stays mounted, the status expected
while read -r end mounted expected; do
    n=$((n + 1))
    run="$scratch/run$n"
    mkdir -p "$run"
    name="installer $end, mounted: $mounted"
    TMPDIR="$scratch" SELVANE_DISK_INSTALLER="$scratch/installer" STANDIN_RUN="$run" STANDIN_MOUNT="$mounted" \
        STANDIN_END="$end" bash "$top/scripts/disk-install.sh" "$build" "$scratch/no-tree.tar" >"$run/log" 2>&1
    status=$?
    problems=()
    [ "$status" -eq "$expected" ] || problems+=("exit status $status, not $expected")
    if [ -s "$run/loop" ]; then
        loop=$(cat "$run/loop")
        image=$(cat "$run/image")
        case "$(losetup -n -O BACK-FILE "$loop" 2>/dev/null)" in
            "$image" | "$image (deleted)") problems+=("$loop is still attached to $image") ;;
        esac
        [ -e "$image" ] && problems+=("the image $image is left")
        [ -e "$(cat "$run/work")" ] && problems+=("the work directory $(cat "$run/work") is left")
        for mp in "$run/mnt/inner" "$run/mnt"; do
            mountpoint -q "$mp" 2>/dev/null && problems+=("$mp is still mounted")
        done
    else
        problems+=("the stand-in installer never ran")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "PASS: $name"
    else
        failures=$((failures + 1))
        echo "FAIL: $name: ${problems[*]}"
        tail -n 30 "$run/log" | sed 's/^/    /'
    fi
done <<'CASES'
0 no 0
0 yes 0
2 yes 2
3 no 3
killed yes 143
killed no 143
CASES

[ "$failures" -eq 0 ]
