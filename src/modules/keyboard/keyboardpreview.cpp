/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardpreview.h"

#include "utils/logger.h"

#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QProcessEnvironment>
#include <QResizeEvent>
#include <QShowEvent>

namespace
{
// Both ends are included: range( 2, 13 ) gives twelve codes. A last below first gives an empty
// list.
QList< int >
range( int first, int last )
{
    QList< int > r;
    for ( int i = first; i <= last; ++i )
    {
        r << i;
    }
    return r;
}

constexpr int s_toolTimeoutMs = 30000;
}  // namespace

// A choice flows from setLayout() and setVariant() to requestCodes(), which takes the symbols from
// m_compiled or runs ckbcomp through startTool(). toolDone() stores the parsed output and calls
// requestCodes() again, which then finds it and repaints.
KeyBoardPreview::KeyBoardPreview( QWidget* parent )
    : QWidget( parent )
    , layout( QStringLiteral( "us" ) )
    , kb( nullptr )
    , m_toolTimeoutMs( s_toolTimeoutMs )
{
    // Small enough for the page in the smallest window; wider windows get larger keys.
    setMinimumSize( 500, 139 );

    keyFont.setFamily( QStringLiteral( "Helvetica" ) );
    keyFont.setPointSize( 10 );
    keyFont.setWeight( 63 );
    // The pixel size replaces the point size set before it, so labels keep their size in pixels
    // whatever the screen's resolution.
    keyFont.setPixelSize( 16 );
    shiftFont.setFamily( QStringLiteral( "Helvetica" ) );
    shiftFont.setPointSize( 8 );
    shiftFont.setPixelSize( 13 );

    // Each list is one row of keys from left to right; the numbers are ckbcomp key codes, which
    // paintEvent() passes to shift_text() and regular_text(). extendedReturn selects the two-row
    // Return key.
    kb104.extendedReturn = false;
    kb104.rows = {
        QList< int > { 41 } + range( 2, 13 ), range( 16, 27 ) + QList< int > { 43 }, range( 30, 40 ), range( 44, 53 )
    };
    // Code 43 moves from the end of the second row to the end of the third, which leaves room for
    // the tall Return key.
    kb105.extendedReturn = true;
    // Row 3 starts with the key between left Shift and Z, key code 86 ("<>" on
    // a German keyboard); 84 is a console-switching code no key shows.
    kb105.rows = { QList< int > { 41 } + range( 2, 13 ),
                   range( 16, 27 ),
                   range( 30, 40 ) + QList< int > { 43 },
                   QList< int > { 86 } + range( 44, 53 ) };
    kb106.extendedReturn = true;
    kb106.rows = {
        QList< int > { 41 } + range( 2, 14 ), range( 16, 27 ), range( 30, 40 ) + QList< int > { 41 }, range( 44, 54 )
    };
    // kb points into this object's own tables and is dereferenced on every paint, so it must never
    // be null; loadInfo() changes it later.
    kb = &kb104;

    // Limits how long one run may take: startTool() starts the timer, toolDone() stops it, and
    // expiry counts as a failed run.
    m_toolTimer.setSingleShot( true );
    connect( &m_toolTimer,
             &QTimer::timeout,
             this,
             [ this ]
             {
                 if ( m_process )
                 {
                     cWarning() << "ckbcomp failed, keyboard preview disabled";
                     toolDone( m_process, false );
                 }
             } );
}

KeyBoardPreview::~KeyBoardPreview()
{
    // A running tool would report back to a half-destroyed preview.
    if ( m_process )
    {
        // Disconnected before the kill, because the wait below can deliver finished() and that
        // would call toolDone().
        m_process->disconnect( this );
        m_process->kill();
        m_process->waitForFinished( 1000 );
        delete m_process;
    }
}

void
KeyBoardPreview::setLayout( const QString& newLayout )
{
    layout = newLayout;
}

