# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

import libselvane


def report(key, value):
    libselvane.globalstorage.insert(key, value)
