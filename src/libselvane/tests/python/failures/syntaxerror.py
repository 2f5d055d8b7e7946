# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Broken on purpose: the job must fail with the syntax error, not crash.

def run(:
    return None
