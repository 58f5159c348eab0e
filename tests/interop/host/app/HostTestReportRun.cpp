/*
 * Answers one command by running a small report held as text: the text becomes a binary stream, a
 * run loads it, and one field is asked for its value. The value comes either from the managed
 * names given in the argument or from the run's own event, and the result shows which.
 */
#include "HostTestReportRun.h"

#include "platform/component/ObjectText.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCustomField.h"

namespace {

// InterfaceGenerating names Gen, which is declared after the report that refers to it. The name
// Champ must match the FindComponent call below.
const QString ReportForm = QStringLiteral("object Etat: TForm\n"
                                          "  object RGReport1: TRGReport\n"
                                          "    InterfaceGenerating = Gen\n"
                                          "  end\n"
                                          "  object Gen: TRGInterfaceGenerating\n"
                                          "  end\n"
                                          "  object Champ: TRGUniqueField\n"
                                          "    ApplicationName = 'RaisonSociale'\n"
                                          "    DataType = rgdtAlphanumeric\n"
                                          "  end\n"
                                          "end\n");

} // namespace

THostTestReportRun::THostTestReportRun(TComponent *owner) : TInteropObject(owner)
{
}

void THostTestReportRun::ExecuteCommand(TObject *, const QString &Command, const QString &Argument, QString &Result)
{
    // Other commands are ignored and leave Result as the caller passed it.
    if (Command != u"Generer")
        return;
    TMemoryStream stream;
    ObjectTextToBinary(ReportForm, stream);
    // Declared after stream, so the run is destroyed first and its ReportStream pointer stays
    // valid throughout its life.
    TRGRun run(nullptr);
    run.ReportStream = &stream;
    const QStringList names = Argument.split(u';');
    // value() gives an empty string for a missing part: "A;B" yields "A" and "B", while "A" alone
    // leaves the class name empty.
    run.ManagedAssemblyName = names.value(0);
    run.ManagedClassName = names.value(1);
    bool eventAsked = false;
    // Supplies a recognisable local value and notes that it was asked, which separates this path
    // from an answer by the managed side.
    run.OnNeedFieldData = [&eventAsked](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                        const TRGInterfaceField &, TRGData &data, QString &, TRGIGAFieldParams &) {
        eventAsked = true;
        data.DataType = rgdtAlphanumeric;
        data.Text = QStringLiteral("valeur locale");
    };
    TRGInterfaceGenerating *generating = run.LoadReport(TRGGenerateParams())->InterfaceGenerating();
    auto *field = dynamic_cast<TRGCustomField *>(run.Form()->FindComponent(QStringLiteral("Champ")));
    if (!generating || !field)
        throw Exception(QStringLiteral("L'état de test n'a ni interface de génération ni champ"));
    TRGInterfaceIteration iteration;
    iteration.IterationName = QStringLiteral("CLIENTS");
    // The field is filled by this call, so its value is read only afterwards.
    generating->NeedFieldData(nullptr, iteration, field);
    Result = field->Value().text();
    if (eventAsked)
        Result += QStringLiteral(" (événement)");
}
