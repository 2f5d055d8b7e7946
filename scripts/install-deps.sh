#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs every Debian 12 package that Selvane needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build pkgconf g++ extra-cmake-modules qttools5-dev qttools5-dev-tools
    # formatting check (scripts/check-format.sh)
    clang-format
    # Qt 5
    qtbase5-dev qtdeclarative5-dev libqt5svg5-dev
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
    # libraries
    libkf5coreaddons-dev libkpmcore-dev libyaml-cpp-dev libboost-python-dev python3-dev
    libpwquality-dev cracklib-runtime libparted-dev libcrypt-dev
    libqca-qt5-2-dev libqca-qt5-2-plugins
    # kpmcore's run time (libkpmcore12 depends on none of these, yet needs them all)
    dbus-daemon dbus-bin polkitd fdisk e2fsprogs util-linux
    # tools that the jobs call (passwd: useradd, usermod, groupadd, chpasswd)
    passwd cryptsetup-bin lvm2 dosfstools btrfs-progs xfsprogs os-prober
    initramfs-tools dracut-core console-setup debootstrap
    # tests and screenshots
    xvfb xauth python3 tzdata locales
    openssl   # certificates for the HTTPS test servers
    # the test guest (scripts/vm-rig.sh): its kernel is downloaded, never installed
    qemu-system-x86 busybox-static kmod cpio
)

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
