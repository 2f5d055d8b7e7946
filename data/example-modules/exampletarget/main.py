# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sets the global storage's "rootMountPoint" to the example's target
# directory, so that every later job of the example writes only there.
#
# The directory is the one named by SELVANE_EXAMPLE_TARGET (it must exist,
# be absolute and not be "/"), or a new temporary directory when the
# variable is unset or empty. Nothing else in the example sets the root
# mount point: in chroot mode the C++ modules expect the partitioning to
# have mounted the target there.

import os
import tempfile

import libselvane
from libselvane import utils

TARGET_VARIABLE = "SELVANE_EXAMPLE_TARGET"


def run():
    target = os.environ.get(TARGET_VARIABLE, "")
    if not target:
        target = tempfile.mkdtemp(prefix="selvane-example-target-")
        utils.debug("made the example target " + target)

    if not os.path.isabs(target):
        return ("The example target directory is not absolute.",
                "%s is %r; it must be an absolute path." % (TARGET_VARIABLE, target))
    resolved = os.path.realpath(target)
    if not os.path.isdir(resolved):
        return ("The example target directory does not exist.",
                "%s names %r, which is not a directory." % (TARGET_VARIABLE, target))
    if resolved == "/":
        return ("The example target directory is the root directory.",
                "%s names %r; the example never writes into the running system." % (TARGET_VARIABLE, target))

    libselvane.globalstorage.insert("rootMountPoint", resolved)
    utils.debug("rootMountPoint is " + resolved)
    return None
