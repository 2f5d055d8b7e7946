# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Calls every function of the job interface and checks what it gets. A
# failed check raises, which fails the job with the traceback; what can only
# be checked from C++ is written back into the global storage.

import os
import subprocess
import threading
import time

import libselvane
from libselvane import utils

# The job is set before the script runs, so module-level code may use it.
MODULE_NAME_AT_IMPORT = libselvane.job.module_name


def expect(actual, wanted, what):
    if actual != wanted or type(actual) is not type(wanted):
        raise AssertionError("%s: got %r, wanted %r" % (what, actual, wanted))


def expect_called_process_error(call, returncode, cmd, output):
    try:
        call()
    except subprocess.CalledProcessError as e:
        expect(e.returncode, returncode, "returncode of " + cmd)
        expect(e.cmd, cmd, "cmd")
        expect(e.output, output, "output of " + cmd)
    else:
        raise AssertionError("no CalledProcessError for " + cmd)


def check_job():
    job = libselvane.job
    expect(MODULE_NAME_AT_IMPORT, "interface", "module name at import")
    expect(job.module_name, "interface", "module_name")
    expect(job.working_path, os.path.dirname(os.path.abspath(__file__)), "working_path")
    expect(job.pretty_name, "Run script interface/main.py", "pretty_name")
    expect(job.configuration, {
        "greeting": "hello",
        "enabled": True,
        "disabled": False,
        "number": 42,
        "ratio": 0.5,
        "items": ["a", "b"],
        "nested": {"key": "value", "empty": None},
    }, "configuration")


def check_storage():
    gs = libselvane.globalstorage
    expect(gs.contains("fromCpp"), True, "contains")
    expect(gs.contains("absent"), False, "contains absent")
    expect(gs.value("absent"), None, "value of absent key")
    expect(gs.value("fromCpp"), {
        "flag": True,
        "zero": 0,
        "count": 3,
        "big": 2 ** 40,
        "name": "Ünïcødé 😀",
        "list": [1, "two", None],
        "nothing": None,
    }, "fromCpp")
    keys = gs.keys()
    expect(keys, sorted(keys), "keys in key order")
    expect(gs.count(), len(keys), "count")
    expect(gs.remove("toRemove"), 1, "remove")
    expect(gs.remove("toRemove"), 0, "remove again")


def check_commands():
    # Runs in the target: the marker only exists there.
    expect(utils.check_target_env_output(["/bin/sh", "-c", "cat /marker"]), "inside the target", "chroot")
    expect(utils.target_env_call("true"), 0, "string form")
    expect(utils.target_env_call("false"), 1, "string form, failing")
    expect(utils.target_env_call(["/bin/sh", "-c", "exit 7"]), 7, "list form")
    # A string names one program: it is not split or given to a shell.
    expect(utils.target_env_call("true; exit 5"), 127, "string is one program name")
    expect(utils.check_target_env_call(["true"]), 0, "checked call")
    expect(utils.check_target_env_output(["cat"], "fed input\n"), "fed input", "stdin")
    expect(utils.check_target_env_output(["cat"], stdin="by keyword"), "by keyword", "stdin keyword")
    expect(utils.check_target_env_output(["/bin/sh", "-c", "echo '  lead'; echo 'trail  ' >&2"]),
           "lead\ntrail", "merged, trimmed output")

    expect_called_process_error(lambda: utils.check_target_env_call("false"), 1, "false", None)
    expect_called_process_error(lambda: utils.check_target_env_call(["/bin/sh", "-c", "exit 2"]),
                                2, "/bin/sh -c exit 2", None)
    expect_called_process_error(
        lambda: utils.check_target_env_output(["/bin/sh", "-c", "printf ' <ü> %s \\n' \"$1\"; exit 3", "sh", "x\ty"]),
        3, "/bin/sh -c printf ' <ü> %s \\n' \"$1\"; exit 3 sh x\ty", "<ü> x\ty")
    # The script's own threads keep running while a command runs.
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    expect_called_process_error(lambda: utils.check_target_env_call(["sleep", "5"], timeout=1),
                                -4, "sleep 5", None)
    stop.set()
    ticker.join()
    expect(len(ticks) > 20, True, "ticks while the command ran (%d)" % len(ticks))

    # A list holding a number fails before anything runs.
    try:
        utils.check_target_env_call(["/bin/sh", "-c", ": > /ran", 5])
    except TypeError:
        pass
    else:
        raise AssertionError("no TypeError for a number in the command")
    expect(os.path.exists(os.path.join(libselvane.globalstorage.value("rootMountPoint"), "ran")), False, "ran")


def check_utils():
    utils.debug("hello from Python")
    utils.warning("careful from Python")

    text = "pässwörd 😀 𝄞 tab\tend"
    scrambled = utils.obscure(text)
    expect(scrambled != text, True, "obscure scrambles")
    expect(utils.obscure(scrambled), text, "obscure round trip")
    # Scrambled by C++, revealed here; scrambled here, revealed by C++.
    expect(utils.obscure(libselvane.globalstorage.value("secret")), text, "obscure from C++")

    expect(utils.gettext_languages(), ["de_DE.UTF-8", "de_DE", "de"], "gettext_languages")
    path = utils.gettext_path()
    expect(path is None or isinstance(path, str), True, "gettext_path type")

    mount_point = libselvane.globalstorage.value("mountPoint")
    expect(utils.mount("/dev/fake-device", mount_point, "ext4", "ro"), 0, "mount")
    expect(utils.mount("", mount_point), -3, "mount of an empty device")


def run():
    check_job()
    check_storage()
    check_commands()
    check_utils()

    progress = libselvane.job.setprogress
    for value in (0.25, 1.5, -0.1, float("nan"), 0, 1):
        progress(value)

    gs = libselvane.globalstorage
    gs.insert("fromPython", {
        "bool": True,
        "false": False,
        "int": 7,
        "float": 2.5,
        "none": None,
        "huge": 2 ** 70,
        "text": "Ünïcødé 😀",
        "tuple": (1, "two"),
        "nested": {"list": [True, {"deep": 1}]},
        "object": object,
    })
    gs.insert("roundTrip", gs.value("fromCpp"))
    gs.insert("scrambled", utils.obscure("pässwörd 😀 𝄞 tab\tend"))
    return None
