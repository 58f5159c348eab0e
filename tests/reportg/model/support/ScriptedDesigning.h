#pragma once
// A design interface whose look-ups the test scripts: the application's
// fields (by kind, upper-cased name and, for iterate fields, iteration
// name) and iterations (by application name). Every question is recorded.
// Also a user interface that answers the field-kind choice by script.
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "support/ScriptedReportUi.h"

#include <QList>
#include <QStringList>

namespace reporttest {

class ScriptedDesigning : public TRGInterfaceDesigning
{
public:
    using TRGInterfaceDesigning::TRGInterfaceDesigning;

    struct ScriptedField
    {
        TRGInterfaceField field;
        // For iterate fields and sort fields: the IterationName of the
        // application iteration that carries it.
        QString iterationName;
    };

    void addField(TRGFieldKind kind, const QString &name, TRGDataType type, const QString &iterationName = QString())
    {
        ScriptedField f;
        f.field.FieldKind = kind;
        f.field.Name = name;
        f.field.DataType = type;
        f.field.Description = QStringLiteral("Description de ") + name;
        f.field.DisplayFormat = QStringLiteral("fmt-") + name;
        f.field.Size = 12;
        f.field.IterationPath = iterationName;
        f.iterationName = iterationName;
        fields.append(f);
    }
    void addIteration(const QString &name, const QString &alias = QString())
    {
        TRGInterfaceIteration it;
        it.IterationName = name;
        it.IterationAlias = alias;
        it.ApplicationName = alias.isEmpty() ? name : alias;
        it.Description = QStringLiteral("Itération ") + name;
        iterations.append(it);
    }

    bool FindFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, bool) override
    {
        asked << QStringLiteral("%1:%2@%3").arg(Field.FieldKind).arg(Field.Name, Iteration.IterationName);
        for (const ScriptedField &f : fields) {
            if (f.field.FieldKind != Field.FieldKind || f.field.Name.compare(Field.Name, Qt::CaseInsensitive) != 0)
                continue;
            const bool needsIteration = Field.FieldKind == rgfkIterate || Field.FieldKind == rgfkSortField;
            if (needsIteration && f.iterationName != Iteration.IterationName)
                continue;
            Field = f.field;
            return true;
        }
        return false;
    }
    bool FindIteration(TRGInterfaceIteration &Iteration) override
    {
        for (const TRGInterfaceIteration &it : iterations)
            if (it.ApplicationName == Iteration.ApplicationName) {
                Iteration = it;
                return true;
            }
        return false;
    }

    QList<ScriptedField> fields;
    QList<TRGInterfaceIteration> iterations;
    QStringList asked;
};

// Answers the field-kind choice with the candidate at index answer (a
// negative answer cancels).
struct ScriptedKindChoice : testsupport::ScriptedReportUi
{
    explicit ScriptedKindChoice(int answer) { kindAnswer = answer; }
};

} // namespace reporttest
