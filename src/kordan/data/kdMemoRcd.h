#pragma once
// Record buffers: the values of one row as a list of named variants,
// independent of any dataset. Names are compared without regard to case and
// need not be unique (AddValue appends blindly; the last one wins on read).
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;

struct TKDRcdField
{
    QString Name;
    Variant Value;
};

enum TKDFieldListKind { flkExcludedField, flkIncludedField };
enum TKDUpdateFieldKind { gufEvent, gufList, gufAll };

class TKDCustomRcd
{
public:
    using TKDUpdateFieldEvent = std::function<void(const QString &fieldName, bool &accept)>;

    TKDCustomRcd() = default;
    virtual ~TKDCustomRcd();
    TKDCustomRcd(const TKDCustomRcd &) = delete;
    TKDCustomRcd &operator=(const TKDCustomRcd &) = delete;

    // Frees every field; Empty becomes True.
    void Clear();
    virtual bool GetEmpty() const { return m_empty; }
    void SetEmpty(bool value) { m_empty = value; }
    bool Empty() const { return GetEmpty(); }
    // Null, or the value of the last field of that name.
    virtual void GetValue(const QString &fieldName, Variant &value) const;
    // Every field of that name takes value; nothing is added when none matches.
    virtual void SetValue(const QString &fieldName, const Variant &value);
    virtual void AddValue(const QString &fieldName, const Variant &value);
    // Raises "TKDCustomRcd.AddField : <name> Already Exist" for a name already there.
    void AddField(const QString &fieldName, const Variant &value);
    bool FieldExists(const QString &fieldName) const;
    // nullptr outside the list.
    TKDRcdField *GetField(int index) const;
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // One field per field of the dataset's current record, in field order.
    void LoadFromDataSet(TDataSet *dataSet);
    // True unless OnUpdateField refuses.
    virtual bool CanUpdateField(const QString &fieldName) const;
    // Dest is cleared and receives each field through AddField, in order.
    void AssignTo(TKDCustomRcd *dest) const;

    // Settings kept for code that writes a buffer back.
    const QStringList &FieldList() const { return m_fieldList; }
    TKDFieldListKind FieldListKind() const { return m_fieldListKind; }
    void SetFieldListKind(TKDFieldListKind kind) { m_fieldListKind = kind; }
    TKDUpdateFieldKind UpdateFieldKind() const { return m_updateFieldKind; }
    void SetUpdateFieldKind(TKDUpdateFieldKind kind) { m_updateFieldKind = kind; }
    TKDUpdateFieldEvent OnUpdateField;

protected:
    QStringList m_fieldList;

private:
    std::vector<std::unique_ptr<TKDRcdField>> m_fields;
    bool m_empty = true;
    TKDFieldListKind m_fieldListKind = flkExcludedField;
    TKDUpdateFieldKind m_updateFieldKind = gufAll;
};

class TKDMemoRcd : public TKDCustomRcd
{
public:
    // Copies the list; nullptr is ignored.
    void SetFieldList(const QStringList *list)
    {
        if (list)
            m_fieldList = *list;
    }
};
