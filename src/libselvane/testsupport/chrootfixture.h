/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TESTSUPPORT_CHROOTFIXTURE_H
#define SELVANE_TESTSUPPORT_CHROOTFIXTURE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace SelvaneTest
{

/** @brief A real, minimal target system for tests, in a temporary directory.
 *
 * The target holds /bin/sh, the host programs a test asks for, and every
 * library that `ldd` lists for them (the dynamic loader included), so that
 * commands run "in the target" really go through `chroot` and only see the
 * target's files. The top-level links of a merged /usr (bin -> usr/bin, ...)
 * are copied from the host. Everything is removed with the fixture.
 *
 * Commands that must never run for real on the build machine (`mount`, or
 * `usermod` on the host) are replaced by fakes: small shell scripts that
 * record their arguments and exit with a chosen code. Host fakes live
 * outside the target in a directory that the fixture puts first on PATH
 * (restored when the fixture is destroyed); target fakes take the program's
 * place inside the target.
 *
 * @code
 * SelvaneTest::ChrootFixture target;
 * QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
 * QVERIFY( target.addPrograms( { "useradd", "chpasswd", "ln", "rm" } ) );
 * QVERIFY( target.addUserDatabase() && target.addPamSupport() );
 * QVERIFY( target.writeFile( "etc/hostname", "old\n" ) );
 * QVERIFY( target.addFakeProgram( "mount" ) );              // on the host
 * QVERIFY( target.addFakeProgramInTarget( "usermod", 0 ) ); // in the target
 *
 * Selvane::JobQueue queue;
 * queue.globalStorage()->insert( "rootMountPoint", target.root() );
 * SelvaneUtils::System system( true );
 * // ... run the job ...
 * QCOMPARE( target.fakeCallsInTarget( "usermod" ).first(), QStringList( { "-aG", "wheel", "alice" } ) );
 * @endcode
 *
 * Chrooting needs root (the test machines run as root); label such tests
 * `root`. Arguments that hold a newline are not recorded faithfully by fakes.
 */
class ChrootFixture
{
public:
    ChrootFixture();
    ~ChrootFixture();

    ChrootFixture( const ChrootFixture& ) = delete;
    ChrootFixture& operator=( const ChrootFixture& ) = delete;

    /// @brief Whether the target was made and holds a working /bin/sh.
    bool isValid() const { return m_valid; }
    /// @brief What went wrong last, for QVERIFY2.
    QString errorString() const { return m_error; }

    /// @brief The absolute host path of the target root (no trailing slash).
    QString root() const { return m_root; }
    /// @brief The host path of @p pathInTarget ("etc/passwd" or "/etc/passwd").
    QString path( const QString& pathInTarget ) const;

    /** @brief Copies a host program and its libraries into the target.
     *
     * @p program is a name looked up on PATH and in the sbin directories, or
     * an absolute path. It lands at the same path inside the target.
     */
    bool addProgram( const QString& program );
    bool addPrograms( const QStringList& programs );

    /// @brief Copies a shared object the programs load themselves (a PAM module ...) with its libraries.
    bool addLibrary( const QString& hostPath );

    /** @brief Writes a minimal user database and copies /etc/login.defs.
     *
     * /etc/passwd, shadow, group and gshadow hold root and the groups root,
     * sudo (27), audio (29), video (44) and users (100), as a fresh Debian
     * system has them; enough for useradd, usermod and chpasswd.
     */
    bool addUserDatabase();

    /** @brief Copies the host's PAM set-up: /etc/pam.d, /etc/security and every PAM module.
     *
     * `chpasswd` and `passwd` need it; `useradd` and `usermod` do not.
     */
    bool addPamSupport();

    /// @brief Copies a host file, or a directory with everything below it, to the same path in the target.
    bool addFile( const QString& hostPath );

    /// @brief Writes @p contents to @p pathInTarget, creating directories; replaces an existing file.
    bool writeFile( const QString& pathInTarget, const QByteArray& contents, bool executable = false );

    /** @brief Puts a fake @p name first on the host's PATH.
     *
     * The fake records its arguments, prints @p output and exits with
     * @p exitCode. Adding a fake again replaces it and keeps its record.
     */
    bool addFakeProgram( const QString& name, int exitCode = 0, const QByteArray& output = QByteArray() );
    /// @brief Puts a fake @p name at @p pathInTarget (default /usr/bin/<name>) inside the target.
    bool addFakeProgramInTarget( const QString& name,
                                 int exitCode = 0,
                                 const QByteArray& output = QByteArray(),
                                 const QString& pathInTarget = QString() );

    /// @brief The directory of host fakes (first on PATH once a fake is added).
    QString fakeBinDir() const { return m_fakeBin; }

    /// @brief The argument lists of every call of the host fake @p name, in order.
    QList< QStringList > fakeCalls( const QString& name ) const;
    /// @brief The argument lists of every call of the target fake @p name, in order.
    QList< QStringList > fakeCallsInTarget( const QString& name ) const;

private:
    bool fail( const QString& message );
    bool copyIntoTarget( const QString& hostPath );
    bool copyLibrariesOf( const QString& hostPath );
    static QByteArray fakeScript( const QString& logPath, int exitCode, const QByteArray& output );
    static QList< QStringList > readCalls( const QString& logPath );

    QTemporaryDir m_dir;
    QString m_root;
    QString m_fakeBin;
    QString m_error;
    QByteArray m_savedPath;
    bool m_pathChanged = false;
    bool m_valid = false;
};

}  // namespace SelvaneTest

#endif
