/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_OEMID_OEMPAGE_H
#define SELVANE_OEMID_OEMPAGE_H

#include <QWidget>

namespace Ui
{
class OEMPage;
}

/// The page that asks for the OEM batch identifier.
class OEMPage : public QWidget
{
    Q_OBJECT
public:
    OEMPage();
    ~OEMPage() override;

    QString batchIdentifier() const;
    void setBatchIdentifier( const QString& identifier );

private:
    Ui::OEMPage* m_ui;
};

#endif
