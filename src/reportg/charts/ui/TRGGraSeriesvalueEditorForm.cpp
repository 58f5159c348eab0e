/*
 * Edits one value source of a chart series: showing the form copies the caller's working data into
 * the controls, and the radio buttons then set ValueType and decide which controls are enabled.
 * Fields come from the application through the design interface, or from the report form through a
 * selection dialog or the tree, and a pick is kept only once its data type is accepted. Single
 * picks go straight into Field and Iteration, which the iteration and calculated/total choices
 * share. List picks stay as names in lbFields until kdbOkClick resolves them to fields. The two
 * caption labels also serve as state, since their being empty or not steers later decisions.
 */
#include "TRGGraSeriesvalueEditorForm.h"

#include "RGSeriesDesign.h"
#include "RGSeriesValueRules.h"
#include "kordan/controls/kdButton.h"
#include "platform/controls/TWinControl.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/report/TRGCustomFieldList.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/design/TRGFormReader.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/design/ui/RGFillFieldTreeView.h"
#include "reportg/model/design/ui/TRGSelectInternalFieldDlg.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Also the title of the message boxes this form shows.
const QString editorCaption = QStringLiteral("Source de données");

// A kind other than rgfkCalculated gets the total wording: a calculated field named Marge gives
// "Champ calcul : 'Marge'".
QString calTotCaption(TRGFieldKind kind, const QString &name)
{
    return (kind == rgfkCalculated ? QStringLiteral("Champ calcul : '%1'") : QStringLiteral("Champ total : '%1'"))
        .arg(name);
}

// The panel is a child of parent, so Qt deletes it with the form. Panels stack in the order of the
// calls.
QWidget *panel(QWidget *parent, QVBoxLayout *layout, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    layout->addWidget(widget);
    return widget;
}

// Returns the widget with its own type, so that it can be created, named and stored in a member in
// one expression.
template <class T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TRGGraSeriesvalueEditorForm::TRGGraSeriesvalueEditorForm(QWidget *parent) : TRGForm(parent)
{
    buildWindow();
}

TRGGraSeriesvalueEditorForm::~TRGGraSeriesvalueEditorForm() = default;

