/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The smallest Qt Widgets program that shows a window: the yardstick of
// scripts/bench-startup.sh. It prints the same marker as the installer run
// with SELVANE_STARTUP_PROBE once its window has been painted, then quits.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace
{
class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter( QObject* watched, QEvent* event ) override
    {
        if ( event->type() == QEvent::Paint && !m_seen )
        {
            m_seen = true;
            watched->removeEventFilter( this );
            std::fprintf( stdout, "SELVANE-FIRST-PAGE-SHOWN\n" );
            std::fflush( stdout );
            QTimer::singleShot( 0, qApp, [] { QCoreApplication::exit( 0 ); } );
        }
        return false;
    }

private:
    bool m_seen = false;
};
}  // namespace

int
main( int argc, char* argv[] )
{
    QApplication app( argc, argv );
    QLabel window( QStringLiteral( "Baseline" ) );
    window.resize( 1024, 520 );
    window.installEventFilter( new FirstPaintWatcher( &window ) );
    window.show();
    return app.exec();
}
