# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later


def helper():
    raise ValueError("broken on purpose")


def run():
    helper()
