/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_PLUGINFACTORY_H
#define SELVANEUI_MODULESYSTEM_PLUGINFACTORY_H

#include "selvaneuiexport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtPlugin>

/// @brief The interface id under which a module plug-in exports its factory.
#define SelvanePluginFactory_iid "org.selvane.PluginFactory/1"

namespace Selvane
{

/** @brief The object that a module plug-in exports; it makes the module's view step or job.
 *
 * Each plug-in declares one factory class with the macros at the end of
 * this file. Its constructor registers the one class the plug-in provides,
 * under an empty keyword; the module loaders then ask for an object of the
 * class they want:
 *
 * @code
 * // welcomeviewstep.h
 * SELVANE_PLUGIN_FACTORY_DECLARATION( WelcomeViewStepFactory )
 * // welcomeviewstep.cpp
 * SELVANE_PLUGIN_FACTORY_DEFINITION( WelcomeViewStepFactory, registerPlugin< WelcomeViewStep >(); )
 * // the loader
 * auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
 * Selvane::ViewStep* step = factory ? factory->create< Selvane::ViewStep >() : nullptr;
 * @endcode
 *
 * A registered class needs a constructor that takes its parent as a
 * QObject* (or as the parent type given to createInstance()).
 */
class SELVANEUI_EXPORT PluginFactory : public QObject
{
    Q_OBJECT
public:
    /// @brief Makes one object; the parent widget is there for classes that want it.
    using CreateInstanceFunction = QObject* (*) ( QWidget* parentWidget, QObject* parent );

    PluginFactory();
    ~PluginFactory() override;

    /** @brief A new object of a registered class that is (or derives from) T.
     *
     * Null when no such class was registered under @p keyword, or when the
     * plug-in made an object of another class; that object is deleted.
     */
    template < class T >
    T* create( QObject* parent = nullptr, const QString& keyword = QString() )
    {
        QObject* o = create( T::staticMetaObject.className(),
                             parent && parent->isWidgetType() ? static_cast< QWidget* >( parent ) : nullptr,
                             parent,
                             keyword );
        T* t = qobject_cast< T* >( o );
        if ( o && !t )
        {
            delete o;
        }
        return t;
    }

protected:
    /** @brief Makes an object of a registered class that derives from the class named @p iface.
     *
     * Only classes registered under @p keyword qualify; the first registered
     * one that fits is made. Null when none fits.
     */
    virtual QObject* create( const char* iface, QWidget* parentWidget, QObject* parent, const QString& keyword );

    void doRegisterPlugin( const QString& keyword,
                           const QMetaObject* metaObject,
                           CreateInstanceFunction instanceFunction );

    template < class impl, class ParentType >
    static QObject* createInstance( QWidget* parentWidget, QObject* parent )
    {
        Q_UNUSED( parentWidget )
        ParentType* p = nullptr;
        if ( parent )
        {
            p = qobject_cast< ParentType* >( parent );
            Q_ASSERT( p );
        }
        return new impl( p );
    }

    /// @brief Picks the creation function for a class whose constructor takes a QObject*.
    template < class impl >
    struct InheritanceChecker
    {
        CreateInstanceFunction createInstanceFunction( QObject* ) { return &createInstance< impl, QObject >; }
    };

    template < class T >
    void registerPlugin( const QString& keyword = QString(),
                         CreateInstanceFunction instanceFunction
                         = InheritanceChecker< T >().createInstanceFunction( reinterpret_cast< T* >( 0 ) ) )
    {
        doRegisterPlugin( keyword, &T::staticMetaObject, instanceFunction );
    }

private:
    struct Registration
    {
        QString keyword;
        const QMetaObject* metaObject;
        CreateInstanceFunction function;
    };
    QList< Registration > m_registrations;
};

}  // namespace Selvane

Q_DECLARE_INTERFACE( Selvane::PluginFactory, SelvanePluginFactory_iid )

/** @brief Declares a plug-in's factory class @p name (in a header).
 *
 * moc must see the expansion: a plug-in target lists this macro in its
 * AUTOMOC_MACRO_NAMES property, as selvane_add_plugin() does.
 */
#define SELVANE_PLUGIN_FACTORY_DECLARATION( name )        \
    class name : public Selvane::PluginFactory            \
    {                                                     \
        Q_OBJECT                                          \
        Q_INTERFACES( Selvane::PluginFactory )            \
        Q_PLUGIN_METADATA( IID SelvanePluginFactory_iid ) \
    public:                                               \
        explicit name();                                  \
        ~name() override;                                 \
    };

/// @brief Defines the factory @p name; @p registrations is the body of its constructor.
#define SELVANE_PLUGIN_FACTORY_DEFINITION( name, registrations )   \
    name::name()                                                   \
        : Selvane::PluginFactory() { registrations } name::~name() \
    {                                                              \
    }

#endif
