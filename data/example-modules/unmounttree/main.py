# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Unmounts every mount point that unpacktree recorded in "unpacktreeMounts",
# in the reverse order of mounting, and removes the temporary root once it
# is empty. Runs after a failure too (emergency), so that a failed
# installation leaves nothing mounted.

import os
import subprocess

import libselvane
from libselvane import utils


def run():
    mounts = libselvane.globalstorage.value("unpacktreeMounts") or []
    failed = []
    for point in reversed(mounts):
        # Only what unpacktree mounted, and only below a temporary root.
        if not point.startswith("/tmp/selvane-"):
            continue
        subprocess.run(["sync"], timeout=120)
        result = subprocess.run(["umount", point], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        if result.returncode != 0:
            failed.append("%s: %s" % (point, result.stdout.decode("utf-8", "replace").strip()))
    libselvane.globalstorage.insert("unpacktreeMounts", [])
    if failed:
        return ("Could not unmount the new system.", "\n".join(failed))
    if mounts:
        root = mounts[0]
        try:
            os.rmdir(root)
        except OSError as e:
            utils.warning("the temporary root %s stays: %s" % (root, e))
    return None
