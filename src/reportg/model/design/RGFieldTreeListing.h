#pragma once
// The fields of a report form grouped by kind, as the field tree shows them:
// one group per kind 1 to 7 holding a field, in that order and in component
// order within a kind. Only fields with a type and a reference name are
// listed; detail and array fields are captioned as unique fields.
#include "reportg/model/base/RGValueKinds.h"

#include <QList>
#include <QString>

class TComponent;
class TRGCustomField;

struct TRGFieldTreeEntry
{
    QString Text; // the reference name
    TRGCustomField *Field = nullptr;
};

struct TRGFieldTreeGroup
{
    TRGFieldKind Kind = 0; // 1 to 7
    QString Caption;       // "Champ Texte" ... "Champ Itération"
    QList<TRGFieldTreeEntry> Entries;
};

// The caption of a kind's node; detail and array fields answer the unique
// fields' one.
QString rgFieldKindCaption(TRGFieldKind Kind);
QList<TRGFieldTreeGroup> rgListFieldsForTree(const TComponent *Owner);