// The handlers hang on clicked and activated, which Qt emits for user actions and not for
// setChecked or setCurrentIndex. FillControls and enablePanel can therefore set the controls
// without a handler changing ValueType.
void TRGGraSeriesvalueEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraSeriesvalueEditorForm"));
    setWindowTitle(editorCaption);
    auto *layout = new QVBoxLayout(this);

    PanelNothing = panel(this, layout, "PanelNothing");
    auto *nothing = new QHBoxLayout(PanelNothing);
    rbNone = named(new QRadioButton(QStringLiteral("Aucune"), PanelNothing), "rbNone");
    rbNone->setChecked(true);
    nothing->addWidget(rbNone);

    PanelIterField = panel(this, layout, "PanelIterField");
    auto *iterField = new QGridLayout(PanelIterField);
    rbIterateField = named(new QRadioButton(QStringLiteral("Champ itération"), PanelIterField), "rbIterateField");
    iterField->addWidget(rbIterateField, 0, 0);
    cbChildIteration = named(new QCheckBox(QStringLiteral("itération imbriquée  "), PanelIterField), "cbChildIteration");
    iterField->addWidget(cbChildIteration, 0, 1);
    bChooseField = named(new QPushButton(QStringLiteral("Choix du champ"), PanelIterField), "bChooseField");
    iterField->addWidget(bChooseField, 0, 2);
    lIterateField = named(new QLabel(PanelIterField), "lIterateField");
    iterField->addWidget(lIterateField, 1, 0, 1, 3);

    PanelCalTotField = panel(this, layout, "PanelCalTotField");
    auto *calTot = new QGridLayout(PanelCalTotField);
    rbCalTotField = named(new QRadioButton(QStringLiteral("Basée sur la formule d'un champ calcul / total"),
                                           PanelCalTotField), "rbCalTotField");
    calTot->addWidget(rbCalTotField, 0, 0, 1, 2);
    bChooseCalculField = named(new QPushButton(QStringLiteral("Choix du champ calcul"), PanelCalTotField),
                               "bChooseCalculField");
    calTot->addWidget(bChooseCalculField, 1, 0);
    bChooseTotalField = named(new QPushButton(QStringLiteral("Choix du champ total"), PanelCalTotField),
                              "bChooseTotalField");
    calTot->addWidget(bChooseTotalField, 1, 1);
    lCalTotField = named(new QLabel(PanelCalTotField), "lCalTotField");
    calTot->addWidget(lCalTotField, 2, 0, 1, 2);

    PanelIListUniqFields = panel(this, layout, "PanelIListUniqFields");
    auto *list = new QGridLayout(PanelIListUniqFields);
    rbListField = named(new QRadioButton(QStringLiteral("Liste de champs"), PanelIListUniqFields), "rbListField");
    list->addWidget(rbListField, 0, 0);
    cbFields = named(new QComboBox(PanelIListUniqFields), "cbFields");
    // The order matters: cbFieldsChange treats index 1 as a new unique field and index 2 as a new
    // iteration field, while index 0 is the resting entry.
    cbFields->addItems({QStringLiteral("Champs utilisés dans la forme"),
                        QStringLiteral("Nouveaux champs uniques de l'application"),
                        QStringLiteral("Nouveaux champs itérations de l'application")});
    list->addWidget(cbFields, 1, 0);
    tvFields = named(new QTreeWidget(PanelIListUniqFields), "tvFields");
    tvFields->setHeaderHidden(true);
    list->addWidget(tvFields, 2, 0, 2, 1);
    bInsert = named(new QPushButton(QStringLiteral("Insérer"), PanelIListUniqFields), "bInsert");
    list->addWidget(bInsert, 2, 1);
    bClear = named(new QPushButton(QStringLiteral("Effacer"), PanelIListUniqFields), "bClear");
    list->addWidget(bClear, 3, 1);
    lbFields = named(new QListWidget(PanelIListUniqFields), "lbFields");
    list->addWidget(lbFields, 2, 2, 2, 1);

    PanelClose = panel(this, layout, "PanelClose");
    auto *close = new QHBoxLayout(PanelClose);
    close->addStretch();
    kdbOk = named(new TKDButton(PanelClose), "kdbOk");
    kdbOk->setText(QStringLiteral("&Ok"));
    kdbOk->SetDefault(true);
    // OK has a handler instead of a modal result because the list must be written before the form
    // closes; kdbOkClick sets mrOk itself.
    kdbOk->OnClick = [this](QObject *) { kdbOkClick(); };
    close->addWidget(kdbOk);
    kdbCancel = named(new TKDButton(PanelClose), "kdbCancel");
    kdbCancel->setText(QStringLiteral("&Annuler"));
    kdbCancel->SetCancel(true);
    kdbCancel->SetModalResult(mrCancel);
    close->addWidget(kdbCancel);

    connect(rbNone, &QRadioButton::clicked, this, [this] { rbNoneClick(); });
    connect(rbIterateField, &QRadioButton::clicked, this, [this] { rbIterateFieldClick(); });
    connect(rbListField, &QRadioButton::clicked, this, [this] { rbListFieldClick(); });
    connect(rbCalTotField, &QRadioButton::clicked, this, [this] { rbCalTotFieldClick(); });
    connect(cbChildIteration, &QCheckBox::clicked, this, [this] { cbChildIterationClick(); });
    connect(bChooseField, &QPushButton::clicked, this, [this] { bChooseFieldClick(); });
    connect(cbFields, &QComboBox::activated, this, [this](int index) { cbFieldsChange(index); });
    connect(tvFields, &QTreeWidget::itemDoubleClicked, this, [this] { bInsertClick(); });
    connect(bInsert, &QPushButton::clicked, this, [this] { bInsertClick(); });
    connect(bClear, &QPushButton::clicked, this, [this] { bClearClick(); });
    connect(bChooseCalculField, &QPushButton::clicked, this, [this] { bChooseCalculFieldClick(); });
    connect(bChooseTotalField, &QPushButton::clicked, this, [this] { bChooseTotalFieldClick(); });
}

// Each show refills everything from the working data, which also forgets a calculated or total
// field picked during an earlier show.
void TRGGraSeriesvalueEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

