/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NETINSTALL_NETINSTALLPAGE_H
#define SELVANE_NETINSTALL_NETINSTALLPAGE_H

#include "packagetreeitem.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class PackageModel;
class QNetworkReply;
class Ui_Page_NetInst;

/** @brief Fetches the distribution's package-group list and shows it as a tree to tick.
 *
 * The list is fetched once (http, https or file URLs) and read as YAML by
 * PackageModel. checkReady() is emitted once per answer: true when the list
 * was read, otherwise the negation of "required". A request that gets no
 * answer within requestTimeout() is aborted and counts as failed.
 *
 * The answer is read only up to maxDownloadSize(); a larger one is stopped
 * and refused. It is parsed on a worker thread, so that a large list does
 * not hold up the window; checkReady() follows once it is read.
 *
 * Scripts in a list are run as root in the target, so a list that carries
 * any is taken only when it came over HTTPS or from a local file.
 */
class NetInstallPage : public QWidget
{
    Q_OBJECT
public:
    explicit NetInstallPage( QWidget* parent = nullptr );
    ~NetInstallPage() override;

    void setRequired( bool required ) { m_required = required; }

    /// @brief Sends the one request for the list at @p url; the answer arrives later.
    void loadGroupList( const QString& url );

    /// @brief How long the request may take before it is given up (default 30 s).
    void setRequestTimeout( int milliseconds ) { m_timeout.setInterval( milliseconds ); }
    int requestTimeout() const { return m_timeout.interval(); }

    /// @brief How large the list may be, in bytes (default 4 MiB); the download stops past it.
    void setMaxDownloadSize( qint64 bytes ) { m_maxDownloadSize = bytes; }
    qint64 maxDownloadSize() const { return m_maxDownloadSize; }

    /// @brief Gives the package tree the keyboard focus.
    void onActivate();

    /// @brief The chosen packages; empty, with a warning, when no list was read.
    QList< PackageTreeItem::ItemData > selectedPackages() const;

    /** @brief Parses @p yamlData and makes the package model.
     *
     * A list with scripts is refused unless @p scriptsTrusted (it came over
     * HTTPS or from a local file). On failure the model stays as it was.
     */
    bool readGroups( const QByteArray& yamlData, bool scriptsTrusted = false );

    /// @brief The package model; null until a list was read.
    PackageModel* model() const { return m_groups; }

public Q_SLOTS:
    void dataIsHere( QNetworkReply* reply );

Q_SIGNALS:
    void checkReady( bool ready );

private:
    struct ParsedGroups;
    using ParseResult = std::shared_ptr< ParsedGroups >;
    static ParseResult parseGroups( const QByteArray& yamlData );
    bool applyGroups( ParsedGroups& parsed, bool scriptsTrusted );
    void showGroups();
    void refuseGroups( const QString& url, const QList< QByteArray >& headers );

    std::unique_ptr< Ui_Page_NetInst > ui;
    QNetworkAccessManager m_networkManager;
    PackageModel* m_groups = nullptr;
    bool m_required = false;
    QTimer m_timeout;
    QPointer< QNetworkReply > m_reply;
    QUrl m_requestUrl;
    bool m_timedOut = false;
    qint64 m_maxDownloadSize = 4 * 1024 * 1024;
    QFutureWatcher< ParseResult > m_parsing;
};

#endif
