/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "core/fstabentry.h"

#include <QtTest>

// Checks how one line of /etc/fstab is split into the fields of an FstabEntry. testParse_data()
// supplies a line together with the validity and the six fields expected from it, and testParse()
// runs once per row and compares them. The accepted lines have exactly six fields, separated by
// blanks or tabs. The rejected ones must also leave empty texts and zeros, so that nothing of a
// half-read line shows.
class tst_FstabEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testParse_data();
    void testParse();
};

void
tst_FstabEntry::testParse_data()
{
    QTest::addColumn< QString >( "line" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< QString >( "device" );
    QTest::addColumn< QString >( "dir" );
    QTest::addColumn< QString >( "type" );
    QTest::addColumn< QString >( "options" );
    QTest::addColumn< int >( "dump" );
    QTest::addColumn< int >( "pass" );

    QTest::newRow( "blanks and tabs" ) << "  UUID=abcd \t /home\t\text4   defaults,noatime  0 \t 2  " << true
                                       << "UUID=abcd"
                                       << "/home"
                                       << "ext4"
                                       << "defaults,noatime" << 0 << 2;
    // The last field is "x", so passField falls back to 0; the entry stays valid and dumpField
    // keeps its 1.
    QTest::newRow( "pass not a number" ) << "/dev/sda1 / btrfs subvol=@ 1 x" << true << "/dev/sda1"
                                         << "/"
                                         << "btrfs"
                                         << "subvol=@" << 1 << 0;
    QTest::newRow( "five fields" ) << "/dev/sda1 / ext4 defaults 0" << false << QString() << QString() << QString()
                                   << QString() << 0 << 0;
    QTest::newRow( "seven fields" ) << "/dev/sda1 / ext4 defaults 0 1 x" << false << QString() << QString() << QString()
                                    << QString() << 0 << 0;
    // Without the "#" this would be a complete entry, and the blanks in front of the mark must not
    // hide it.
    QTest::newRow( "comment" ) << "  # /dev/sda1 / ext4 defaults 0 1" << false << QString() << QString() << QString()
                               << QString() << 0 << 0;
    QTest::newRow( "empty" ) << "" << false << QString() << QString() << QString() << QString() << 0 << 0;
}

void
tst_FstabEntry::testParse()
{
    QFETCH( QString, line );
    const FstabEntry e = FstabEntry::fromEtcFstab( line );
    QTEST( e.isValid(), "valid" );
    QTEST( e.deviceSpec, "device" );
    QTEST( e.mountDir, "dir" );
    QTEST( e.fsTypeText, "type" );
    QTEST( e.mountOptions, "options" );
    QTEST( e.dumpField, "dump" );
    QTEST( e.passField, "pass" );
}

QTEST_GUILESS_MAIN( tst_FstabEntry )
#include "tst_fstabentry.moc"