// Labels and list are emptied before the switch because only the branch of the current type fills
// its own. A caption left from an earlier show would mislead rbIterateFieldClick and kdbOkClick,
// which test these texts.
void TRGGraSeriesvalueEditorForm::FillControls()
{
    m_filling = true;
    m_chosenField = nullptr;
    m_previousName.clear();
    lIterateField->clear();
    lCalTotField->clear();
    lbFields->clear();
    switch (ValueType) {
    case rgvtNone:
        rbNone->setChecked(true);
        break;
    case rgvtIteratField:
        rbIterateField->setChecked(true);
        // Iteration Commandes with field Montant shows as "Commandes.Montant"; without a field
        // name the label stays empty, which OK reads as nothing chosen.
        if (!Field.Name.isEmpty())
            lIterateField->setText(Iteration.IterationName + QLatin1Char('.') + Field.Name);
        break;
    case rgvtListField:
        rbListField->setChecked(true);
        if (FieldList)
            lbFields->addItems(FieldList->Texts());
        break;
    case rgvtCalTotField:
        rbCalTotField->setChecked(true);
        // Keeps the name held before any new pick. chooseCalTotField leaves it alone, so that the
        // caller can still tell the former field from the new one.
        m_previousName = Field.Name;
        if (!Field.Name.isEmpty())
            lCalTotField->setText(calTotCaption(Field.FieldKind, Field.Name));
        break;
    }
    enablePanel(ValueType);
    tvFields->clear();
    rgFillFieldTreeView(GetSeriesChartOwner(Series), tvFields);
    m_filling = false;
}

// Works from Type together with Iterative and NestingAllowed, so these must be set before the form
// is shown. With rgvtNone all the choosers, labels and lists below are disabled.
void TRGGraSeriesvalueEditorForm::enablePanel(TRGValueType Type)
{
    // A disabled panel keeps its radio button: the user may still pick it.
    for (QWidget *control : {static_cast<QWidget *>(bChooseField), static_cast<QWidget *>(lIterateField)})
        control->setEnabled(Type == rgvtIteratField);
    // Needs all three conditions: with an iteration field and NestingAllowed true, the box is
    // available when Iterative is false and greyed when it is true.
    cbChildIteration->setEnabled(Type == rgvtIteratField && NestingAllowed && !Iterative);
    // Set even while the box is disabled, because bChooseFieldClick reads the box and not
    // ChildIteration.
    cbChildIteration->setChecked(ChildIteration);
    for (QWidget *control : {static_cast<QWidget *>(bChooseCalculField), static_cast<QWidget *>(bChooseTotalField),
                             static_cast<QWidget *>(lCalTotField)})
        control->setEnabled(Type == rgvtCalTotField);
    for (QWidget *control : {static_cast<QWidget *>(cbFields), static_cast<QWidget *>(tvFields),
                             static_cast<QWidget *>(bInsert), static_cast<QWidget *>(bClear),
                             static_cast<QWidget *>(lbFields)})
        control->setEnabled(Type == rgvtListField && !Iterative);
    // An iterative source cannot switch to a list of fields, so here the radio button itself is
    // disabled too.
    rbListField->setEnabled(!Iterative);
}

// The rule comes from rgSeriesValueTypeError, which takes LabelMode into account; an empty text
// means the type is accepted. Callers need not show a message of their own.
bool TRGGraSeriesvalueEditorForm::typeAccepted(TRGDataType DataType)
{
    const QString error = rgSeriesValueTypeError(DataType, LabelMode);
    if (error.isEmpty())
        return true;
    rgUserInterface().ShowMessage(error, editorCaption, TRGMessageKind::Information);
    return false;
}

// Only the type changes. Field, Iteration and the list box keep their contents, so ValueType has
// to be looked at before them.
void TRGGraSeriesvalueEditorForm::rbNoneClick()
{
    ValueType = rgvtNone;
    enablePanel(ValueType);
}

void TRGGraSeriesvalueEditorForm::rbIterateFieldClick()
{
    ValueType = rgvtIteratField;
    // A filled calculated/total caption means that Field and Iteration may describe such a field.
    // They are emptied so that it is not taken for an iteration field.
    if (!lCalTotField->text().isEmpty()) {
        Iteration = TRGInterfaceIteration();
        Field = TRGInterfaceField();
        m_previousName.clear();
    }
    enablePanel(ValueType);
}

void TRGGraSeriesvalueEditorForm::rbListFieldClick()
{
    ValueType = rgvtListField;
    cbFields->setCurrentIndex(0);
    enablePanel(ValueType);
}

void TRGGraSeriesvalueEditorForm::rbCalTotFieldClick()
{
    ValueType = rgvtCalTotField;
    enablePanel(ValueType);
}