// This is the call that asks for symbols, so the layout has to be set first. m_asked stays true
// from here on, which lets showEvent() catch up on a choice made while hidden.
void
KeyBoardPreview::setVariant( const QString& newVariant )
{
    variant = newVariant;
    m_asked = true;
    // A hidden preview (the page set up at start-up) waits until it is shown.
    if ( isVisible() )
    {
        requestCodes();
    }
}

void
KeyBoardPreview::showEvent( QShowEvent* event )
{
    QWidget::showEvent( event );
    // Until a choice has been made, showing the widget starts no tool. Later shows cost little,
    // since requestCodes() returns at once for a key already shown.
    if ( m_asked )
    {
        requestCodes();
    }
}

// The newline keeps the two names apart, so layout "a" with variant "bc" differs from "ab" with
// "c"; startTool() splits at the same character.
QString
KeyBoardPreview::currentKey() const
{
    return layout + QLatin1Char( '\n' ) + variant;
}

void
KeyBoardPreview::requestCodes()
{
    if ( layout.isEmpty() )
    {
        return;
    }
    const QString key = currentKey();
    // Also true after a failed run for this choice, because toolDone() marks that key as shown.
    if ( key == m_shownKey )
    {
        return;
    }
    const auto compiled = m_compiled.constFind( key );
    if ( compiled != m_compiled.constEnd() )
    {
        // Symbols, key and board shape change together before the repaint, and the signal comes
        // last so that receivers see the finished state.
        codes = compiled.value();
        m_shownKey = key;
        loadInfo();
        update();
        Q_EMIT codesLoaded();
        return;
    }
    // One tool at a time: a run for an earlier choice finishes (and is
    // kept), then the latest choice gets its turn.
    if ( !m_process )
    {
        startTool( key );
    }
}

void
KeyBoardPreview::startTool( const QString& key )
{
    // "de\nnodeadkeys" splits at 2 into "de" and "nodeadkeys"; "de\n" leaves an empty variant, for
    // which no -variant option is passed.
    const int split = key.indexOf( QLatin1Char( '\n' ) );
    const QString toolLayout = key.left( split );
    const QString toolVariant = key.mid( split + 1 );

    QStringList arguments = { QStringLiteral( "-model" ),
                              QStringLiteral( "pc106" ),
                              QStringLiteral( "-layout" ),
                              toolLayout,
                              QStringLiteral( "-compact" ) };
    if ( !toolVariant.isEmpty() )
    {
        arguments << QStringLiteral( "-variant" ) << toolVariant;
    }

    // Starts empty and replaces the inherited environment, so the tool runs in the C locale
    // whatever the user's language.
    QProcessEnvironment environment;
    environment.insert( QStringLiteral( "LANG" ), QStringLiteral( "C" ) );
    environment.insert( QStringLiteral( "LC_MESSAGES" ), QStringLiteral( "C" ) );

    auto* process = new QProcess( this );
    // Set before the start, since a failure to start may be reported from within start() and
    // toolDone() ignores a process that is not m_process.
    m_process = process;
    m_processKey = key;
    process->setProcessEnvironment( environment );
    connect( process,
             QOverload< int, QProcess::ExitStatus >::of( &QProcess::finished ),
             this,
             [ this, process ] { toolDone( process, true ); } );
    // Only a failed start is handled here, because it brings no finished() signal; a crash does,
    // and arrives through the connection above.
    connect( process,
             &QProcess::errorOccurred,
             this,
             [ this, process ]( QProcess::ProcessError error )
             {
                 if ( error == QProcess::FailedToStart )
                 {
                     cWarning() << "ckbcomp not found , keyboard preview disabled";
                     toolDone( process, false );
                 }
             } );
    // Started ahead of the process: if start() fails at once, toolDone() must find the timer
    // running to stop it, or it would keep running with no tool.
    m_toolTimer.start( m_toolTimeoutMs );
    process->start( QStringLiteral( "ckbcomp" ), arguments );
}

