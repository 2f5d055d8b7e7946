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
#include <unistd.h>

namespace
{
int
usage()
{
    std::cerr << "Usage: test_conf [-v] [-b] <file> ...\n";
    return 1;
}

void
warnFile( const char* filename )
{
    std::cerr << "WARNING:" << filename << '\n';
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

    try
    {
        YAML::Node doc;
        if ( bytes )
        {
            QFile file( QString::fromLocal8Bit( filename ) );
            if ( file.open( QIODevice::ReadOnly | QIODevice::Text ) )
            {
                const QByteArray contents = file.readAll();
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
        warnFile( filename );
        std::cerr << "WARNING: YAML parser error " << e.what() << '\n';
        return 1;
    }
    return 0;
}
