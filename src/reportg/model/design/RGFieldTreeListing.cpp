/*
 * Builds the field tree's groups by going through the owner's components once per kind, from
 * rgfkText to rgfkArray. A group is created when its first listed field turns up, so a kind
 * without one leaves no empty group.
 */
#include "RGFieldTreeListing.h"

#include "reportg/model/fields/TRGCustomField.h"

QString rgFieldKindCaption(TRGFieldKind Kind)
{
    switch (Kind) {
    case rgfkText: return QStringLiteral("Champ Texte");
    case rgfkCalculated: return QStringLiteral("Champ Calcul");
    case rgfkTotal: return QStringLiteral("Champ Total");
    // Only the caption is shared: groupOf compares Kind, so a form with unique and detail fields
    // gets two groups captioned "Champ Unique".
    case rgfkUnique:
    case rgfkDetail:
    case rgfkArray: return QStringLiteral("Champ Unique");
    case rgfkIterate: return QStringLiteral("Champ Itération");
    default: return QString();
    }
}

QList<TRGFieldTreeGroup> rgListFieldsForTree(const TComponent *Owner)
{
    QList<TRGFieldTreeGroup> groups;
    if (!Owner)
        return groups;
    // The reference points into groups and may dangle after the next append, so it is used at once
    // and not kept.
    auto groupOf = [&groups](TRGFieldKind kind) -> TRGFieldTreeGroup & {
        for (TRGFieldTreeGroup &group : groups)
            if (group.Kind == kind)
                return group;
        groups.append(TRGFieldTreeGroup{kind, rgFieldKindCaption(kind), {}});
        return groups.last();
    };
    for (TRGFieldKind kind = rgfkText; kind <= rgfkArray; ++kind)
        for (int i = 0; i < Owner->ComponentCount(); ++i) {
            auto *field = dynamic_cast<TRGCustomField *>(Owner->Components(i));
            if (!field || field->FieldKind() != kind || field->DataType() == rgdtNone)
                continue;
            const QString name = field->GetReferenceName();
            if (name.isEmpty())
                continue;
            groupOf(kind).Entries.append(TRGFieldTreeEntry{name, field});
        }
    return groups;
}