// Ends a run for all three outcomes: finished, not started and timed out. Only the process in
// m_process is accepted, so a run is settled once.
void
KeyBoardPreview::toolDone( QProcess* process, bool ok )
{
    if ( process != m_process )
    {
        return;
    }
    m_toolTimer.stop();
    // Cleared so that requestCodes() at the end can start the next tool; the disconnect keeps the
    // kill below from reporting back here.
    m_process = nullptr;
    process->disconnect( this );
    if ( ok )
    {
        // Whatever the exit status: a tool that complains but prints lines is read all the same.
        m_compiled.insert( m_processKey, parseCodes( process->readAllStandardOutput() ) );
    }
    else
    {
        // The picture stays as it was; choosing the layout again later tries once more.
        if ( m_processKey == currentKey() )
        {
            // Without this mark the requestCodes() call below would start the same failing tool
            // again at once, without end. If the choice has changed meanwhile, the mark is left
            // alone and the new choice gets its run.
            m_shownKey = m_processKey;
        }
        process->kill();
    }
    // Deleting a running QProcess waits for it: let it go once it has ended.
    if ( process->state() == QProcess::NotRunning )
    {
        process->deleteLater();
    }
    else
    {
        // The process is its own receiver here, so this connection is separate from those to the
        // preview that were just cut.
        connect( process,
                 QOverload< int, QProcess::ExitStatus >::of( &QProcess::finished ),
                 process,
                 &QObject::deleteLater );
    }

    // Shows the new symbols, or starts the tool for a choice made during the run. A hidden preview
    // leaves this to showEvent().
    if ( isVisible() )
    {
        requestCodes();
    }
}

// Only the layout name decides the shape of the board; the variant plays no part.
void
KeyBoardPreview::loadInfo()
{
    if ( layout == QLatin1String( "us" ) || layout == QLatin1String( "th" ) )
    {
        kb = &kb104;
    }
    else if ( layout == QLatin1String( "jp" ) )
    {
        kb = &kb106;
    }
    else
    {
        kb = &kb105;
    }
}

// Accepts two spellings: "U+0061" drops two characters and "+U+0061" three, and both leave "0061",
// the letter a. Anything else, such as a symbol name, gives an empty string and so a blank label.
QString
KeyBoardPreview::fromUnicodeString( const QString& raw )
{
    int skip = 0;
    if ( raw.startsWith( QLatin1String( "U+" ) ) )
    {
        skip = 2;
    }
    else if ( raw.startsWith( QLatin1String( "+U" ) ) )
    {
        skip = 3;
    }
    else
    {
        return QString();
    }
    bool ok = false;
    const uint value = raw.mid( skip ).toUInt( &ok, 16 );
    return QString( QChar( static_cast< ushort >( ok ? ( value & 0xFFFF ) : 0 ) ) );
}

