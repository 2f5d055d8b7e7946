# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

import neighbour

import libselvane
from libselvane import utils


def run():
    neighbour.report("languages", utils.gettext_languages())
    neighbour.report("gettextPath", utils.gettext_path())
    libselvane.job.setprogress(0.5)
    return None
