# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

from libselvane import utils


def run():
    utils.check_target_env_call(["/bin/sh", "-c", "echo oops; exit 4"])
