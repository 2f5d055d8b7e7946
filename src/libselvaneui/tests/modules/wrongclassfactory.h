/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_MODULES_WRONGCLASSFACTORY_H
#define SELVANEUI_TESTS_MODULES_WRONGCLASSFACTORY_H

#include "modulesystem/pluginfactory.h"

/** @brief Whatever it is asked for, this plug-in's factory makes a plain QObject.
 *
 * The application's properties "wrongClassMade" and "wrongClassObjects"
 * count the objects made and alive, so a test can see that the loader
 * deleted the one it got.
 */
class WrongClassFactory : public Selvane::PluginFactory
{
    Q_OBJECT
    Q_INTERFACES( Selvane::PluginFactory )
    Q_PLUGIN_METADATA( IID SelvanePluginFactory_iid )
public:
    WrongClassFactory();
    ~WrongClassFactory() override;

protected:
    QObject* create( const char* iface, QWidget* parentWidget, QObject* parent, const QString& keyword ) override;
};

#endif
