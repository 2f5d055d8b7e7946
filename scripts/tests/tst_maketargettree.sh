#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# scripts/make-target-tree.sh after a debootstrap that was killed with file
# systems still mounted in the new root (here a stand-in debootstrap that
# mounts proc, two tmpfs and a bind mount of an outside directory): the
# script must unmount them all and remove its work directory without
# removing anything through a mount.
set -uo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: mounting needs root"
    exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tst_maketargettree.XXXXXX")
cleanup_test() {
    local mp
    while IFS= read -r mp; do umount -l "$mp"; done < <(findmnt -rn -o TARGET | grep "^$scratch/" | sort -r)
    rm -rf --one-file-system "$scratch"
}
trap cleanup_test EXIT

mkdir -p "$scratch/bin" "$scratch/outside" "$scratch/cache"
echo "kept" >"$scratch/outside/sentinel"
cat >"$scratch/bin/debootstrap" <<'STANDIN'
#!/usr/bin/env bash
# Stand-in debootstrap: mounts what the real one mounts in the new root, then dies.
root=${@: -2:1}
touch "$STANDIN_RAN"
mkdir -p "$root/proc" "$root/dev" "$root/srv" || exit 99
mount -t proc proc "$root/proc" || exit 99
mount -t tmpfs tmpfs "$root/dev" && mkdir "$root/dev/pts" && mount -t tmpfs tmpfs "$root/dev/pts" || exit 99
mount --bind "$STANDIN_OUTSIDE" "$root/srv" || exit 99
kill -KILL $$
STANDIN
chmod +x "$scratch/bin/debootstrap"

PATH="$scratch/bin:$PATH" STANDIN_RAN="$scratch/ran" STANDIN_OUTSIDE="$scratch/outside" \
    bash "$top/scripts/make-target-tree.sh" "$scratch/cache" >"$scratch/log" 2>&1
status=$?
if [ ! -e "$scratch/ran" ]; then
    cat "$scratch/log"
    echo "SKIP: make-target-tree.sh stopped before debootstrap (no Debian mirror configured for apt?)"
    exit 77
fi

problems=()
[ "$status" -ne 0 ] || problems+=("exit status 0 after debootstrap failed")
left=$(findmnt -rn -o TARGET | grep "^$scratch/cache/" || true)
[ -z "$left" ] && [ -z "$(grep -F " $scratch/cache/" /proc/self/mountinfo)" ] || problems+=("still mounted: $left")
[ "$(cat "$scratch/outside/sentinel" 2>/dev/null)" = kept ] || problems+=("the file in the bind-mounted directory was removed")
[ -z "$(ls -A "$scratch/cache")" ] || problems+=("left in the cache: $(ls -A "$scratch/cache")")

if [ ${#problems[@]} -ne 0 ]; then
    tail -n 20 "$scratch/log" | sed 's/^/    /'
    printf 'FAIL: %s\n' "${problems[@]}"
    exit 1
fi
echo "PASS: everything unmounted, nothing removed through a mount, the work directory gone"
