# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

import shared
import sharedpkg.part

import libselvane


def run():
    libselvane.globalstorage.insert("helperOf", shared.OWNER)
    libselvane.globalstorage.insert("packageOf", sharedpkg.part.OWNER)
    return None
