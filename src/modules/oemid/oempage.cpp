/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "oempage.h"

#include "ui_oempage.h"

#include "utils/retranslator.h"

// Wraps a generated form around one text field, which callers read and set as a plain string, and
// registers a callback that sets the form's texts again for retranslation.
OEMPage::OEMPage()
    : QWidget( nullptr )
    , m_ui( new Ui::OEMPage )
{
    m_ui->setupUi( this );
    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { m_ui->retranslateUi( this ); } );
}

OEMPage::~OEMPage()
{
    // The form object is no QObject and has no parent to delete it.
    delete m_ui;
}

QString
OEMPage::batchIdentifier() const
{
    return m_ui->batchIdentifier->text();
}

void
OEMPage::setBatchIdentifier( const QString& identifier )
{
    m_ui->batchIdentifier->setText( identifier );
}
