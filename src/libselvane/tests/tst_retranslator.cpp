/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/retranslator.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QtTest>

using SelvaneUtils::Retranslator;

namespace
{
// A widget that counts the language changes reaching its own handler, to show that a Retranslator
// attached to it lets the event through.
class ChangeCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int languageChanges = 0;

protected:
    void changeEvent( QEvent* event ) override
    {
        if ( event->type() == QEvent::LanguageChange )
        {
            ++languageChanges;
        }
        QWidget::changeEvent( event );
    }
};

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// its effects can be checked right after the call.
void
sendLanguageChange( QObject* object )
{
    QEvent event( QEvent::LanguageChange );
    QCoreApplication::sendEvent( object, &event );
}
}  // namespace

class tst_Retranslator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testAttach();
    void testOnlyOwnEvents();
    void testLifetime();
};

void
tst_Retranslator::testAttach()
{
    ChangeCounter widget;
    QStringList calls;
    Retranslator::attachRetranslator( &widget, [ & ] { calls << QStringLiteral( "first" ); } );
    QCOMPARE( calls, QStringList { QStringLiteral( "first" ) } );  // ran before attachRetranslator returned
    Retranslator::attachRetranslator( &widget, [ & ] { calls << QStringLiteral( "second" ); } );
    QCOMPARE( calls, ( QStringList { QStringLiteral( "first" ), QStringLiteral( "second" ) } ) );
    // The second attach reuses the Retranslator that the first one created as a direct child of
    // the widget.
    QCOMPARE( widget.findChildren< Retranslator* >( QString(), Qt::FindDirectChildrenOnly ).count(), 1 );

    calls.clear();
    sendLanguageChange( &widget );
    QCOMPARE( calls, ( QStringList { QStringLiteral( "first" ), QStringLiteral( "second" ) } ) );
    // The event is not swallowed: the widget still sees it.
    QCOMPARE( widget.languageChanges, 1 );

    // Other events run nothing.
    calls.clear();
    QEvent other( QEvent::FontChange );
    QCoreApplication::sendEvent( &widget, &other );
    QVERIFY( calls.isEmpty() );
}

void
tst_Retranslator::testOnlyOwnEvents()
{
    QWidget parent;
    auto* child = new QWidget( &parent );
    int parentRuns = 0;
    int childRuns = 0;
    Retranslator::attachRetranslator( &parent, [ & ] { ++parentRuns; } );
    Retranslator::attachRetranslator( child, [ & ] { ++childRuns; } );

    sendLanguageChange( child );
    // One run comes from attaching and one from the event.
    QCOMPARE( childRuns, 2 );
    // Still the run from attaching: an event sent to the child must not trigger the functions of
    // its parent.
    QCOMPARE( parentRuns, 1 );

    // A plain object works too, when something sends it the event.
    QObject plain;
    int plainRuns = 0;
    Retranslator::attachRetranslator( &plain, [ & ] { ++plainRuns; } );
    sendLanguageChange( &plain );
    QCOMPARE( plainRuns, 2 );
}

void
tst_Retranslator::testLifetime()
{
    // QPointer turns null when its object is destroyed, which makes the end of the Retranslator's
    // life visible outside the block.
    QPointer< Retranslator > retranslator;
    {
        QWidget widget;
        int runs = 0;
        // A function that registers another one during a language change.
        Retranslator::attachRetranslator( &widget,
                                          [ & ]
                                          {
                                              // The first run happens inside attachRetranslator,
                                              // the second during the language change. Registering
                                              // then adds to the functions while they are being
                                              // run, which must neither crash nor run this one
                                              // again.
                                              if ( ++runs == 2 )
                                              {
                                                  Retranslator::attachRetranslator( &widget, [] {} );
                                              }
                                          } );
        sendLanguageChange( &widget );
        QCOMPARE( runs, 2 );
        retranslator = widget.findChild< Retranslator* >();
        QVERIFY( retranslator );
    }
    // The Retranslator is a child of the widget and is deleted with it.
    QVERIFY( !retranslator );
}

// Widgets need a QApplication, which the guiless variant of this macro would not create.
QTEST_MAIN( tst_Retranslator )
#include "tst_retranslator.moc"
