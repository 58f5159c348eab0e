// "Source de données", offscreen: the type rule, the references of a
// calculated field, the field list rebuilt at OK with its counts, and the
// design interface answered by script.
#include "reportg/charts/ui/RGSeriesValueRules.h"
#include "reportg/charts/ui/TRGGraSeriesvalueEditorForm.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "kordan/controls/kdButton.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGCustomFieldList.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/design/ui/TRGSelectInternalFieldDlg.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/support/ScriptedDesigning.h"
#include "support/ModalSteps.h"
#include "support/ScriptedReportUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The three texts are compared whole with the messages recorded or returned, so they must match
// the editor's wording to the letter. The first belongs to label mode, the second to the axes.
const QString alphaMessage = QStringLiteral("Le champ associé au libellé d'un graphique doit être du type Alphanumérique.");
const QString axisMessage =
    QStringLiteral("Le champs associé aux axes d'un graphique doit être du type numérique, monétaire ou date heure.");
const QString twoIterations = QStringLiteral(
    "Le champ sélectionné référence au moins deux itérations qui ne sont pas des conteneurs du graphique.");

// The visible picker, if any.
TRGSelectInternalFieldDlg *shownPicker()
{
    // Goes through all top-level windows and skips hidden ones, since a picker that has been
    // answered may still exist for a while after closing.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *picker = qobject_cast<TRGSelectInternalFieldDlg *>(window); picker && picker->isVisible())
            return picker;
    return nullptr;
}

// A report whose chart sits in iteration LIGNES (inside DOC); two other
// iterations TAXES and REGLES outside it; text and iterate fields.
struct ChartForm
{
    // The nesting is what the rules are tested on: LIGNES in DOC and the chart in LIGNES make
    // those two its containers, while TAXES and REGLES stand beside DOC and count as foreign.
    ChartForm()
    {
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        body = builder.addStructure(2, QStringLiteral("Corps"), 600);
        doc = builder.addIteration(QStringLiteral("DOC"), QStringLiteral("DOC"), body, 0, 500);
        lines = builder.addIteration(QStringLiteral("LIGNES"), QStringLiteral("LIGNES"), doc, 0, 300);
        taxes = builder.addIteration(QStringLiteral("TAXES"), QStringLiteral("TAXES"), body, 520, 30);
        rules = builder.addIteration(QStringLiteral("REGLES"), QStringLiteral("REGLES"), body, 560, 30);
        control = new TRGChart(&builder.form());
        control->SetName(QStringLiteral("RGChart1"));
        control->SetParent(lines);
        chart = control->RGChartControl();
        series = new TRGLineSeries(&builder.form());
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        libelle = text("Libelle", rgdtAlphanumeric);
        quantite = text("Quantite", rgdtNumeric);
        prix = text("Prix", rgdtCurrency);
        // The component name and the field name differ on purpose. Formulas and the field tree use
        // the iteration and the field, as in "LIGNES.QTE", whereas a text field goes by its
        // component name, such as "Quantite".
        qteLigne = builder.addIterateField(QStringLiteral("QteLigne"), QStringLiteral("QTE"), rgdtNumeric, lines);
        taux = builder.addIterateField(QStringLiteral("Taux"), QStringLiteral("TAUX"), rgdtNumeric, taxes);
        echeance = builder.addIterateField(QStringLiteral("Echeance"), QStringLiteral("ECH"), rgdtNumeric, rules);
    }
    TRGTextField *text(const char *name, TRGDataType type)
    {
        auto *field = new TRGTextField(&builder.form());
        field->SetName(QString::fromLatin1(name));
        field->SetDataType(type);
        return field;
    }
    // The formula is plain text naming other fields, so a field it refers to must exist by the
    // time the references are checked, not when this is called.
    TRGCalculField *calcul(const char *name, const char *formula)
    {
        auto *field = new TRGCalculField(&builder.form());
        field->SetName(QString::fromLatin1(name));
        field->SetDataType(rgdtNumeric);
        field->Formula()->SetExpression(QString::fromLatin1(formula));
        return field;
    }
    // The editor over the series' X source, as the series editor fills it.
    void fill(TRGGraSeriesvalueEditorForm &editor, TRGSeriesValue *source)
    {
        // Callers pass the Y source as well as the X one. Only these four values are set;
        // LabelMode, nesting and the iterative settings are left to the test, which must set them
        // before FillControls().
        editor.Series = series;
        editor.ValueType = source->ValueType();
        // This is the source's own list, not a copy, so OK rebuilds it in place and Cancel must
        // not have touched it.
        editor.FieldList = source->CustomFieldList();
        editor.Field.Name = source->IFName();
    }

