#pragma once
// A list of field references: the fields a report object refers to (not
// counted, refilled on demand) or holds (counted: each item owns one unit
// of its field's RefCount while it points to it). The parsers fill it
// through IRGFieldReferenceList.
#include "TRGRefCustomField.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/expr/IRGFieldReferenceList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TRGCustomField;

class TRGRefCustomFields : public IRGFieldReferenceList
{
public:
    // How AddUnique finds an item already equal to the field.
    enum TRGAddUniqueMode : std::uint8_t { ByObject = 0, ByReferenceName = 1, ByApplicationIdentity = 2 };

    explicit TRGRefCustomFields(bool counted) : m_counted(counted) {}
    ~TRGRefCustomFields() override;
    TRGRefCustomFields(const TRGRefCustomFields &) = delete;
    TRGRefCustomFields &operator=(const TRGRefCustomFields &) = delete;

    bool Counted() const { return m_counted; }
    int Count() const { return int(m_items.size()); }
    // Raise EListError for an index out of range.
    TRGRefCustomField *GetItem(int Index) const;
    // Appends an item pointing to Field (which may be null).
    TRGRefCustomField *Add(TRGCustomField *Field);
    // Frees the items, releasing counted fields.
    void Clear();
    // Frees the item at Index; out of range does nothing.
    void Delete(int Index);

    // -1 when none.
    int IndexOf(const TRGCustomField *Field) const;
    // The first item whose field's reference name is Name, ignoring case;
    // items without a field are skipped.
    int IndexOfName(const QString &Name) const;
    // Same ApplicationName ignoring case and same kind; an iterate field must
    // also have an iteration whose application name is IterationName exactly.
    int IndexOfApplicationField(const QString &ApplicationName, const QString &IterationName, TRGFieldKind Kind) const;
    // The item already equal to Field by Mode, else a new one. In mode 2 an
    // iterate field without iteration is neither found nor added: null.
    TRGRefCustomField *AddUnique(TRGCustomField *Field, TRGAddUniqueMode Mode);

    // Raise ERGCircularReferenceError "Erreur de référence circulaire sur un
    // champ calcul" when an item's field, or a field reached through the
    // referenced fields of the items, has its reference name in Path
    // (ignoring case). Path is left as it was given; null checks nothing.
    void CheckCircularReference(QStringList *Path) const;

    // IRGFieldReferenceList: entries for fields that are no report field
    // hold no field.
    int IndexOf(const IRGExpressionField *field) const override;
    void Add(IRGExpressionField *field) override;

private:
    bool m_counted;
    std::vector<std::unique_ptr<TRGRefCustomField>> m_items;
};
