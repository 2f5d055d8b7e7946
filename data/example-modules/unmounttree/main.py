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


def _below(path, root):
    return path == root or path.startswith(root.rstrip("/") + "/")


def run():
    mounts = libselvane.globalstorage.value("unpacktreeMounts") or []
    if not mounts:
        return None
    # Only what unpacktree mounted: its root (a "selvane-" directory it made
    # in the temporary directory, whatever TMPDIR names) and points below it.
    root = mounts[0]
    if not os.path.basename(root.rstrip("/")).startswith("selvane-") or root.rstrip("/") == "":
        return ("Could not unmount the new system.", "%r is not a root that unpacktree made." % root)
    failed = []
    subprocess.run(["sync"], timeout=120)
    for point in reversed(mounts):
        if not _below(point, root):
            utils.warning("not unmounting %s: it is not below %s" % (point, root))
            continue
        result = subprocess.run(["umount", point], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        if result.returncode != 0:
            failed.append("%s: %s" % (point, result.stdout.decode("utf-8", "replace").strip()))
    if failed:
        # Kept, so that a second try knows what is still mounted.
        return ("Could not unmount the new system.", "\n".join(failed))
    libselvane.globalstorage.insert("unpacktreeMounts", [])
    try:
        os.rmdir(root)
    except OSError as e:
        utils.warning("the temporary root %s stays: %s" % (root, e))
    return None