    rgfixtures::ReportBuilder builder;
    TWinControl *body;
    TRGIteration *doc, *lines, *taxes, *rules;
    TRGChart *control;
    TCustomChart *chart;
    TRGLineSeries *series;
    TRGTextField *libelle, *quantite, *prix;
    TRGCustomField *qteLigne, *taux, *echeance;
};

// Runs steps in turns of the editor's modal loop (and of dialogs it opens),
// then cancels what is still open.
TModalResult runModal(TRGForm &dialog, std::vector<std::function<void()>> steps)
{
    return testsupport::runWithModalSteps(&dialog, std::move(steps), [&] { return dialog.ShowModal(); });
}

QStringList entries(const TRGCustomFieldList *list)
{
    return list->Texts();
}

} // namespace

// In label mode only alphanumeric passes. For an axis numeric, currency and date-time pass, and
// everything else, rgdtNone included, gives the axis message. An empty string means accepted.
TEST(RGSeriesValueRules, TheTypeRuleInLabelModeAndForAxes)
{
    struct Case
    {
        TRGDataType type;
        bool label;
        QString message;
    } cases[] = {
        {rgdtAlphanumeric, true, QString()}, {rgdtNumeric, true, alphaMessage},
        {rgdtCurrency, true, alphaMessage},  {rgdtNumeric, false, QString()},
        {rgdtDateTime, false, QString()},    {rgdtCurrency, false, QString()},
        {rgdtAlphanumeric, false, axisMessage}, {rgdtImage, false, axisMessage},
        {rgdtNone, false, axisMessage},      {rgdtListBox, true, alphaMessage},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgSeriesValueTypeError(c.type, c.label), c.message) << int(c.type) << c.label;
}

TEST(RGSeriesValueRules, ReferencesOfACalculatedField)
{
    ChartForm f;
    // The containers run from the outermost inwards, DOC before LIGNES, and the comparison depends
    // on that order.
    EXPECT_EQ(rgChartContainerIterations(f.series), (QStringList{"DOC", "LIGNES"}));
    struct Case
    {
        const char *formula;
        QString error;
        const char *outer;
        const char *why;
    } cases[] = {
        {"TAXES.TAUX + REGLES.ECH", twoIterations, "", "two foreign iterations are refused"},
        {"LIGNES.QTE * TAXES.TAUX", QString(), "TAXES", "a container and one foreign iteration: the foreign one is the source's"},
        {"LIGNES.QTE + Quantite", QString(), "", "containers only: no outer iteration"},
        {"Interne * 2", twoIterations, "", "through a calculated field it refers to"},
    };
    // Made before the loop because "Interne * 2" names no iteration itself. The check has to
    // follow the name into this formula, where it meets TAXES and REGLES and refuses.
    f.calcul("Interne", "TAXES.TAUX + REGLES.ECH");

    for (const Case &c : cases) {
        TRGCalculField *field = f.calcul("Essai", c.formula);
        // Fresh for each case, so an alias left from an earlier one cannot pass for a result. For
        // "LIGNES.QTE * TAXES.TAUX", LIGNES is a container and is skipped, leaving TAXES; a
        // refusal leaves the alias empty.
        TRGInterfaceIteration outer;
        EXPECT_EQ(rgValidateFieldReferences(field, rgChartContainerIterations(f.series), outer), c.error) << c.why;
        EXPECT_EQ(outer.IterationAlias, QString::fromLatin1(c.outer)) << c.why;
        // Frees the name "Essai" for the next case and takes the old formula off the form.
        delete field;
    }
}

