/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionlabelsview.h"

#include "core/colorutils.h"
#include "core/partitionmodel.h"

#include "gui/guihelpers.h"

#include <kpmcore/core/device.h>
#include <kpmcore/fs/filesystem.h>

#include <KFormat>

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace
{
constexpr int LAYOUT_MARGIN = 4;
constexpr int CORNER_RADIUS = 2;

// Fixed once, from the default font, when the first legend is made.
int
labelPartitionSquareMargin()
{
    // An ascent of 14 gives max( 12, 18 ) = 18, one of 26 gives 24.
    static const int margin = std::max( QFontMetrics( SelvaneUtils::defaultFont() ).ascent() - 2, 18 );
    return margin;
}

int
labelsMargin()
{
    return labelPartitionSquareMargin();
}

// Free space below this is left out of the legend: it is alignment slack, not room.
constexpr qint64 MINIMUM_LABELLED_FREE_SPACE = 10 * 1024 * 1024;

// The fill is inset by a pixel to leave room for the outline. The translation is undone, but pen,
// brush and render hint stay changed for the caller.
void
drawPartitionSquare( QPainter* painter, const QRect& rect, const QColor& color )
{
    painter->fillRect( rect.adjusted( 1, 1, -1, -1 ), color );
    painter->setRenderHint( QPainter::Antialiasing, true );
    painter->setPen( QGuiApplication::palette().shadow().color() );
    painter->setBrush( Qt::NoBrush );
    painter->translate( .5, .5 );
    painter->drawRoundedRect( rect.adjusted( 0, 0, -1, -1 ), CORNER_RADIUS, CORNER_RADIUS );
    painter->translate( -.5, -.5 );
}

// Uses the same highlight formula as the selected section of the bar, so both views mark a
// partition alike. Unlike drawPartitionSquare() it restores the painter's state.
void
drawSelectionSquare( QPainter* painter, const QRect& rect, const QColor& color )
{
    painter->save();
    painter->setPen( QPen( color.darker( 200 ), 1 ) );
    QColor highlight = QGuiApplication::palette().highlight().color().lighter( 500 );
    highlight.setAlpha( 120 );
    painter->setBrush( highlight );
    painter->translate( .5, .5 );
    painter->drawRoundedRect( rect.adjusted( 0, 0, -1, -1 ), CORNER_RADIUS, CORNER_RADIUS );
    painter->restore();
}
}  // namespace

PartitionLabelsView::PartitionLabelsView( QWidget* parent )
    : PartitionItemView( parent )
{
    setObjectName( QStringLiteral( "partitionLabel" ) );
}

// The height depends on how the labels wrap at the present width. LAYOUT_MARGIN accounts for the
// gap that paintEvent() leaves above them.
QSize
PartitionLabelsView::sizeHint() const
{
    if ( !model() )
    {
        return QSize();
    }
    return QSize( -1, sizeForAllLabels( rect().width() ).height() + LAYOUT_MARGIN );
}

// Returns the device when the model has one without a partition table, else null, which callers
// use as the test. The row check keeps this label from being painted over ordinary ones.
Device*
PartitionLabelsView::unknownDisklabelDevice() const
{
    auto* partitionModel = qobject_cast< PartitionModel* >( model() );
    if ( !partitionModel || partitionModel->rowCount() > 0 )
    {
        return nullptr;
    }
    Device* device = partitionModel->device();
    return device && !device->partitionTable() ? device : nullptr;
}

void
PartitionLabelsView::paintEvent( QPaintEvent* )
{
    QPainter painter( viewport() );
    painter.fillRect( rect(), palette().window() );
    painter.setRenderHint( QPainter::Antialiasing );

    QRect labelsRect = rect();
    labelsRect.setTop( labelsRect.top() + LAYOUT_MARGIN );
    drawLabels( &painter, labelsRect, QModelIndex() );
}

