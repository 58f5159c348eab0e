#pragma once
// Definition of one stored field: name, type, size, required. The dataset
// makes its default fields from these when it has no fields of its own.
#include "DataTypes.h"

#include <QString>
#include <memory>

class TField;

class TFieldDef
{
public:
    TFieldDef(const QString &name, TFieldType dataType, int size, bool required, int fieldNo)
        : m_name(name), m_dataType(dataType), m_size(size), m_required(required), m_fieldNo(fieldNo) {}

    const QString &Name() const { return m_name; }
    TFieldType DataType() const { return m_dataType; }
    int Size() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    bool Required() const { return m_required; }
    void SetRequired(bool value) { m_required = value; }
    // 1-based position among the definitions.
    int FieldNo() const { return m_fieldNo; }

    // A new field of the class that matches DataType, not yet in a dataset.
    std::unique_ptr<TField> CreateField() const;

private:
    QString m_name;
    TFieldType m_dataType;
    int m_size;
    bool m_required;
    int m_fieldNo;
};

// A new field object for a type (TStringField for ftString ...).
std::unique_ptr<TField> CreateFieldOfType(TFieldType type);