void TRGGraSeriesvalueEditorForm::cbChildIterationClick()
{
    if (!m_filling)
        ChildIteration = cbChildIteration->isChecked();
}

// Stores an iteration field of the application in Iteration and Field. The choice is offered again
// only after a refused data type; cancelling, or a field that cannot be found in a named
// iteration, ends it with the former values kept.
void TRGGraSeriesvalueEditorForm::bChooseFieldClick()
{
    TRGInterfaceIteration start;
    // The starting iteration is settled by priority: the nested box first, then the base iteration
    // of an iterative source, then the iteration of the chart. If none applies, the choice starts
    // from an empty iteration.
    if (cbChildIteration->isChecked()) {
        start = NestedStart;
    } else if (Iterative) {
        start = BaseIteration;
    } else if (const TRGIteration *iteration = rgSeriesChartIteration(Series)) {
        start.IterationName = iteration->IterationName();
        start.IterationAlias = iteration->IterationAlias();
    }
    TRGInterfaceDesigning *designing = rgSeriesDesignInterface(Series);
    if (!designing)
        return;
    for (;;) {
        // Copied anew on each turn, so that a refused pick does not move the starting point of the
        // next one.
        TRGInterfaceIteration iteration = start;
        TRGInterfaceField field;
        field.FieldKind = rgfkIterate;
        if (!designing->ChooseField(nullptr, nullptr, field, iteration))
            return;
        // A field the application cannot describe in a named iteration is
        // not taken.
        if (iteration.IterationName.isEmpty() || !designing->FindFieldInIteration(iteration, field, false))
            return;
        if (typeAccepted(field.DataType)) {
            // Iteration, field and caption change together, and only after the type is accepted,
            // so they keep describing the same pick.
            Iteration = iteration;
            Field = field;
            lIterateField->setText(iteration.IterationName + QLatin1Char('.') + field.Name);
            return;
        }
    }
}

// The combo box works as a small menu: entries 1 and 2 start a choice, then the box returns to
// entry 0 so that the same entry can be picked again.
void TRGGraSeriesvalueEditorForm::cbFieldsChange(int Index)
{
    // chooseNewApplicationField uses the design interface without testing it, so this check has to
    // come before the call.
    if ((Index == 1 || Index == 2) && rgSeriesDesignInterface(Series))
        chooseNewApplicationField(Index == 2);
    cbFields->setCurrentIndex(0);
    lbFields->setFocus();
}

// Adds the name of an application field to the list box. As in bChooseFieldClick, only a refused
// type brings the choice back; cancelling or a field that is not found ends it.
void TRGGraSeriesvalueEditorForm::chooseNewApplicationField(bool Iterate)
{
    TRGInterfaceDesigning *designing = rgSeriesDesignInterface(Series);
    // An iteration field is chosen within the iteration of the chart, so without one there is
    // nothing to offer. A unique field needs no container.
    TRGIteration *container = Iterate ? rgSeriesChartIteration(Series) : nullptr;
    if (Iterate && !container)
        return;
    for (;;) {
        TRGInterfaceIteration iteration;
        TRGInterfaceField field;
        field.FieldKind = Iterate ? rgfkIterate : rgfkUnique;
        const bool chosen = Iterate ? designing->ChooseField(nullptr, container, field, iteration)
                                    : designing->ChooseAnyField(field);
        if (!chosen)
            return;
        const bool found = Iterate ? designing->FindFieldInIteration(iteration, field, false)
                                   : designing->FindField(field, false);
        if (!found)
            return;
        if (typeAccepted(field.DataType)) {
            // Only the name is kept; kdbOkClick looks up the field. Nothing here checks whether
            // the name is already listed.
            lbFields->addItem(field.Name);
            return;
        }
    }
}

// Serves both the button and a double click in the tree. With no current node, or one that carries
// no field, nothing is added and no message appears.
void TRGGraSeriesvalueEditorForm::bInsertClick()
{
    const QTreeWidgetItem *node = tvFields->currentItem();
    // The node holds the field as a void pointer, so the cast is right only if exactly a
    // TRGCustomField pointer was stored; a pointer to another base class would be misread.
    const auto *field = node ? static_cast<TRGCustomField *>(node->data(0, Qt::UserRole).value<void *>()) : nullptr;
    if (!field || !typeAccepted(field->DataType()))
        return;
    lbFields->addItem(node->text(0));
}