// The result is indexed by key code minus one. Lines without a usable key code or with fewer than
// four symbols are skipped, and their keys stay blank.
QList< KeyBoardPreview::Code >
KeyBoardPreview::parseCodes( const QByteArray& output )
{
    QList< Code > result;
    const QStringList lines = QString::fromUtf8( output ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    for ( const QString& line : lines )
    {
        if ( !line.startsWith( QLatin1String( "keycode" ) ) || !line.contains( QLatin1Char( '=' ) ) )
        {
            continue;
        }
        // ckbcomp leaves out some key codes (85 for every layout, more for
        // others): the number on the line says which key this is, not the
        // line's position.
        bool numberOk = false;
        // Drops the seven letters of "keycode", so "keycode  16 = U+0071 ..." leaves "16" once
        // trimmed.
        const int keyCode = line.section( QLatin1Char( '=' ), 0, 0 ).mid( 7 ).trimmed().toInt( &numberOk );
        // The upper bound also limits how far the padding below can grow the list.
        if ( !numberOk || keyCode < 1 || keyCode > 1024 )
        {
            continue;
        }
        const QStringList fields = line.section( QLatin1Char( '=' ), 1, 1 ).trimmed().split( QLatin1Char( ' ' ) );
        if ( fields.size() < 4 )
        {
            continue;
        }
        Code code;
        code.regular = fromUnicodeString( fields[ 0 ] );
        code.shift = fromUnicodeString( fields[ 1 ] );
        code.ctrl = fromUnicodeString( fields[ 2 ] );
        code.alt = fromUnicodeString( fields[ 3 ] );
        // A Ctrl or Alt symbol equal to the plain one adds nothing and is stored as empty.
        if ( code.ctrl == code.regular )
        {
            code.ctrl.clear();
        }
        if ( code.alt == code.regular )
        {
            code.alt.clear();
        }
        // Fills gaps with empty entries: with 84 entries and key code 86 two are added, and the
        // code lands at index 85. Lines may come in any order, and a repeated code replaces the
        // earlier one.
        while ( result.size() < keyCode )
        {
            result.append( Code() );
        }
        result[ keyCode - 1 ] = code;
    }
    return result;
}

// The member pointer picks which of the four symbols to return. Codes outside the list give an
// empty string, so before the first result the keys are drawn without labels.
QString
KeyBoardPreview::codeText( int code, QString Code::*symbol ) const
{
    if ( code < 1 || code > codes.size() )
    {
        return QString();
    }
    return codes.at( code - 1 ).*symbol;
}

QString
KeyBoardPreview::regular_text( int code ) const
{
    return codeText( code, &Code::regular );
}

QString
KeyBoardPreview::shift_text( int code ) const
{
    return codeText( code, &Code::shift );
}

QString
KeyBoardPreview::ctrl_text( int code ) const
{
    return codeText( code, &Code::ctrl );
}

QString
KeyBoardPreview::alt_text( int code ) const
{
    return codeText( code, &Code::alt );
}

// Fifteen key widths and fourteen gaps span the width, and the height holds four rows. For 500
// pixels the key is ( 500 - 7 - 84 ) / 15 = 27 and the height 27 * 4 + 30 + 1 = 139, the minimum
// size. resizeEvent() uses the same formula, and the two must agree.
int
KeyBoardPreview::heightForWidth( int width ) const
{
    const int spacing = 6;
    const int keyWidthFor = ( width - 7 - 14 * spacing ) / 15;
    return qMax( minimumHeight(), keyWidthFor * 4 + spacing * 5 + 1 );
}

// Sets the measures that paintEvent() draws with, and caps the height so that no empty band
// appears below the last row.
void
KeyBoardPreview::resizeEvent( QResizeEvent* event )
{
    keySpacing = 6;
    usableWidth = width() - 7;
    keyWidth = ( usableWidth - 14 * keySpacing ) / 15;
    setMaximumHeight( keyWidth * 4 + keySpacing * 5 + 1 );
    QWidget::resizeEvent( event );
}

// Draws row by row and notes where each row's keys end, then adds the Return key, whose shape
// depends on those ends in the second and third rows.
void
KeyBoardPreview::paintEvent( QPaintEvent* event )
{
    QPainter p( this );
    p.setRenderHint( QPainter::Antialiasing );

    p.setBrush( QColor( 214, 214, 214 ) );
    p.drawRect( rect() );

    const QPen pen( QBrush( QColor( 88, 88, 88 ) ), 1 );
    p.setPen( pen );
    p.setBrush( QColor( 88, 88, 88 ) );
    p.setBackgroundMode( Qt::TransparentMode );
    // Half a pixel puts one-pixel outlines on pixel centres, which keeps them sharp under
    // antialiasing.
    p.translate( 0.5, 0.5 );

    const int rx = 3;
    int x = 6;
    int y = 6;
    // Zero marks the top row, which has no wide key at its left; from the second row on the value
    // is that key's width.
    int first_key_w = 0;
    int remaining_x[] = { 0, 0, 0, 0 };
    int remaining_widths[] = { 0, 0, 0, 0 };

    for ( int i = 0; i < 4; ++i )
    {
        if ( first_key_w > 0 )
        {
            // Each row's left key grows from the one above: with 27-pixel keys the widths are 37,
            // 50 and 68.
            first_key_w = int( first_key_w * 1.375 );
            if ( kb == &kb105 && i == 3 )
            {
                // The bottom row of this board has one more key, so its left key shrinks from 68
                // to 34 pixels to make room.
                first_key_w = int( keyWidth * 1.275 );
            }
            p.drawRoundedRect( QRectF( 6, y, first_key_w, keyWidth ), rx, rx );
            x = 6 + first_key_w + keySpacing;
        }
        else
        {
            first_key_w = keyWidth;
        }

        const QList< int > rowCodes = kb->rows.value( i );
        const bool last_end = ( i == 1 && !kb->extendedReturn );
        // Tracks the space from x to the right edge, so the last key of the second row can fill it
        // when Return is flat: 48 pixels instead of 27 in a 500-pixel widget.
        int rw = usableWidth - x;
        int ii = 0;
        for ( int k : rowCodes )
        {
            QRectF rect( x, y, keyWidth, keyWidth );
            if ( ii == rowCodes.size() - 1 && last_end )
            {
                rect.setWidth( rw );
            }
            p.drawRoundedRect( rect, rx, rx );

            // Moves only the left and top edges inwards, which insets the labels after the key
            // itself has been drawn.
            rect.adjust( 5, 1, 0, 0 );
            p.setPen( QColor( 158, 222, 0 ) );
            p.setFont( shiftFont );
            p.drawText( rect, Qt::AlignLeft | Qt::AlignTop, shift_text( k ) );

            rect.setBottom( rect.bottom() - 2.5 );
            p.setPen( QColor( 255, 255, 255 ) );
            p.setFont( keyFont );
            p.drawText( rect, Qt::AlignLeft | Qt::AlignBottom, regular_text( k ) );

            // The label colours changed the pen; without this the next key's outline would be
            // white.
            p.setPen( pen );
            rw = rw - keyWidth - keySpacing;
            x = x + keyWidth + keySpacing;
            ++ii;
        }

        remaining_x[ i ] = x;
        remaining_widths[ i ] = usableWidth - x;
        // The top and bottom rows end in a key that reaches the right edge. The second row is
        // filled by its stretched last key or the tall Return, the third by the Return drawn after
        // the loop.
        if ( i != 1 && i != 2 )
        {
            p.drawRoundedRect( QRectF( x, y, remaining_widths[ i ], keyWidth ), rx, rx );
        }

        x = 6;
        y = y + keySpacing + keyWidth;
    }

    if ( kb->extendedReturn )
    {
        // The side of the box around each corner arc, so the radius is 3, like the rx of the other
        // keys.
        const int r = 6;
        const int A = remaining_x[ 1 ];
        const int W = remaining_widths[ 1 ];
        const int B = remaining_x[ 2 ];
        const int T1 = 6 + keySpacing + keyWidth;
        // Doubling the 3 gives the top margin of 6, so this is the top of the third row: 72 with
        // 27-pixel keys, the same as the flat branch's T2.
        const int T2 = 2 * ( keySpacing + keyWidth + 3 );
        const int k = keyWidth;

        QPainterPath pp;
        // The outline runs clockwise from the upper left, hence the negative sweeps. A is the left
        // edge of the upper part and B that of the lower; the step between them at T1 + k is left
        // square.
        pp.moveTo( A, T1 + r );
        pp.arcTo( A, T1, r, r, 180, -90 );
        pp.lineTo( A + W - r, T1 );
        pp.arcTo( A + W - r, T1, r, r, 90, -90 );
        pp.lineTo( A + W, T2 + k - r );
        pp.arcTo( A + W - r, T2 + k - r, r, r, 0, -90 );
        pp.lineTo( B + r, T2 + k );
        pp.arcTo( B, T2 + k - r, r, r, -90, -90 );
        pp.lineTo( B, T1 + k );
        pp.lineTo( A + r, T1 + k );
        pp.arcTo( A, T1 + k - r, r, r, -90, -90 );
        pp.closeSubpath();
        p.drawPath( pp );
    }
    else
    {
        // The flat Return takes what is left of the third row, from the end of its keys to the
        // right edge.
        const int B = remaining_x[ 2 ];
        const int T2 = 6 + 2 * ( keySpacing + keyWidth );
        p.drawRoundedRect( QRectF( B, T2, usableWidth - B, keyWidth ), rx, rx );
    }

    QWidget::paintEvent( event );
}
