#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command inside the disk test rig:
#   scripts/test-rig.sh <command...>
#
# The rig is a private system D-Bus (its own socket in a temporary directory,
# never the machine's bus) on which kpmcore's root helper and polkitd are
# activated on demand, plus a fake os-prober first on PATH so no test ever
# probes the machine's disks. The command sees DBUS_SYSTEM_BUS_ADDRESS and a
# TMPDIR inside the rig. On exit the rig detaches any loop device still backed
# by an image below that TMPDIR (a crashed test cannot leave one behind) and
# stops exactly the processes it started, by process id. The command's exit
# status is passed through.
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 <command...>" >&2
    exit 2
fi

rig=$(mktemp -d "${TMPDIR:-/tmp}/test-rig.XXXXXX") || exit 1
bus_pid=""

# Processes the bus activated are its children; list them by parent pid.
children_of() {
    local parent=$1 stat
    for stat in /proc/[0-9]*/stat; do
        # Field 4 of stat is the parent pid; the command name (field 2) may hold blanks.
        local rest
        rest=$(sed -e 's/^.*) //' "$stat" 2>/dev/null) || continue
        set -- $rest
        if [ "${2:-}" = "$parent" ]; then
            basename "$(dirname "$stat")"
        fi
    done
}

cleanup() {
    local status=$?
    # Loop devices over images of this rig (tests detach their own; this is
    # the net for a test that crashed before it could).
    if command -v losetup >/dev/null 2>&1; then
        local img dev
        while IFS= read -r img; do
            for dev in $(losetup -j "$img" -n -O NAME 2>/dev/null); do
                partx -d "$dev" >/dev/null 2>&1 || true
                losetup -d "$dev" >/dev/null 2>&1 || true
            done
        done < <(find "$rig" -type f -name '*.img' 2>/dev/null)
    fi
    if [ -n "$bus_pid" ]; then
        local pid
        for pid in $(children_of "$bus_pid"); do
            kill "$pid" 2>/dev/null || true
        done
        kill "$bus_pid" 2>/dev/null || true
    fi
    rm -rf "$rig"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A system bus of our own: the machine's configuration without the user
# switch, the launch helper, the pid file and syslog, listening in the rig.
socket="$rig/system_bus_socket"
sed -e '/<user>/d' \
    -e '/<servicehelper>/d' \
    -e '/<pidfile>/d' \
    -e '/<syslog\/>/d' \
    -e "s|<listen>.*</listen>|<listen>unix:path=$socket</listen>|" \
    -e 's|<includedir>system.d</includedir>|<includedir>/usr/share/dbus-1/system.d</includedir>|' \
    /usr/share/dbus-1/system.conf > "$rig/system.conf"

bus_pid=$(dbus-daemon --config-file="$rig/system.conf" --fork --print-pid) || {
    echo "test-rig: cannot start a private system bus" >&2
    exit 1
}
bus_pid=${bus_pid//[!0-9]/}

# Never run the real os-prober: it mounts every partition of the machine.
mkdir -p "$rig/bin" "$rig/tmp"
cat > "$rig/bin/os-prober" <<'EOF'
#!/bin/sh
# Test rig stand-in: reports no other operating system.
exit 0
EOF
chmod +x "$rig/bin/os-prober"

export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$socket"
export PATH="$rig/bin:$PATH"
export TMPDIR="$rig/tmp"
export SELVANE_TEST_RIG="$rig"

"$@"