QStringList
PartitionLabelsView::buildUnknownDisklabelTexts( Device* device ) const
{
    // Sectors times sector size: 2097152 sectors of 512 bytes are 1073741824 bytes, shown as 1.0
    // GiB.
    return { QObject::tr( "Unpartitioned space or unknown partition table" ),
             KFormat( QLocale() ).formatByteSize( double( device->totalLogical() * device->logicalSize() ), 1 ) };
}

// Roles are read from the given index, the column texts from its siblings in the same row. The
// order of the tests sets the priority: a new partition goes by its label before its mount point,
// an existing one by the detected system before its own name.
QStringList
PartitionLabelsView::buildTexts( const QModelIndex& index ) const
{
    const int fsType = index.data( PartitionModel::FileSystemTypeRole ).toInt();
    QString firstLine;
    if ( index.data( PartitionModel::IsPartitionNewRole ).toBool() )
    {
        const QString label = index.data( PartitionModel::FileSystemLabelRole ).toString();
        const QString mountPoint = index.sibling( index.row(), PartitionModel::MountPointColumn ).data().toString();
        if ( !label.isEmpty() )
        {
            firstLine = label;
        }
        else if ( mountPoint == QStringLiteral( "/" ) )
        {
            firstLine = m_customNewRootLabel.isEmpty() ? tr( "Root" ) : m_customNewRootLabel;
        }
        else if ( mountPoint == QStringLiteral( "/home" ) )
        {
            firstLine = tr( "Home" );
        }
        else if ( mountPoint == QStringLiteral( "/boot" ) )
        {
            firstLine = tr( "Boot" );
        }
        else if ( mountPoint.contains( QStringLiteral( "/efi" ) ) && fsType == FileSystem::Fat32 )
        {
            // "/boot/efi" on FAT32 ends up here, since the test for "/boot" above is an exact one.
            // An ext4 partition there falls through to the general mount-point text.
            firstLine = tr( "EFI system" );
        }
        else if ( fsType == FileSystem::LinuxSwap )
        {
            firstLine = tr( "Swap" );
        }
        else if ( !mountPoint.isEmpty() )
        {
            firstLine = tr( "New partition for %1" ).arg( mountPoint );
        }
        else
        {
            firstLine = tr( "New partition" );
        }
    }
    else
    {
        firstLine = index.data( PartitionModel::OsproberNameRole ).toString();
        if ( firstLine.isEmpty() )
        {
            firstLine = index.data().toString();
            if ( firstLine.startsWith( QStringLiteral( "/dev/" ) ) )
            {
                // Drops the five characters of "/dev/", so "/dev/sda1" reads "sda1".
                firstLine.remove( 0, 5 );
            }
        }
    }

    const QString sizeText = index.sibling( index.row(), PartitionModel::SizeColumn ).data().toString();
    QString secondLine;
    if ( index.data( PartitionModel::IsFreeSpaceRole ).toBool() || fsType == FileSystem::Extended )
    {
        secondLine = sizeText;
    }
    else
    {
        const QString fsText = index.sibling( index.row(), PartitionModel::FileSystemColumn ).data().toString();
        // The two-argument arg() fills both places at once, so a percent sign in the first text is
        // not taken for a placeholder.
        secondLine = tr( "%1  %2", "size, file system" ).arg( sizeText, fsText );
    }
    return { firstLine, secondLine };
}

// As wide as the longest line plus the room for the square, as high as the lines together.
// Painting, the size hint and hit-testing all measure with this, which keeps their line breaks in
// step.
QSize
PartitionLabelsView::sizeForLabel( const QStringList& text ) const
{
    int width = 0;
    int height = 0;
    for ( const QString& line : text )
    {
        const QSize lineSize = fontMetrics().size( Qt::TextSingleLine, line );
        width = std::max( width, lineSize.width() );
        height += lineSize.height();
    }
    return QSize( width + labelPartitionSquareMargin(), height );
}