TEST(TRGGraSeriesvalueEditorForm, ListOkRebuildsWithResolvedEntriesAndExactCounts)
{
    ChartForm f;
    TRGSeriesValue *source = f.series->RGYValues();
    source->SetValueType(rgvtListField);
    source->CustomFieldList()->Add(QStringLiteral("Quantite"), f.quantite);
    source->CustomFieldList()->Add(QStringLiteral("Prix"), f.prix);
    // Being in a source's list counts as one reference. The counts below start from 1 for Quantite
    // and 1 for Prix.
    ASSERT_EQ(f.quantite->RefCount(), 1);

    // All cases share one source, so each starts from the list the one before left. The two
    // cancelled ones keep Quantite and Prix, the third leaves Prix, the fourth adds LIGNES.QTE,
    // and the last confirms that list unchanged. Reordering them changes the expected results.
    struct Case
    {
        const char *why;
        std::function<void(TRGGraSeriesvalueEditorForm &)> edit;
        bool ok;
        QStringList after;
        int quantite, prix, qteLigne;
    } cases[] = {
        {"cancel changes nothing", [](TRGGraSeriesvalueEditorForm &) {}, false, {"Quantite", "Prix"}, 1, 1, 0},
        {"Effacer then Cancel: the count stays",
         [](TRGGraSeriesvalueEditorForm &e) {
             // Row 0 is Quantite. Clearing it changes only the list on screen; its reference is
             // given back at OK, not at the click.
             e.lbFields->setCurrentRow(0);
             e.bClearClick();
         },
         false, {"Quantite", "Prix"}, 1, 1, 0},
        {"Effacer then OK gives the reference back",
         [](TRGGraSeriesvalueEditorForm &e) {
             e.lbFields->setCurrentRow(0);
             e.bClearClick();
         },
         true, {"Prix"}, 0, 1, 0},
        {"Insérer then OK counts the new entry, an unknown entry is dropped",
         [](TRGGraSeriesvalueEditorForm &e) {
             const QList<QTreeWidgetItem *> found =
                 e.tvFields->findItems(QStringLiteral("LIGNES.QTE"), Qt::MatchExactly | Qt::MatchRecursive);
             ASSERT_FALSE(found.isEmpty());
             e.tvFields->setCurrentItem(found.first());
             e.bInsertClick();
             // Put straight into the list widget, past the Insert button and its checks. No field
             // has this name, so it finds nothing when OK turns the texts back into fields, and it
             // is left out of the rebuilt list.
             e.lbFields->addItem(QStringLiteral("Supprime"));
         },
         true, {"Prix", "LIGNES.QTE"}, 0, 1, 1},
        {"OK without changes keeps one count each", [](TRGGraSeriesvalueEditorForm &) {}, true,
         {"Prix", "LIGNES.QTE"}, 0, 1, 1},
    };
    for (const Case &c : cases) {
        // A new editor per case, so what was cleared or inserted on screen before a Cancel cannot
        // reach the next case.
        TRGGraSeriesvalueEditorForm editor;
        f.fill(editor, source);
        // The edit runs inside the modal loop, once the dialog is open. Where ok is false nothing
        // closes it, and runModal() ends it as cancelled.
        runModal(editor, {[&] {
                              c.edit(editor);
                              if (c.ok)
                                  UiTesting::mouseClick(editor.kdbOk);
                          }});
        EXPECT_EQ(entries(source->CustomFieldList()), c.after) << c.why;
        EXPECT_EQ(f.quantite->RefCount(), c.quantite) << c.why;
        EXPECT_EQ(f.prix->RefCount(), c.prix) << c.why;
        // The last case catches a rebuild that only adds: the old entries must give back their
        // references when the new ones take theirs, or the counts would reach 2.
        EXPECT_EQ(f.qteLigne->RefCount(), c.qteLigne) << c.why;
    }
}

TEST(TRGGraSeriesvalueEditorForm, InsertAppliesTheTypeRule)
{
    ChartForm f;
    testsupport::ScriptedReportUi ui;
    TRGGraSeriesvalueEditorForm editor;
    f.fill(editor, f.series->RGYValues());
    // Set before FillControls() and without showing the dialog. Label mode turns the type rule
    // round: Quantite, fine for an axis, is refused with a message, and only Libelle enters the
    // list.
    editor.LabelMode = true;
    editor.FillControls();
    for (const char *name : {"Quantite", "Libelle"}) {
        const QList<QTreeWidgetItem *> found =
            editor.tvFields->findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name;
        editor.tvFields->setCurrentItem(found.first());
        editor.bInsertClick();
    }
    EXPECT_EQ(ui.messages, QStringList{alphaMessage});
    ASSERT_EQ(editor.lbFields->count(), 1);
    EXPECT_EQ(editor.lbFields->item(0)->text(), QStringLiteral("Libelle"));
}

