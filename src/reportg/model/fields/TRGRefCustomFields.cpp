/*
 * Keeps an ordered list of field references, with searches by object, by reference name and by
 * application identity. Each item holds its field through a TRGFieldReference, so adding, clearing
 * and deleting adjust the reference counts of a counted list by themselves. A field that goes away
 * leaves its item in place but empty, so indexes do not shift and the searches have to cope with
 * null fields. Calculated fields refer to each other through such lists, which the circular check
 * follows recursively.
 */
#include "TRGRefCustomFields.h"

#include "TRGCustomField.h"
#include "TRGIterateField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGIteration.h"

TRGRefCustomFields::~TRGRefCustomFields() = default;

TRGRefCustomField *TRGRefCustomFields::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(Index));
    return m_items[size_t(Index)].get();
}

TRGRefCustomField *TRGRefCustomFields::Add(TRGCustomField *Field)
{
    // Items are allocated singly because each hold registers its own address as an observer;
    // growing the list must not move them.
    m_items.push_back(std::make_unique<TRGRefCustomField>(m_counted));
    m_items.back()->SetField(Field);
    return m_items.back().get();
}

void TRGRefCustomFields::Clear()
{
    m_items.clear();
}

void TRGRefCustomFields::Delete(int Index)
{
    // An index out of range is ignored here, whereas GetItem raises EListError.
    if (Index >= 0 && Index < Count())
        m_items.erase(m_items.begin() + Index);
}

// A null Field finds the first item whose field is missing or went away.
int TRGRefCustomFields::IndexOf(const TRGCustomField *Field) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->Field() == Field)
            return i;
    return -1;
}

int TRGRefCustomFields::IndexOfName(const QString &Name) const
{
    const QString upper = Name.toUpper();
    for (int i = 0; i < Count(); ++i) {
        const TRGCustomField *field = m_items[size_t(i)]->Field();
        // Empty items are skipped, and upper-casing both sides makes "Lines.Price" match
        // "LINES.PRICE".
        if (field && field->GetReferenceName().toUpper() == upper)
            return i;
    }
    return -1;
}

namespace {

// The application name of an iterate field's iteration; empty without one.
QString refListIterationApplicationName(const TRGCustomField *field)
{
    const auto *iterate = field ? field->AsIterateField() : nullptr;
    return iterate && iterate->Iteration() ? iterate->Iteration()->ApplicationName() : QString();
}

} // namespace

int TRGRefCustomFields::IndexOfApplicationField(const QString &ApplicationName, const QString &IterationName,
                                                TRGFieldKind Kind) const
{
    for (int i = 0; i < Count(); ++i) {
        const TRGCustomField *field = m_items[size_t(i)]->Field();
        if (!field || field->FieldKind() != Kind || AnsiCompareText(field->ApplicationName(), ApplicationName) != 0)
            continue;
        // The same application name may occur in several iterations, so iterate fields must also
        // match on the iteration. That comparison is case-sensitive, unlike the one on the field
        // name.
        if (Kind == rgfkIterate) {
            const auto *iterate = field ? field->AsIterateField() : nullptr;
            if (!iterate || !iterate->Iteration() || refListIterationApplicationName(field) != IterationName)
                continue;
        }
        return i;
    }
    return -1;
}

// Returns the existing item when the chosen mode finds one, otherwise a new one. A null Field
// reuses an empty item in the first two modes but adds another in ByApplicationIdentity. An
// iterate field without iteration has no identity there, so nothing is added and the result is
// null.
TRGRefCustomField *TRGRefCustomFields::AddUnique(TRGCustomField *Field, TRGAddUniqueMode Mode)
{
    int index = -1;
    switch (Mode) {
    case ByObject: index = IndexOf(Field); break;
    case ByReferenceName: index = Field ? IndexOfName(Field->GetReferenceName()) : IndexOf(Field); break;
    case ByApplicationIdentity: {
        if (!Field)
            break;
        const auto *iterate = Field ? Field->AsIterateField() : nullptr;
        if (iterate && !iterate->Iteration())
            return nullptr;
        // The field's iteration is given by its IterationName, which the
        // search compares with each item's iteration application name.
        const QString iteration = iterate ? iterate->Iteration()->IterationName() : QString();
        index = IndexOfApplicationField(Field->ApplicationName(), iteration, Field->FieldKind());
        break;
    }
    }
    return index >= 0 ? GetItem(index) : Add(Field);
}

// Path holds the names on the branch being followed. With A on it, if A refers to B and B to A, B
// is appended and then A is found again, which raises the error.
void TRGRefCustomFields::CheckCircularReference(QStringList *Path) const
{
    if (!Path)
        return;
    for (const auto &item : m_items) {
        TRGCustomField *field = item->Field();
        if (!field)
            continue;
        const QString name = field->GetReferenceName();
        if (Path->contains(name, Qt::CaseInsensitive))
            throw ERGCircularReferenceError(QStringLiteral("Erreur de référence circulaire sur un champ calcul"));
        if (TRGRefCustomFields *fields = field->GetReferencedFields()) {
            Path->append(name);
            try {
                fields->CheckCircularReference(Path);
            } catch (...) {
                // The name is removed on failure too, so the caller gets Path back as it was.
                // Removing it after each branch also lets two fields refer to the same third one
                // without a false alarm.
                Path->removeLast();
                throw;
            }
            Path->removeLast();
        }
    }
}

int TRGRefCustomFields::IndexOf(const IRGExpressionField *field) const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<const IRGExpressionField *>(m_items[size_t(i)]->Field()) == field)
            return i;
    return -1;
}

void TRGRefCustomFields::Add(IRGExpressionField *field)
{
    // An expression field that is no TRGCustomField becomes null in the cast and adds an empty
    // item.
    Add(dynamic_cast<TRGCustomField *>(field));
}
