/*
 * Checks whether a report field may feed a chart series, answering with an empty string or the
 * French message to show. The type check looks at a data type alone. The reference check follows a
 * field's references down to the iterate fields and compares their iterations with a list of
 * container names, which the walk up the chart's parents can supply. Nothing is kept between
 * calls.
 */
#include "RGSeriesValueRules.h"

#include "platform/controls/TWinControl.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

#include <QSet>

#include <functional>

QString rgSeriesValueTypeError(TRGDataType DataType, bool LabelMode)
{
    if (LabelMode)
        return DataType == rgdtAlphanumeric
                   ? QString()
                   : QStringLiteral("Le champ associé au libellé d'un graphique doit être du type Alphanumérique.");
    if (DataType == rgdtNumeric || DataType == rgdtDateTime || DataType == rgdtCurrency)
        return QString();
    return QStringLiteral(
        "Le champs associé aux axes d'un graphique doit être du type numérique, monétaire ou date heure.");
}

QStringList rgChartContainerIterations(const TChartSeries *Series)
{
    QStringList names;
    // The walk goes outwards from the chart, so prepending puts the outermost iteration first:
    // meeting B, then its container A, gives A, B. Without a chart the loop does not run and the
    // list is empty.
    for (TWinControl *control = GetSeriesChartParent(Series); control; control = control->Parent())
        if (auto *iteration = dynamic_cast<TRGIteration *>(control))
            names.prepend(iteration->Name());
    return names;
}

QString rgValidateFieldReferences(TRGCustomField *Field, const QStringList &Containers, TRGInterfaceIteration &Outer)
{
    Outer = TRGInterfaceIteration();
    bool outerKnown = false;
    QString error;
    // Formulas may refer to one another in a circle: each field is walked once.
    QSet<const TRGCustomField *> walked;
    std::function<void(TRGCustomField *)> walk = [&](TRGCustomField *field) {
        if (!field || walked.contains(field))
            return;
        walked.insert(field);
        TRGRefCustomFields *references = field->GetReferencedFields();
        // The list is the field's own and is refilled when asked again.
        QList<TRGCustomField *> referenced;
        for (int i = 0; references && i < references->Count(); ++i)
            referenced << references->GetItem(i)->Field();
        for (TRGCustomField *child : referenced) {
            if (!error.isEmpty())
                return;
            auto *iterate = child ? child->AsIterateField() : nullptr;
            // An iterate field is a leaf: its iteration is checked and its own references are not
            // followed. A null child also lands here, and the nested call returns at once.
            if (!iterate) {
                walk(child);
                continue;
            }
            const TRGIteration *iteration = iterate->Iteration();
            if (!iteration) {
                error = QStringLiteral(
                    "Le champ sélectionné référence un champ itération qui n'appartient à aucune itération.");
                return;
            }
            if (Containers.contains(iteration->Name(), Qt::CaseInsensitive))
                continue;
            if (!outerKnown) {
                iteration->GetInterfaceIteration(Outer);
                // The alias becomes the control's name because later iterate fields are compared
                // with it; a second field of the same iteration therefore passes.
                Outer.IterationAlias = iteration->Name();
                Outer.IterationId.clear();
                outerKnown = true;
            } else if (Outer.IterationAlias.compare(iteration->Name(), Qt::CaseInsensitive) != 0) {
                error = QStringLiteral("Le champ sélectionné référence au moins deux itérations qui ne sont pas des "
                                       "conteneurs du graphique.");
                return;
            }
        }
    };
    walk(Field);
    // The first outside iteration may already be in Outer when a second one raises the error, so
    // it is emptied again.
    if (!error.isEmpty())
        Outer = TRGInterfaceIteration();
    return error;
}
