/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_YAML_H
#define SELVANE_UTILS_YAML_H

#include "selvaneexport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <yaml-cpp/yaml.h>

/** @brief YAML to variants and back.
 *
 * Scalars are typed: plain true/false (any of true, True, TRUE) become
 * booleans, plain integers and decimals become numbers, plain null, ~ and
 * empty values become an invalid variant, and every quoted scalar stays a
 * string ("no" in quotes is the text "no").
 *
 * The conversions throw a YAML::Exception for a document that refers to
 * itself through an alias, nests deeper than 256 levels, or expands
 * (through aliases) to more than a million nodes or 64 MiB of text; the
 * loaders below catch it and report the file as unreadable.
 */
namespace SelvaneUtils
{
SELVANE_EXPORT QVariant yamlToVariant( const YAML::Node& node );
SELVANE_EXPORT QVariant yamlScalarToVariant( const YAML::Node& scalarNode );
SELVANE_EXPORT QVariantList yamlSequenceToVariant( const YAML::Node& sequenceNode );
SELVANE_EXPORT QVariantMap yamlMapToVariant( const YAML::Node& mapNode );

/** @brief Reads a YAML file whose top level is a map.
 *
 * @p ok (when given) tells whether the file was read and parsed into a map;
 * problems are logged with the file's name.
 */
SELVANE_EXPORT QVariantMap loadYaml( const QString& filename, bool* ok = nullptr );
/// @brief Parses YAML text; @p label names the data in log messages.
SELVANE_EXPORT QVariantMap loadYamlData( const QByteArray& data, const char* label, bool* ok = nullptr );
/// @brief Writes @p map as YAML; false when the file cannot be written completely.
SELVANE_EXPORT bool saveYaml( const QString& filename, const QVariantMap& map );

/// @brief Logs a warning about a YAML error in @p data, showing the text around it.
SELVANE_EXPORT void explainYamlException( const YAML::Exception& e, const QByteArray& data, const char* label );
SELVANE_EXPORT void explainYamlException( const YAML::Exception& e, const QByteArray& data, const QString& label );
}  // namespace SelvaneUtils

#endif
