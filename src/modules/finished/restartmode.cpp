/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "restartmode.h"

// Keeps a single table that pairs the restart modes with their configuration names. modeName()
// reads the same table backwards, so the two directions cannot disagree; the table is built on the
// first call and callers share it by reference.
const SelvaneUtils::NamedEnumTable< RestartMode >&
modeNames()
{
    using Mode = RestartMode;
    static const SelvaneUtils::NamedEnumTable< Mode > names { { QStringLiteral( "never" ), Mode::Never },
                                                              { QStringLiteral( "user-unchecked" ),
                                                                Mode::UserUnchecked },
                                                              { QStringLiteral( "user-checked" ), Mode::UserChecked },
                                                              { QStringLiteral( "always" ), Mode::Always } };
    return names;
}

QString
modeName( RestartMode mode )
{
    // find() wants a flag; an unknown mode shows in the empty result instead.
    bool ok = false;
    return modeNames().find( mode, ok );
}
