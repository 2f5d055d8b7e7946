/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LICENSE_LICENSEPAGE_H
#define SELVANE_LICENSE_LICENSEPAGE_H

#include "licenseentry.h"

#include <QList>
#include <QWidget>

#include <memory>

class LicenseWidget;
class Ui_LicensePage;

/** @brief The licence agreements and the one check box that accepts them all.
 *
 * With at least one required entry Next is enabled only while the box is
 * ticked; otherwise it is always enabled. The global-storage key
 * "licenseAgree" follows the box and is false from the moment the page exists.
 */
class LicensePage : public QWidget
{
    Q_OBJECT
public:
    explicit LicensePage( QWidget* parent = nullptr );
    ~LicensePage() override;

    /// @brief Replaces the listed entries, in this order; the box counts as not ticked afterwards.
    void setEntries( const QList< LicenseEntry >& entries );

    bool isNextEnabled() const { return m_isNextEnabled; }

    /// @brief Sets "licenseAgree" to @p v.
    void updateGlobalStorage( bool v ) const;

    /// @brief The entry widgets in configuration order.
    const QList< LicenseWidget* >& entryWidgets() const { return m_entries; }

public Q_SLOTS:
    void checkAcceptance( bool accepted );

Q_SIGNALS:
    void nextStatusChanged( bool enabled );

private:
    bool m_isNextEnabled = false;
    bool m_allLicensesOptional = false;
    std::unique_ptr< Ui_LicensePage > ui;
    QList< LicenseWidget* > m_entries;
};

#endif
