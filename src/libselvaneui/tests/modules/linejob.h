/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_MODULES_LINEJOB_H
#define SELVANEUI_TESTS_MODULES_LINEJOB_H

#include "cppjob.h"

/** @brief The job of the test modules: appends one line to a file.
 *
 * Configuration: "output" (the file), "line" (default: the instance key)
 * and "fail" (return a failure instead, after writing nothing).
 */
class LineJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit LineJob( QObject* parent = nullptr );
    ~LineJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

private:
    QVariantMap m_configuration;
};

#endif
