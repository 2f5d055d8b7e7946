# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

import sys


def run():
    # Must not end the installer.
    sys.exit(3)
