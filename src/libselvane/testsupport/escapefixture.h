/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TESTSUPPORT_ESCAPEFIXTURE_H
#define SELVANE_TESTSUPPORT_ESCAPEFIXTURE_H

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace SelvaneTest
{

/// @brief The ways a path inside a target can be made to lead out of it.
enum class Escape
{
    AbsoluteLink,  ///< the path is a link to an outside file by absolute path
    RelativeLink,  ///< the path is a link that climbs out with ".." components
    LinkedParent  ///< the path's parent directory is a link to an outside directory
};

/** @brief Adds the shared escape table to the current test's data.
 *
 * Columns "escape" (Escape) and "pathInTarget" (QString);
 * one row for each of @p pathsInTarget and each way of escaping. Use it in a
 * `_data()` function and build an EscapeFixture from each row.
 */
void addEscapeRows( const QStringList& pathsInTarget );

/** @brief A path in a target that leads out of it, and the outside it leads to.
 *
 * On construction the fixture makes a directory outside the target and a
 * link in the target, of the kind @p escape names, that leads there from
 * @p pathInTarget. The outside directory then holds a file of the path's
 * name (contents "outside\n", mode 0755), so that a job which follows the
 * link on the host changes or runs it. A path that ends in "/" names a
 * directory: the outside gets an empty directory of that name to write into,
 * or, behind a linked parent, nothing, so that a job which makes the
 * directory makes it outside. Whatever had the link's place in the
 * target is put aside and restored on destruction, so a target that lives
 * for a whole test case stays usable.
 *
 * @code
 * void tst_Foo::testEscapes_data() { SelvaneTest::addEscapeRows( { "etc/foo.conf" } ); }
 * void tst_Foo::testEscapes()
 * {
 *     QFETCH( SelvaneTest::Escape, escape );
 *     QFETCH( QString, pathInTarget );
 *     SelvaneTest::EscapeFixture escaping( escape, root, pathInTarget );
 *     QVERIFY2( escaping.isValid(), qPrintable( escaping.errorString() ) );
 *     FooJob().exec();
 *     QVERIFY2( escaping.outsideChanges().isEmpty(), qPrintable( escaping.outsideChanges() ) );
 * }
 * @endcode
 */
class EscapeFixture
{
public:
    EscapeFixture( Escape escape, const QString& root, const QString& pathInTarget );
    ~EscapeFixture();

    EscapeFixture( const EscapeFixture& ) = delete;
    EscapeFixture& operator=( const EscapeFixture& ) = delete;

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    /// @brief The host path of the outside directory.
    QString outsidePath() const { return m_outside.path(); }

    /// @brief What changed in the outside directory since the link was made; empty when nothing did.
    QString outsideChanges() const;

private:
    bool fail( const QString& message );
    bool setUp( Escape escape, const QString& pathInTarget, bool directory );
    QMap< QString, QByteArray > snapshot() const;

    QTemporaryDir m_outside;
    QString m_root;
    QString m_link;  ///< host path of the link made
    QString m_aside;  ///< host path of what had its place, empty if nothing
    QMap< QString, QByteArray > m_before;
    QString m_error;
    bool m_valid = false;
};

}  // namespace SelvaneTest

Q_DECLARE_METATYPE( SelvaneTest::Escape )

#endif
