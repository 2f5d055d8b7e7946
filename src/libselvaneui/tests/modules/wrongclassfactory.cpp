/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "wrongclassfactory.h"

#include <QCoreApplication>

namespace
{
// Supplies an object of a class no loader asks for and keeps its counts in properties of the
// application object, where code outside the plug-in can read them.
class Counted : public QObject
{
public:
    explicit Counted( QObject* parent )
        : QObject( parent )
    {
        auto* app = QCoreApplication::instance();
        // An unset property reads as 0. After two constructions and one deletion, "wrongClassMade"
        // is 2 and "wrongClassObjects" is 1.
        app->setProperty( "wrongClassMade", app->property( "wrongClassMade" ).toInt() + 1 );
        count( +1 );
    }
    ~Counted() override { count( -1 ); }

private:
    static void count( int d )
    {
        auto* app = QCoreApplication::instance();
        app->setProperty( "wrongClassObjects", app->property( "wrongClassObjects" ).toInt() + d );
    }
};
}  // namespace

WrongClassFactory::WrongClassFactory() = default;

WrongClassFactory::~WrongClassFactory() = default;

QObject*
WrongClassFactory::create( const char*, QWidget*, QObject* parent, const QString& )
{
    return new Counted( parent );
}