TEST(TRGGraSeriesvalueEditorForm, CalculatedChoiceReopensWithoutAFieldAndValidatesReferences)
{
    ChartForm f;
    testsupport::ScriptedReportUi ui;
    f.calcul("Total", "LIGNES.QTE * TAXES.TAUX");
    f.calcul("Mixte", "TAXES.TAUX + REGLES.ECH");
    TRGGraSeriesvalueEditorForm editor;
    f.fill(editor, f.series->RGYValues());
    editor.ValueType = rgvtCalTotField;
    editor.FillControls();
    // Taken before any choice, to be compared after OK. The -1 stands for a missing component and
    // cannot equal a real count.
    const int before = f.builder.form().FindComponent(QStringLiteral("Total"))
                           ? static_cast<TRGCustomField *>(f.builder.form().FindComponent(QStringLiteral("Total")))->RefCount()
                           : -1;

    // Selects the row with this name and ends the picker with OK. The ASSERT leaves only this
    // lambda, so the test itself goes on after a failure here.
    auto pick = [](const QString &name) {
        TRGSelectInternalFieldDlg *picker = shownPicker();
        ASSERT_NE(picker, nullptr);
        for (int i = 0; i < picker->lvFields->topLevelItemCount(); ++i)
            if (picker->lvFields->topLevelItem(i)->text(0) == name)
                picker->lvFields->topLevelItem(i)->setSelected(true);
        picker->SetModalResult(mrOk);
    };
    int pickerShown = 0;
    // Choosing a field blocks in the picker's own event loop. A timer with interval 0 fires on
    // each turn of that loop too, which is how the picker gets its answer from inside the call.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TRGSelectInternalFieldDlg *picker = shownPicker();
        // Once per picker: an answered one is closing.
        if (!picker || picker->ModalResult() != mrNone)
            return;
        ++pickerShown;
        // The first picker is confirmed with nothing selected and must come back. The second
        // chooses Mixte, which refers to two foreign iterations and is refused. The third belongs
        // to the second click and takes Total.
        if (pickerShown == 1) {
            EXPECT_EQ(picker->tvIterations->topLevelItem(0)->text(0), QStringLiteral("Liste des champs calculs"));
            picker->SetModalResult(mrOk); // no field selected: opens again
        } else if (pickerShown == 2) {
            pick(QStringLiteral("Mixte"));
        } else {
            pick(QStringLiteral("Total"));
        }
    });
    timer.start();
    editor.bChooseCalculFieldClick();
    EXPECT_EQ(pickerShown, 2);
    EXPECT_EQ(ui.messages, QStringList{twoIterations});
    // A refused field must leave no choice behind, so the second click starts as if nothing had
    // been picked.
    EXPECT_EQ(editor.ChosenField(), nullptr);

    editor.bChooseCalculFieldClick();
    EXPECT_EQ(pickerShown, 3);
    ASSERT_NE(editor.ChosenField(), nullptr);
    EXPECT_EQ(editor.Field.Name, QStringLiteral("Total"));
    // Total is LIGNES.QTE * TAXES.TAUX: LIGNES contains the chart, so the one foreign iteration,
    // TAXES, becomes the iteration of the source.
    EXPECT_EQ(editor.Iteration.IterationAlias, QStringLiteral("TAXES"));
    EXPECT_EQ(editor.lCalTotField->text(), QStringLiteral("Champ calcul : 'Total'"));
    editor.kdbOkClick();
    EXPECT_EQ(editor.ValueType, rgvtCalTotField);
    EXPECT_EQ(editor.ChosenField()->RefCount(), before) << "the source counts the field when it takes it";
}

