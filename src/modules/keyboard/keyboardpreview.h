/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_KEYBOARDPREVIEW_H
#define SELVANE_KEYBOARD_KEYBOARDPREVIEW_H

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

/** @brief A picture of a keyboard with the symbols of an X keyboard layout on its keys.
 *
 * The symbols come from the distribution's ckbcomp, which compiles the
 * layout into a console key map. Set the layout first, then the variant
 * (also when it is empty): the variant setter reloads and repaints.
 */
class KeyBoardPreview : public QWidget
{
    Q_OBJECT
public:
    /// One physical key arrangement: console key codes per row, leading and trailing keys excluded.
    struct KB
    {
        bool extendedReturn = false;
        QList< QList< int > > rows;
    };

    /// The symbols of one key code; each is at most one character.
    struct Code
    {
        QString regular;
        QString shift;
        QString ctrl;
        QString alt;
    };

    explicit KeyBoardPreview( QWidget* parent = nullptr );

    void setLayout( const QString& layout );
    void setVariant( const QString& variant );

    QString regular_text( int code ) const;
    QString shift_text( int code ) const;
    QString ctrl_text( int code ) const;
    QString alt_text( int code ) const;

    // Keys grow with the width: a layout must give the rows their height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth( int width ) const override;

    /// The arrangement in use, for tests.
    const KB* arrangement() const { return kb; }
    const KB& arrangement104() const { return kb104; }
    const KB& arrangement105() const { return kb105; }
    const KB& arrangement106() const { return kb106; }
    int currentKeyWidth() const { return keyWidth; }

    /// One key map symbol ("U+0041") to its character.
    static QString fromUnicodeString( const QString& raw );
    /** @brief The symbols of ckbcomp's key map @p output, indexed by key code.
     *
     * Position n - 1 holds key code n; codes the output skips stay empty.
     */
    static QList< Code > parseCodes( const QByteArray& output );

protected:
    void resizeEvent( QResizeEvent* event ) override;
    void paintEvent( QPaintEvent* event ) override;

private:
    void loadInfo();
    bool loadCodes();
    QString codeText( int code, QString Code::*symbol ) const;

    QString layout;
    QString variant;
    QFont keyFont;
    QFont shiftFont;
    KB* kb;
    KB kb104;
    KB kb105;
    KB kb106;
    QList< Code > codes;
    int keySpacing = 0;
    int usableWidth = 0;
    int keyWidth = 0;
};

#endif
