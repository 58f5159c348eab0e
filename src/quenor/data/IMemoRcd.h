#pragma once
// An in-memory record of named Variant values: a table row is copied in
// before it is edited, and compared with the posted row afterwards.
#include "IRcdFieldSource.h"
#include "platform/component/Component.h"
#include "platform/component/ObjectList.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <functional>

class TIRcdField
{
public:
    QString Name;
    Variant Value;
};

enum TFieldListKind { flkExcludedField, flkIncludedField };
enum TCanUpdateFieldKind { gufEvent, gufList, gufAll };

// Receives the field's name and bAccept set to true.
using TICallBackWrite = std::function<void(const QString &FieldName, bool &bAccept)>;

// Names are compared without regard to case. Several names are given as one
// text separated by ";", blanks around each name dropped.
class TICustomRcd : public TComponent
{
    DECLARE_CLASS(TICustomRcd, TComponent)
public:
    explicit TICustomRcd(TComponent *Owner);
    ~TICustomRcd() override;

    void Clear();
    int Count() const { return m_fields.Count(); }
    // Null when Index is out of range.
    TIRcdField *GetField(int Index) const;

    // One field per field of Source, in its order, the current row's values.
    void LoadFromDataSet(const IRcdFieldSource &Source);
    // Raise Exception "TICustomRcd.AddField : <Name> Already Exist" when a
    // field of that name is there; the record is then unchanged.
    void AddField(const QString &Name, const Variant &Value);
    // Appends without any check; a second field of a name is never read or written.
    virtual void AddValue(const QString &Name, const Variant &Value);
    // True when every name given is a field.
    bool FieldExists(const QString &Names) const;

    // The value of the first field of that name, Null when none. Raise
    // EVariantError for several names: their values come from GetValues.
    virtual Variant GetValue(const QString &Name) const;
    // One value per name, in order, Null for a name that is not a field.
    QList<Variant> GetValues(const QString &Names) const;
    // Sets the first field of that name; nothing when there is none. Raise
    // Exception "TICustomRcd.SetValue : <Names> Value must be an array" for
    // several names.
    virtual void SetValue(const QString &Names, const Variant &Value);
    // The i-th name takes Values[i]. Raise EVariantError when Values has
    // fewer elements than there are names.
    void SetValues(const QString &Names, const QList<Variant> &Values);

    virtual bool IsEmpty() const { return m_vide; }
    // True unless OnUpdateField is set, which then decides.
    virtual bool CanUpdateField(const QString &Name) const;

    const TStringList &FieldList() const { return m_fieldList; }
    void SetFieldList(const TStringList &List) { m_fieldList.Assign(List); }
    TFieldListKind FieldListKind() const { return m_fieldListKind; }
    void SetFieldListKind(TFieldListKind Kind) { m_fieldListKind = Kind; }
    TCanUpdateFieldKind UpdateFieldKind() const { return m_updateFieldKind; }
    void SetUpdateFieldKind(TCanUpdateFieldKind Kind) { m_updateFieldKind = Kind; }
    const TICallBackWrite &OnUpdateField() const { return m_onUpdateField; }
    void SetOnUpdateField(TICallBackWrite Handler) { m_onUpdateField = std::move(Handler); }

protected:
    // Another record is cleared and receives every field through AddField;
    // anything else gets the platform's assignment error.
    void AssignTo(TPersistent *Dest) const override;

private:
    TIRcdField *Find(const QString &Name) const;

    TObjectList<TIRcdField> m_fields;
    bool m_vide = true;
    // Stored only: no operation consults the list or the two kinds.
    TStringList m_fieldList;
    TFieldListKind m_fieldListKind = flkExcludedField;
    TCanUpdateFieldKind m_updateFieldKind = gufAll;
    TICallBackWrite m_onUpdateField;
};

// The record as the data module holds it; a null list given to
// SetFieldList changes nothing.
class TIMemoRcd : public TICustomRcd
{
    DECLARE_CLASS(TIMemoRcd, TICustomRcd)
public:
    explicit TIMemoRcd(TComponent *Owner) : TICustomRcd(Owner) {}

    using TICustomRcd::SetFieldList;
    void SetFieldList(const TStringList *List)
    {
        if (List)
            TICustomRcd::SetFieldList(*List);
    }
};