TEST(TRGGraSeriesvalueEditorForm, IterationFieldThroughTheDesignInterfaceAndBadAnswers)
{
    ChartForm f;
    testsupport::ScriptedReportUi ui;
    auto *designing = new reporttest::ScriptedDesigning(&f.builder.form());
    designing->SetName(QStringLiteral("Designing"));
    f.builder.report().SetInterfaceDesigning(designing);
    designing->SetIterationKind(rgikEvent);
    designing->SetIterateFieldKind(rgikEvent);
    designing->addField(rgfkIterate, QStringLiteral("LIBART"), rgdtAlphanumeric, QStringLiteral("LIGNES"));
    designing->addField(rgfkIterate, QStringLiteral("QTE"), rgdtNumeric, QStringLiteral("LIGNES"));
    // A number cast to the type, to check that a field of a type the rule does not know is refused
    // like any wrong one instead of being let through.
    designing->addField(rgfkIterate, QStringLiteral("BIZARRE"), TRGDataType(9), QStringLiteral("LIGNES"));

    // The queue of field names for the scripted chooser. Each request takes one, and an empty
    // queue answers as Cancel, which also ends the asking again after a wrong type.
    QStringList answers;
    QString iterationAnswer = QStringLiteral("LIGNES");
    QStringList startsSeen;
    // Notes the iteration name offered before overwriting it, since that is the start the editor
    // proposed. The answer is always accepted, so an empty name arrives as a confirmed choice, not
    // as a cancel.
    designing->OnChooseIteration = [&](bool &Result, TRGInterfaceIteration &Iteration) {
        startsSeen << Iteration.IterationName;
        Iteration.IterationName = iterationAnswer;
        Result = true;
    };
    designing->OnChooseField = [&](bool &Result, const TRGInterfaceIteration &, TRGInterfaceField &Field) {
        Result = !answers.isEmpty();
        if (Result)
            Field.Name = answers.takeFirst();
    };

    // In the first case LIBART is alphanumeric, which an axis refuses, so the message appears and
    // the editor asks again; QTE then passes and the label reads "LIGNES.QTE". One message for two
    // answers shows that only the wrong one was reported.
    struct Case
    {
        QStringList answers;
        QString iteration;
        bool nested;
        QString label;
        QStringList messages;
        const char *why;
    } cases[] = {
        {{"LIBART", "QTE"}, "LIGNES", false, "LIGNES.QTE", {axisMessage}, "a wrong type asks again"},
        {{}, "LIGNES", false, "", {}, "cancelled: nothing chosen"},
        {{"BIZARRE", "QTE"}, "LIGNES", false, "LIGNES.QTE", {axisMessage}, "a type outside the table is refused"},
        {{"QTE"}, "", false, "", {}, "an empty iteration name: nothing chosen"},
        {{"QTE"}, "LIGNES", true, "LIGNES.QTE", {}, "the nested start is offered"},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        startsSeen.clear();
        answers = c.answers;
        iterationAnswer = c.iteration;
        TRGGraSeriesvalueEditorForm editor;
        f.fill(editor, f.series->RGXValues());
        editor.ValueType = rgvtIteratField;
        editor.NestingAllowed = true;
        editor.NestedStart.IterationName = QStringLiteral("IMBRIQUEE");
        editor.FillControls();
        // Nesting is both allowed and given a start in every case, so the box alone decides
        // whether IMBRIQUEE is offered or LIGNES, the iteration the chart sits in.
        editor.cbChildIteration->setChecked(c.nested);
        editor.bChooseFieldClick();
        EXPECT_EQ(editor.lIterateField->text(), c.label) << c.why;
        EXPECT_EQ(ui.messages, c.messages) << c.why;
        ASSERT_FALSE(startsSeen.isEmpty()) << c.why;
        EXPECT_EQ(startsSeen.first(), c.nested ? QStringLiteral("IMBRIQUEE") : QStringLiteral("LIGNES")) << c.why;
        editor.kdbOkClick();
        // OK without a chosen field does not keep the iteration type set above: the source falls
        // back to rgvtNone.
        EXPECT_EQ(editor.ValueType, c.label.isEmpty() ? rgvtNone : rgvtIteratField) << c.why;
    }

    // An iterative series starts from its base iteration.
    answers = {QStringLiteral("QTE")};
    startsSeen.clear();
    TRGGraSeriesvalueEditorForm editor;
    f.fill(editor, f.series->RGXValues());
    // The base iteration now takes the place of LIGNES as the start, though the chart has not
    // moved. An iterative series also may not use a field list, so that option is disabled.
    editor.Iterative = true;
    editor.BaseIteration.IterationName = QStringLiteral("BASE");
    editor.ValueType = rgvtIteratField;
    editor.FillControls();
    EXPECT_FALSE(editor.rbListField->isEnabled());
    editor.bChooseFieldClick();
    ASSERT_FALSE(startsSeen.isEmpty());
    EXPECT_EQ(startsSeen.first(), QStringLiteral("BASE"));
}