void
PartitionLabelsView::drawLabel(
    QPainter* painter, const QStringList& texts, const QColor& color, const QPoint& pos, bool selected )
{
    painter->setPen( Qt::black );
    int vertOffset = 0;
    for ( const QString& text : texts )
    {
        const QSize textSize = fontMetrics().size( Qt::TextSingleLine, text );
        painter->drawText( pos.x() + labelPartitionSquareMargin(), pos.y() + vertOffset + textSize.height() / 2, text );
        vertOffset += textSize.height();
        painter->setPen( Qt::gray );
    }
    painter->setPen( Qt::black );

    // Five pixels smaller than the text's indent, which leaves a gap between square and text; an
    // indent of 18 gives a square of 13.
    const QRect squareRect( pos.x(), pos.y() - 3, labelPartitionSquareMargin() - 5, labelPartitionSquareMargin() - 5 );
    drawPartitionSquare( painter, squareRect, color );
    if ( selected )
    {
        drawSelectionSquare( painter, squareRect.adjusted( 2, 2, -2, -2 ), color );
    }
}

bool
PartitionLabelsView::isSelected( const QModelIndex& index ) const
{
    return selectionMode() != QAbstractItemView::NoSelection && selectionModel()
        && !selectionModel()->selectedIndexes().isEmpty() && selectionModel()->selectedIndexes().first() == index;
}

// Lays the labels out in lines from left to right while painting them. sizeForAllLabels() and
// labelRects() repeat this walk, so a change to the wrapping or the spacing has to be made in all
// three.
void
PartitionLabelsView::drawLabels( QPainter* painter, const QRect& rect, const QModelIndex& parent )
{
    if ( !qobject_cast< PartitionModel* >( model() ) )
    {
        return;
    }

    int labelX = rect.x();
    int labelY = rect.y();
    for ( const QModelIndex& index : getIndexesToDraw( parent ) )
    {
        const QStringList texts = buildTexts( index );
        const QSize labelSize = sizeForLabel( texts );
        const QColor color = index.data( Qt::DecorationRole ).value< QColor >();

        // In a width of 400, labels of 150 with a gap of 18 start at 0 and 168; the third would
        // end at 486 and wraps. With a height of 32 the next line is 40 lower.
        if ( labelX + labelSize.width() > rect.width() )
        {
            labelX = rect.x();
            labelY += labelSize.height() + labelSize.height() / 4;
        }

        if ( selectionMode() != QAbstractItemView::NoSelection && index == hoveredIndex() )
        {
            painter->save();
            QRect labelRect( QPoint( labelX, labelY ), labelSize );
            // Up by 4 to line up with the text, whose baselines sit half a line down.
            labelRect.adjust( 0, -4, 0, -8 );
            painter->translate( 0.5, 0.5 );
            const QRect hoverRect = labelRect.adjusted( 0, 0, -1, -1 );
            painter->setBrush( QGuiApplication::palette().window().color().lighter( 102 ) );
            painter->setPen( Qt::NoPen );
            painter->drawRoundedRect( hoverRect, CORNER_RADIUS, CORNER_RADIUS );
            painter->restore();
        }

        drawLabel( painter, texts, color, QPoint( labelX, labelY ), isSelected( index ) );
        labelX += labelSize.width() + labelsMargin();
    }

    // Non-null only when the model has no rows, so the loop above has painted nothing and this
    // label can take the first place.
    if ( Device* device = unknownDisklabelDevice() )
    {
        drawLabel( painter,
                   buildUnknownDisklabelTexts( device ),
                   ColorUtils::unknownDisklabelColor(),
                   QPoint( rect.x(), rect.y() ),
                   false );
    }
}

QSize
PartitionLabelsView::sizeForAllLabels( int maxLineWidth ) const
{
    if ( !qobject_cast< PartitionModel* >( model() ) )
    {
        return QSize();
    }
    int lineLength = 0;
    int numLines = 1;
    int labelHeight = 0;
    for ( const QModelIndex& index : getIndexesToDraw( QModelIndex() ) )
    {
        // The same walk as the painting: a label that starts a line is
        // followed by the margin too. Counting it without would promise
        // fewer lines than are painted, and cut the last ones off.
        const QSize labelSize = sizeForLabel( buildTexts( index ) );
        // A first label wider than the line adds a line as well, as painting moves it down too.
        if ( lineLength + labelSize.width() > maxLineWidth )
        {
            ++numLines;
            lineLength = 0;
        }
        lineLength += labelSize.width() + labelsMargin();
        labelHeight = std::max( labelHeight, labelSize.height() );
    }
    if ( Device* device = unknownDisklabelDevice() )
    {
        labelHeight = sizeForLabel( buildUnknownDisklabelTexts( device ) ).height();
    }
    // A quarter of the height separates lines: two lines of 32 need 64 + 8 = 72. Without labels
    // the height is 0.
    return QSize( maxLineWidth, numLines * labelHeight + ( numLines - 1 ) * labelHeight / 4 );
}

