/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "windowchecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QScreen>
#include <QWidget>

// These helpers inspect a live window and describe each problem as a line of text, so that an
// empty list means success and a failing test can print what it found. One groups visible controls
// by their Alt key, one compares widget rectangles with the window's, and pageProblems() joins
// both lists and adds the check against the screen. Hidden widgets are skipped, so the window must
// be shown before the checks mean anything.
QStringList
clashingMnemonics( const QWidget* window )
{
    QMap< QString, QStringList > owners;
    const auto note = [ &owners ]( const QWidget* widget, const QString& text )
    {
        // The letter after a single ampersand gives the key: "&Next" yields Alt+N. Text without
        // one yields an empty sequence.
        const QKeySequence key = QKeySequence::mnemonic( text );
        if ( !key.isEmpty() && widget->isVisible() )
        {
            owners[ key.toString() ] << text;
        }
    };
    for ( const QAbstractButton* button : window->findChildren< QAbstractButton* >() )
    {
        note( button, button->text() );
    }
    for ( const QLabel* label : window->findChildren< QLabel* >() )
    {
        // A label's mnemonic moves the focus to its buddy; without a buddy the key does nothing
        // and cannot clash.
        if ( label->buddy() )
        {
            note( label, label->text() );
        }
    }
    QStringList clashes;
    // QMap iterates in key order, so the report does not depend on the order of the widgets.
    for ( auto it = owners.cbegin(); it != owners.cend(); ++it )
    {
        if ( it.value().count() > 1 )
        {
            clashes << it.key() + QStringLiteral( ": " ) + it.value().join( QStringLiteral( ", " ) );
        }
    }
    return clashes;
}
QStringList
controlsOutside( const QWidget* window )
{
    QStringList outside;
    for ( const QWidget* widget : window->findChildren< QWidget* >() )
    {
        if ( !widget->isVisible() || widget->size().isEmpty() )
        {
            continue;
        }
        bool scrolled = false;
        for ( const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget() )
        {
            // Content under a scroll area's viewport may lie outside the window and still be
            // reached by scrolling. The walk starts at the parent, so the viewport itself is still
            // checked.
            const auto* area = qobject_cast< const QAbstractScrollArea* >( up->parentWidget() );
            if ( area && area->viewport() == up )
            {
                scrolled = true;
                break;
            }
        }
        // Positions are relative to the direct parent, so they are mapped to the window before the
        // comparison.
        const QRect rect( widget->mapTo( window, QPoint( 0, 0 ) ), widget->size() );
        if ( !scrolled && !window->rect().contains( rect ) )
        {
            outside << QStringLiteral( "%1 \"%2\" at %3,%4 %5x%6" )
                           .arg( QLatin1String( widget->metaObject()->className() ), widget->objectName() )
                           .arg( rect.x() )
                           .arg( rect.y() )
                           .arg( rect.width() )
                           .arg( rect.height() );
        }
    }
    return outside;
}

QStringList
pageProblems( const QWidget* window )
{
    QStringList problems = clashingMnemonics( window ) + controlsOutside( window );
    // Its size, not its place: the offscreen platform adds a frame that an 800 pixel screen cannot hold.
    const QRect available = window->screen()->availableGeometry();
    if ( window->width() > available.width() || window->height() > available.height() )
    {
        problems << QStringLiteral( "window %1x%2 on a screen of %3x%4" )
                        .arg( window->width() )
                        .arg( window->height() )
                        .arg( available.width() )
                        .arg( available.height() );
    }
    return problems;
}