void TRGGraSeriesvalueEditorForm::bClearClick()
{
    // The working list only: the source's counts move at OK.
    delete lbFields->takeItem(lbFields->currentRow());
}

void TRGGraSeriesvalueEditorForm::bChooseCalculFieldClick()
{
    chooseCalTotField(4);
}

void TRGGraSeriesvalueEditorForm::bChooseTotalFieldClick()
{
    chooseCalTotField(5);
}

TComponent *TRGGraSeriesvalueEditorForm::reportForm() const
{
    return GetSeriesChartOwner(Series);
}

// Mode 4 reads the calculated fields of the report form, and the other mode passed here, 5, its
// total fields; the dialog gets the same number. Nothing happens without a report, or when the
// owner of the chart is not a window control.
void TRGGraSeriesvalueEditorForm::chooseCalTotField(int Mode)
{
    TRGReport *report = GetSeriesParentReport(Series);
    auto *form = dynamic_cast<TWinControl *>(reportForm());
    if (!report || !form)
        return;
    // Repeats only when the dialog was confirmed without a usable field. Unlike the application
    // choosers, a refused reference or data type ends the choice after its message.
    for (;;) {
        // Declared before the dialog, whose callback points to it: locals are destroyed in reverse
        // order, so the reader outlives the dialog.
        TRGFormReader reader(nullptr);
        reader.SetForm(form);
        reader.SetFilter(Mode == 4 ? rgrfCalculatedFields : rgrfTotalFields);
        TRGSelectInternalFieldDlg dialog(report, Mode);
        dialog.OnReadField = TRGSelectInternalFieldDlg::FormFieldReader(&reader);
        dialog.SetEditMode(false);
        // Execute needs an iteration argument, but its result is ignored; the iteration stored
        // below comes from the reference check.
        TRGInterfaceIteration unused;
        if (!dialog.Execute(unused))
            return;
        auto *field = dynamic_cast<TRGCustomField *>(dialog.SelectedField());
        if (!dialog.SelectedFieldItem() || !field)
            continue;
        TRGInterfaceIteration outer;
        // Checks the field against the iterations that contain the chart. An empty text means
        // success, and outer is then what becomes Iteration.
        const QString error = rgValidateFieldReferences(field, rgChartContainerIterations(Series), outer);
        if (!error.isEmpty()) {
            rgUserInterface().ShowMessage(error, editorCaption, TRGMessageKind::Information);
            return;
        }
        if (!typeAccepted(field->DataType())) {
            m_chosenField = nullptr;
            return;
        }
        // Starts from a blank field so that nothing of the previous pick remains in members not
        // assigned here.
        Field = TRGInterfaceField();
        Field.Name = field->GetReferenceName();
        Field.FieldKind = field->FieldKind();
        Field.DataType = field->DataType();
        Field.Description = field->Description();
        Iteration = outer;
        m_chosenField = field;
        lCalTotField->setText(calTotCaption(Field.FieldKind, Field.Name));
        return;
    }
}

// Writes the field list for a list source. For the two single-field types it falls back to
// rgvtNone when nothing was chosen, so the caller does not get a type without a field.
void TRGGraSeriesvalueEditorForm::kdbOkClick()
{
    if (ValueType == rgvtListField && FieldList) {
        TComponent *form = reportForm();
        QList<QPair<QString, TRGCustomField *>> resolved;
        for (int i = 0; i < lbFields->count(); ++i) {
            TRGCustomField *field = nullptr;
            // Rows are looked up by their text. A name that no longer leads to a field is dropped
            // silently: three rows with one unknown give two entries.
            if (form)
                rgFindCustomField(form, lbFields->item(i)->text(), true, false, false, false, field, 0, true);
            // The entry is stored under the reference name of the field, which may differ from the
            // text of the row.
            if (field)
                resolved.append({field->GetReferenceName(), field});
        }
        // The list counts each entry's field itself: rebuilt, kept entries
        // end where they were, removed and dropped ones are given back.
        TRGCustomFieldList rebuilt;
        for (const auto &entry : resolved)
            rebuilt.Add(entry.first, entry.second);
        FieldList->Assign(&rebuilt);
    } else if (ValueType == rgvtCalTotField && !m_chosenField && lCalTotField->text().isEmpty()) {
        ValueType = rgvtNone;
    } else if (ValueType == rgvtIteratField && lIterateField->text().isEmpty()) {
        ValueType = rgvtNone;
    }
    SetModalResult(mrOk);
}
