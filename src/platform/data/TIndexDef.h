#pragma once
// A named index: ";"-separated fields and options. DescFields and
// CaseInsFields name the fields that sort descending or ignore case when the
// whole index does not.
#include "DataTypes.h"

#include <QString>

class TIndexDef
{
public:
    TIndexDef(const QString &name, const QString &fields, TIndexOptions options)
        : m_name(name), m_fields(fields), m_options(options) {}

    const QString &Name() const { return m_name; }
    const QString &Fields() const { return m_fields; }
    void SetFields(const QString &fields) { m_fields = fields; }
    TIndexOptions Options() const { return m_options; }
    void SetOptions(TIndexOptions options) { m_options = options; }
    const QString &DescFields() const { return m_descFields; }
    void SetDescFields(const QString &fields) { m_descFields = fields; }
    const QString &CaseInsFields() const { return m_caseInsFields; }
    void SetCaseInsFields(const QString &fields) { m_caseInsFields = fields; }

private:
    QString m_name;
    QString m_fields;
    TIndexOptions m_options;
    QString m_descFields;
    QString m_caseInsFields;
};
