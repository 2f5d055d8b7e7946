/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_KEYBOARDPREVIEW_H
#define SELVANE_KEYBOARD_KEYBOARDPREVIEW_H

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class QProcess;

/** @brief A picture of a keyboard with the symbols of an X keyboard layout on its keys.
 *
 * The symbols come from the distribution's ckbcomp, which compiles the
 * layout into a console key map. Set the layout first, then the variant
 * (also when it is empty): the variant setter asks for the symbols and the
 * picture is repainted when they are there.
 *
 * The tool takes a good part of a second: it runs as a child process
 * without blocking the window, only once the preview is shown (a layout
 * chosen while it is hidden waits for that), and each layout and variant
 * is compiled once; choosing it again takes the kept symbols.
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
    ~KeyBoardPreview() override;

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
    /// True while the tool runs for some layout.
    bool isLoading() const { return m_process != nullptr; }
    /// How long the tool may run before it is stopped; 30 s unless a test says otherwise.
    void setToolTimeout( int milliseconds ) { m_toolTimeoutMs = milliseconds; }

    /// One key map symbol ("U+0041") to its character.
    static QString fromUnicodeString( const QString& raw );
    /** @brief The symbols of ckbcomp's key map @p output, indexed by key code.
     *
     * Position n - 1 holds key code n; codes the output skips stay empty.
     */
    static QList< Code > parseCodes( const QByteArray& output );

Q_SIGNALS:
    /// The symbols of the current layout and variant are in place.
    void codesLoaded();

protected:
    void resizeEvent( QResizeEvent* event ) override;
    void paintEvent( QPaintEvent* event ) override;
    void showEvent( QShowEvent* event ) override;

private:
    void loadInfo();
    /// Shows the kept symbols of the current layout, or starts the tool for them.
    void requestCodes();
    void startTool( const QString& key );
    void toolDone( QProcess* process, bool ok );
    QString currentKey() const;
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

    /// The symbols of every layout and variant compiled so far, by currentKey().
    QHash< QString, QList< Code > > m_compiled;
    QString m_shownKey;
    bool m_asked = false;  ///< setVariant() has been called
    QProcess* m_process = nullptr;
    QString m_processKey;
    QTimer m_toolTimer;
    int m_toolTimeoutMs;
};

#endif
