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
# polkitd drops to its own user before it connects: it must reach the socket.
chmod 755 "$rig"
bus_pid=""

# The services the bus activated (the helper, polkitd) are not its children:
# dbus hands them to init. Ask the bus which processes own names on it; on
# this private bus that can only be what the rig started.
activated_pids() {
    # Always this rig's bus, named explicitly: never the machine's.
    local name
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$socket"
    for name in $(dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                      org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\([^":][^"]*\)"$/\1/p'); do
        [ "$name" = org.freedesktop.DBus ] && continue
        dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
            sed -n 's/^ *uint32 \([0-9]*\)$/\1/p'
    done | sort -u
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
        local pid pids
        pids=$(activated_pids)
        kill "$bus_pid" 2>/dev/null || true
        for pid in $pids; do
            kill "$pid" 2>/dev/null || true
        done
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
# The marker the disk tests look for before they touch a loop device: the rig
# directory holding this file, and a bus address inside that directory.
echo "selvane test rig $$" > "$rig/selvane-test-rig"
export SELVANE_TEST_RIG="$rig"

"$@"
