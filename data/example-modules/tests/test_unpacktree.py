# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The unpacktree example module's handling of mount points, with the
# libselvane interface stood in for: its mount helper records the calls and
# mounts nothing, so no test here mounts anything.

import importlib.util
import os
import shutil
import sys
import tempfile
import types
import unittest

MODULE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "unpacktree", "main.py")


class Storage:
    def __init__(self, values):
        self.values = dict(values)

    def value(self, key):
        return self.values.get(key)

    def insert(self, key, value):
        self.values[key] = value


def load_module(storage, tree, mount):
    libselvane = types.ModuleType("libselvane")
    utils = types.ModuleType("libselvane.utils")
    utils.mount = mount
    utils.debug = lambda text: None
    libselvane.utils = utils
    libselvane.globalstorage = storage
    libselvane.job = types.SimpleNamespace(configuration={"tree": tree}, setprogress=lambda value: None)
    sys.modules["libselvane"] = libselvane
    sys.modules["libselvane.utils"] = utils
    spec = importlib.util.spec_from_file_location("unpacktree_main", MODULE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class UnpackTreeMountPoints(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        self.tree = os.path.join(self.work, "tree.tar")
        # Not a tarball: a run that got past the mounts stops at tar, before
        # it mounts /dev, /proc and /sys for real.
        open(self.tree, "wb").close()
        # The module's root goes here, not below the machine's /tmp.
        self.roots = os.path.join(self.work, "roots")
        os.mkdir(self.roots)
        old_tempdir = tempfile.tempdir
        tempfile.tempdir = self.roots
        self.addCleanup(setattr, tempfile, "tempdir", old_tempdir)
        self.mounts = []

    def run_module(self, mount_points, mount=None):
        partitions = [{"device": "/dev/selvane-test-none%d" % i, "fs": "ext4", "mountPoint": mp}
                      for i, mp in enumerate(mount_points, 1)]
        storage = Storage({"partitions": partitions})

        def record(device, point, fs):
            self.mounts.append((device, point))
            return mount(device, point) if mount else 1

        return load_module(storage, self.tree, record).run()

    def test_refuses_mount_points_that_are_not_normal(self):
        for bad in ("/../../etc", "/home/../../etc", "home", "/home/", "//", "/srv//data", "/./srv"):
            with self.subTest(mount_point=bad):
                self.mounts.clear()
                result = self.run_module(["/", bad])
                self.assertIsNotNone(result)
                self.assertEqual(result[0], "Could not mount the new system.")
                self.assertIn(repr(bad), result[1])
                # Refused before anything is mounted or made.
                self.assertEqual(self.mounts, [])
                self.assertEqual(os.listdir(self.roots), [])

    def test_normal_mount_points_are_mounted_parents_first(self):
        # The stand-in fails the second mount, so the run stops before unpacking.
        calls = []

        def mount_root_only(device, point):
            calls.append(point)
            return 0 if len(calls) == 1 else 1

        result = self.run_module(["/home", "/"], mount=mount_root_only)
        self.assertEqual(result, ("Could not mount the new system.",
                                  "/dev/selvane-test-none1 could not be mounted at /home."))
        self.assertEqual([device for device, _ in self.mounts],
                         ["/dev/selvane-test-none2", "/dev/selvane-test-none1"])
        root = self.mounts[0][1]
        self.assertEqual(os.path.dirname(root), self.roots)
        self.assertEqual(self.mounts[1][1], os.path.join(root, "home"))

    def test_refuses_a_link_out_of_the_root(self):
        # The file system mounted at / is kept and holds boot as a link out.
        outside = os.path.join(self.work, "outside")
        os.mkdir(outside)

        def mount(device, point):
            if not os.listdir(point):
                os.symlink(outside, os.path.join(point, "boot"))
            return 0

        result = self.run_module(["/", "/boot/efi"], mount=mount)
        self.assertIsNotNone(result)
        self.assertIn("leads out of the new system's root", result[1])
        self.assertEqual(len(self.mounts), 1)
        self.assertEqual(os.listdir(outside), [])


if __name__ == "__main__":
    unittest.main()
