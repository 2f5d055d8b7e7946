/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <QtTest>
class X : public QObject { Q_OBJECT };
QTEST_MAIN( X )
#include "tst_partitionviewstep.moc"