// Lists a parent before its children. Painting, measuring and hit-testing all go through this
// list, so what is left out here is neither shown nor clickable.
QModelIndexList
PartitionLabelsView::getIndexesToDraw( const QModelIndex& parent ) const
{
    QModelIndexList list;
    QAbstractItemModel* modl = model();
    if ( !modl )
    {
        return list;
    }
    for ( int row = 0; row < modl->rowCount( parent ); ++row )
    {
        const QModelIndex index = modl->index( row, 0, parent );
        if ( index.data( PartitionModel::IsFreeSpaceRole ).toBool()
             && index.data( PartitionModel::SizeRole ).toLongLong() < MINIMUM_LABELLED_FREE_SPACE )
        {
            continue;
        }
        const bool hasChildren = modl->hasChildren( index );
        // Hiding drops the extended partition itself; its logical partitions are still added
        // below.
        if ( !( hasChildren && m_extendedPartitionHidden ) )
        {
            list.append( index );
        }
        if ( hasChildren )
        {
            list += getIndexesToDraw( index );
        }
    }
    return list;
}

// Computed anew for each lookup, so it cannot lag behind the model or the width of the widget.
QVector< QPair< QModelIndex, QRect > >
PartitionLabelsView::labelRects() const
{
    QVector< QPair< QModelIndex, QRect > > rects;
    if ( !qobject_cast< PartitionModel* >( model() ) )
    {
        return rects;
    }
    // The walk of the painting, but from the top of the widget: hit-testing
    // starts LAYOUT_MARGIN above the painted labels, where their first text
    // line begins.
    const QRect area = rect();
    int labelX = area.x();
    int labelY = area.y();
    for ( const QModelIndex& index : getIndexesToDraw( QModelIndex() ) )
    {
        const QSize labelSize = sizeForLabel( buildTexts( index ) );
        if ( labelX + labelSize.width() > area.width() )
        {
            labelX = area.x();
            labelY += labelSize.height() + labelSize.height() / 4;
        }
        rects.append( { index, QRect( QPoint( labelX, labelY ), labelSize ) } );
        labelX += labelSize.width() + labelsMargin();
    }
    return rects;
}

// A point in the gap between labels gives an invalid index, which the selection filter then sees.
QModelIndex
PartitionLabelsView::indexAt( const QPoint& point ) const
{
    for ( const auto& label : labelRects() )
    {
        if ( label.second.contains( point ) )
        {
            return label.first;
        }
    }
    return QModelIndex();
}

// A partition without a label, such as a small free space, gives a null rect.
QRect
PartitionLabelsView::visualRect( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return QRect();
    }
    for ( const auto& label : labelRects() )
    {
        if ( label.first == index )
        {
            return label.second;
        }
    }
    return QRect();
}

void
PartitionLabelsView::setCustomNewRootLabel( const QString& text )
{
    m_customNewRootLabel = text;
    viewport()->repaint();
}

// Stores the flag without a repaint; the next walk over getIndexesToDraw() follows it.
void
PartitionLabelsView::setExtendedPartitionHidden( bool hidden )
{
    m_extendedPartitionHidden = hidden;
}

// Looks up the label at the top-left corner of the rect. The repaint comes from the
// selectionChanged connection that the base class makes.
void
PartitionLabelsView::setSelection( const QRect& rect, QItemSelectionModel::SelectionFlags flags )
{
    selectIfAllowed( indexAt( rect.topLeft() ), flags );
}
