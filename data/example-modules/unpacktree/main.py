# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Mounts the new system's partitions (from the global storage's
# "partitions") under a new directory /tmp/selvane-XXXX, deepest mount
# points last, unpacks the tarball named by the configuration key "tree"
# (or the environment variable SELVANE_TARGET_TREE) into it, mounts /dev,
# /proc and /sys inside it for the jobs that run there, and sets
# "rootMountPoint". Everything it mounted is recorded in
# "unpacktreeMounts", so that the emergency module unmounttree can undo it
# also after a failure.

import os
import subprocess
import tempfile

import libselvane
from libselvane import utils


def _run(args):
    """Runs a host command; returns an error text, or None."""
    try:
        result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    except (OSError, subprocess.TimeoutExpired) as e:
        return "%s: %s" % (args[0], e)
    if result.returncode != 0:
        return "%s exited with %d: %s" % (" ".join(args), result.returncode,
                                          result.stdout.decode("utf-8", "replace").strip())
    return None


def _is_mount_point(text):
    """"/" or an absolute path of non-empty parts, none "." or ".." (the
    installer's own rule for mount points)."""
    if text == "/":
        return True
    return text.startswith("/") and all(part not in ("", ".", "..") for part in text[1:].split("/"))


def _inside(root, path):
    """Whether path, with every link in it resolved, lies in root."""
    real_root = os.path.realpath(root)
    real = os.path.realpath(path)
    return real == real_root or real.startswith(real_root + os.sep)


def _record(mounts, point):
    mounts.append(point)
    libselvane.globalstorage.insert("unpacktreeMounts", list(mounts))


def run():
    tree = libselvane.job.configuration.get("tree") or os.environ.get("SELVANE_TARGET_TREE", "")
    if not tree or not os.path.isfile(tree):
        return ("No system tree to unpack.",
                "The configuration key \"tree\" or SELVANE_TARGET_TREE must name a tarball; it is %r." % tree)

    partitions = libselvane.globalstorage.value("partitions") or []
    to_mount = [p for p in partitions if p.get("mountPoint")]
    # Joined to the new root below: a mount point that is not in its normal
    # form could lead out of it (normpath makes "/../../etc" the host's /etc).
    for p in to_mount:
        if not _is_mount_point(str(p["mountPoint"])):
            return ("Could not mount the new system.",
                    "%r is not a mount point: it must be an absolute path without \".\" or \"..\" parts "
                    "and without doubled or trailing slashes." % p["mountPoint"])
    if not any(p.get("mountPoint") == "/" for p in to_mount):
        return ("No partition is to be mounted at /.", "The partitioning left no root file system.")
    # Parents before children: "/" first, then "/boot", then "/boot/efi".
    to_mount.sort(key=lambda p: (p["mountPoint"].rstrip("/").count("/"), p["mountPoint"]))

    # The prefix is the one the temporary-mount clearing job knows.
    root = tempfile.mkdtemp(prefix="selvane-")
    mounts = []
    libselvane.globalstorage.insert("unpacktreeMounts", [])
    for p in to_mount:
        point = os.path.normpath(root + "/" + p["mountPoint"])
        # A kept file system mounted before may hold a link where a deeper
        # mount point goes; mount would follow it out of the root.
        if _inside(root, point):
            os.makedirs(point, exist_ok=True)
        if not _inside(root, point):
            return ("Could not mount the new system.", "%s leads out of the new system's root." % p["mountPoint"])
        device = p.get("luksMapperName") and ("/dev/mapper/" + p["luksMapperName"]) or p.get("device", "")
        fs = p.get("fs", "")
        if fs in ("fat32", "fat16"):
            fs = "vfat"
        if utils.mount(device, point, fs) != 0:
            if not mounts:
                # Nothing for unmounttree to undo: the empty root goes now.
                os.rmdir(point)
            return ("Could not mount the new system.", "%s could not be mounted at %s." % (device, p["mountPoint"]))
        _record(mounts, point)
    libselvane.job.setprogress(0.2)

    error = _run(["tar", "-C", root, "--numeric-owner", "-xpf", tree])
    if error:
        return ("Could not unpack the system tree.", error)
    libselvane.job.setprogress(0.8)

    for source, target, args in (("/dev", "dev", ["--bind"]), ("proc", "proc", ["-t", "proc"]),
                                 ("sysfs", "sys", ["-t", "sysfs"])):
        point = os.path.join(root, target)
        os.makedirs(point, exist_ok=True)
        error = _run(["mount"] + args + [source, point])
        if error:
            return ("Could not prepare the new system.", error)
        _record(mounts, point)

    libselvane.globalstorage.insert("rootMountPoint", root)
    utils.debug("unpacked %s into %s" % (tree, root))
    libselvane.job.setprogress(1.0)
    return None
