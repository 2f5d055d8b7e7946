/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/* test_conf [-v] [-b] <file> ...
 *
 * Checks that a module configuration file is a YAML map, the form every
 * module configuration must have. -v lists the top-level keys; -b reads the
 * file through Qt instead of letting yaml-cpp open it. Only the first file is
 * examined. Everything is written to standard error.
 */

#include <QByteArray>
#include <QFile>
#include <QString>

#include <yaml-cpp/yaml.h>

#include <iostream>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int
usage()
{
    std::cerr << "Usage: test_conf [-v] [-b] <file> ...\n";
    return 1;
}

// Far above any configuration file; what the installer itself reads at most.
constexpr qint64 maxFileSize = 64 * 1024 * 1024;

void
warnFile( const char* filename )
{
    std::cerr << "WARNING:" << filename << '\n';
}

int
readError( const char* filename, const std::string& description )
{
    warnFile( filename );
    std::cerr << "WARNING: YAML parser error " << description << '\n';
    return 1;
}

/// @brief Why @p filename cannot be read as a configuration file; empty when it can be tried.
std::string
unreadableReason( const char* filename )
{
    struct stat info;
    if ( stat( filename, &info ) != 0 )
    {
        return std::string();  // yaml-cpp names a missing file itself
    }
    if ( S_ISDIR( info.st_mode ) )
    {
        return std::string( "bad file: " ) + filename + " is a directory";
    }
    if ( S_ISREG( info.st_mode ) && info.st_size > maxFileSize )
    {
        return std::string( "bad file: " ) + filename + " is larger than 64 MiB";
    }
    return std::string();
}

/** @brief The file's bytes, at most maxFileSize of them.
 *
 * A device such as /dev/zero never ends: reading it whole would end the
 * program for lack of memory.
 */
bool
readBounded( QFile& file, QByteArray& contents, std::string& error )
{
    while ( true )
    {
        const QByteArray block = file.read( 1024 * 1024 );
        if ( block.isEmpty() )
        {
            if ( file.error() != QFileDevice::NoError )
            {
                error = "could not read the file: " + file.errorString().toStdString();
                return false;
            }
            return true;
        }
        if ( contents.size() + block.size() > maxFileSize )
        {
            error = "bad file: the file is larger than 64 MiB";
            return false;
        }
        contents += block;
    }
}
}  // namespace

int
main( int argc, char** argv )
{
    bool verbose = false;
    bool bytes = false;

    int opt;
    while ( ( opt = getopt( argc, argv, "vb" ) ) != -1 )
    {
        switch ( opt )
        {
        case 'v':
            verbose = true;
            break;
        case 'b':
            bytes = true;
            break;
        default:
            return usage();
        }
    }
    if ( optind >= argc )
    {
        return usage();
    }
    const char* filename = argv[ optind ];

    const std::string reason = unreadableReason( filename );
    if ( !reason.empty() )
    {
        return readError( filename, reason );
    }

    try
    {
        YAML::Node doc;
        if ( bytes )
        {
            QFile file( QString::fromLocal8Bit( filename ) );
            if ( file.open( QIODevice::ReadOnly | QIODevice::Text ) )
            {
                QByteArray contents;
                std::string error;
                if ( !readBounded( file, contents, error ) )
                {
                    return readError( filename, error );
                }
                // The text ends at the first NUL byte, as a C string does.
                doc = YAML::Load( contents.constData() );
            }
        }
        else
        {
            doc = YAML::LoadFile( filename );
        }

        if ( doc.IsNull() )
        {
            warnFile( filename );
            std::cerr << "WARNING: empty YAML\n";
            return 1;
        }
        if ( !doc.IsMap() )
        {
            warnFile( filename );
            std::cerr << "WARNING: not-a-YAML-map (type=" << doc.Type() << ")\n";
            return 1;
        }
        if ( verbose )
        {
            std::cerr << "Keys:\n";
            for ( const auto& entry : doc )
            {
                std::cerr << entry.first.as< std::string >() << '\n';
            }
        }
    }
    catch ( const YAML::Exception& e )
    {
        return readError( filename, e.what() );
    }
    catch ( const std::bad_alloc& )
    {
        return readError( filename, "bad file: not enough memory to read the file" );
    }
    catch ( const std::exception& e )
    {
        // yaml-cpp passes on the stream's own failures (a read error of the device, say).
        return readError( filename, std::string( "could not read the file: " ) + e.what() );
    }
    return 0;
}
