/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_TIMEZONEWIDGET_H
#define SELVANE_LOCALE_TIMEZONEWIDGET_H

#include "localeglobal.h"

#include <QByteArray>
#include <QFont>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

/** @brief The clickable world map of the locale page.
 *
 * Draws the map, highlights the band of the current location's UTC offset,
 * and marks the location with a pin and its name. A left click selects the
 * location of the time-zone table nearest to the click and emits
 * locationChanged(); setting the location from code does not.
 *
 * The pictures are ":/images/bg.png", ":/images/pin.png" and one overlay
 * ":/images/timezone_<offset>.png" for each offset of offsetNames(). They are
 * drawn through getLocationPosition(), so a point of the table lands on its
 * own place of the map and of its overlay.
 *
 * Which overlay lights up where is read once per process from the 38
 * pictures on a worker thread; only the overlay shown is kept in memory. A
 * location set before that is done gets its overlay when it is
 * (zonesReady()).
 */
class TimeZoneWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeZoneWidget( QWidget* parent = nullptr );

    /// @brief Selects the first location of @p region whose zone is @p zone; nothing changes when there is none.
    void setCurrentLocation( QString region, QString zone );
    /// @brief Selects @p location and shows the overlay of its offset.
    void setCurrentLocation( LocaleGlobal::Location location );
    LocaleGlobal::Location getCurrentLocation() const { return m_currentLocation; }

    /// @brief The map point of a coordinate, for the widget's current size.
    QPoint getLocationPosition( double longitude, double latitude ) const;

    QSize sizeHint() const override;
    int heightForWidth( int width ) const override;

    /// @brief The offsets of the overlays, in the order they are tried ("0.0", "1.0", ... "-11.0").
    static QStringList offsetNames();
    /// @brief The index in offsetNames() of the overlay shown now; -1 when none is.
    int currentZoneIndex() const { return m_currentZoneIndex; }
    /// @brief True once the overlays' areas are known; until then no overlay is shown.
    bool zonesReady() const { return !m_zoneIndex.isEmpty(); }

Q_SIGNALS:
    void locationChanged( const LocaleGlobal::Location& location );

protected:
    void paintEvent( QPaintEvent* event ) override;
    void mousePressEvent( QMouseEvent* event ) override;

private:
    /// @brief Picks the overlay of the current location's point, keeping the previous one off every overlay.
    void updateZoneImage();
    /// @brief Where the map is drawn: the pictures' proportions, as large as fits, centred.
    QRect mapRect() const;
    /// @brief The point of a coordinate on a map of @p size.
    static QPoint positionOnMap( const QSize& size, double longitude, double latitude );

    QFont m_labelFont;
    QImage m_background;
    QImage m_pin;
    QImage m_currentZoneImage;
    /// Per map pixel (row by row): 1 + the index of the first overlay lit there, 0 for none.
    QByteArray m_zoneIndex;
    QFutureWatcher< QByteArray > m_zoneIndexWatcher;
    bool m_zonePending = false;
    int m_currentZoneIndex = -1;
    // The pictures at the size they are shown at, made again when it changes.
    QImage m_shownBackground;
    QImage m_shownZoneImage;
    int m_shownZoneIndex = -2;
    LocaleGlobal::Location m_currentLocation;
};

#endif
