/*
 * Lists fields that share a name and lets the user pick one. The constructor fills the rows once
 * and stores each field's pointer in its row; SelectedField reads that pointer back, so the
 * displayed texts play no part in the result. An OK passes two separate steps: kdbOkClick tells
 * the user when no row is selected, and CloseQuery refuses to close. After ShowModal the caller
 * asks SelectedField while the dialog still exists.
 */
#include "TRGFormSelectFieldKind.h"

#include "kordan/controls/kdButton.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data role, on column 0, under which a row keeps its field pointer.
constexpr int rgsfkFieldRole = Qt::UserRole;

// Gives "Name : ApplicationName - Description", for instance "N : A - D". A null field, one that
// isn't an iterate field, or one without an iteration gives an empty cell.
QString rgsfkIterationCell(const TRGCustomField *field)
{
    const auto *iterate = field ? field->AsIterateField() : nullptr;
    const TRGIteration *iteration = iterate ? iterate->Iteration() : nullptr;
    if (!iteration)
        return QString();
    return QStringLiteral("%1 : %2 - %3")
        .arg(iteration->Name(), iteration->ApplicationName(), iteration->Description());
}

} // namespace

QString TRGFormSelectFieldKind::KindCaption(int FieldKind)
{
    switch (FieldKind) {
    case 1: return QStringLiteral("Champs texte");
    case 2: return QStringLiteral("Champs calcul");
    case 3: return QStringLiteral("Champs total");
    case 4: return QStringLiteral("Champs unique");
    case 5: return QStringLiteral("Champs itération");
    case 6: return QStringLiteral("Champ détail");
    case 7: return QStringLiteral("Champ tableau");
    case 8: return QStringLiteral("Champ de trie");
    default: return QStringLiteral("Inconnu");
    }
}

QString TRGFormSelectFieldKind::DataTypeCaption(int DataType)
{
    switch (DataType) {
    case 1: return QStringLiteral("Alphanumérique");
    case 2: return QStringLiteral("Numérique");
    case 3: return QStringLiteral("Date / Heure");
    case 4: return QStringLiteral("Image");
    case 5: return QStringLiteral("Monétaire");
    case 6: return QStringLiteral("Liste");
    default: return QStringLiteral("Inconnu");
    }
}

// Fields is read here and not kept, but the rows hold plain pointers to its fields, which must
// therefore live as long as SelectedField may be called. A null Fields gives an empty list.
TRGFormSelectFieldKind::TRGFormSelectFieldKind(const TRGRefCustomFields *Fields, QWidget *parent) : TRGForm(parent)
{
    setObjectName(QStringLiteral("RGFormSelectFieldKind"));
    setWindowTitle(QStringLiteral("Sélection de la catégorie du champ souhaité"));
    // Adds to the existing flags rather than replacing them, since setWindowFlags overwrites the
    // whole set.
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::WindowStaysOnTopHint);

    auto *layout = new QVBoxLayout(this);
    lFieldName = new QLabel(this);
    lFieldName->setObjectName(QStringLiteral("lFieldName"));
    layout->addWidget(lFieldName);
    lExplanation = new QLabel(
        QStringLiteral("Plusieurs champs ayant ce nom existent. Veuillez sélectionner celui souhaité : "), this);
    layout->addWidget(lExplanation);

    lvFields = new QTreeWidget(this);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setRootIsDecorated(false);
    // With single selection, SelectedField can take the first selected item as the whole answer.
    lvFields->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFields->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Catégorie"), QStringLiteral("Type"),
                               QStringLiteral("Itération")});
    // One width for each of the four header labels; a new column needs a label, a width and a
    // higher loop bound.
    const int widths[] = {150, 110, 110, 98};
    for (int column = 0; column < 4; ++column)
        lvFields->header()->resizeSection(column, widths[column]);
    layout->addWidget(lvFields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    kdbOk = new TKDButton(this);
    kdbOk->setObjectName(QStringLiteral("kdbOk"));
    kdbOk->setText(QStringLiteral("&OK"));
    kdbOk->SetDefault(true);
    kdbOk->SetModalResult(mrOk);
    // The handler does no more than show the reminder. Closing comes from the modal result mrOk,
    // which CloseQuery can still turn down.
    kdbOk->OnClick = [this](QObject *sender) { kdbOkClick(sender); };
    buttons->addWidget(kdbOk);
    kdbCancel = new TKDButton(this);
    kdbCancel->setObjectName(QStringLiteral("kdbCancel"));
    kdbCancel->setText(QStringLiteral("Annuler"));
    kdbCancel->SetCancel(true);
    kdbCancel->SetModalResult(mrCancel);
    buttons->addWidget(kdbCancel);
    layout->addLayout(buttons);

    connect(lvFields, &QTreeWidget::itemDoubleClicked, this, [this] { kdbOkClick(lvFields); });

    bool named = false;
    for (int i = 0; Fields && i < Fields->Count(); ++i) {
        TRGCustomField *field = Fields->GetItem(i)->Field();
        if (!field)
            continue;
        // The fields are homonyms, so the first one found names them all. With entries [no field,
        // A, B] the label shows A's name and the list has two rows.
        if (!named) {
            lFieldName->setText(QStringLiteral("Nom du champ choisi : ") + field->ApplicationName());
            named = true;
        }
        auto *row = new QTreeWidgetItem(lvFields);
        row->setText(0, field->Description());
        row->setText(1, KindCaption(field->FieldKind()));
        row->setText(2, DataTypeCaption(field->DataType()));
        row->setText(3, rgsfkIterationCell(field));
        // Stored as void * from a TRGCustomField *, and SelectedField must cast back to exactly
        // that type; storing a pointer of another class here would break the cast.
        row->setData(0, rgsfkFieldRole, QVariant::fromValue(static_cast<void *>(field)));
    }
    // Without a usable field the label still shows its prefix, followed by no name.
    if (!named)
        lFieldName->setText(QStringLiteral("Nom du champ choisi : "));
}

TRGFormSelectFieldKind::~TRGFormSelectFieldKind() = default;

TRGCustomField *TRGFormSelectFieldKind::SelectedField() const
{
    const QList<QTreeWidgetItem *> selected = lvFields->selectedItems();
    // first() on an empty list is invalid, so the missing selection is handled beforehand.
    if (selected.isEmpty())
        return nullptr;
    return static_cast<TRGCustomField *>(selected.first()->data(0, rgsfkFieldRole).value<void *>());
}

void TRGFormSelectFieldKind::kdbOkClick(QObject *)
{
    if (!SelectedField())
        rgUserInterface().ShowMessage(QStringLiteral("Veuillez faire votre choix avant de valider."), windowTitle(),
                                      TRGMessageKind::Information);
}

// Cancel passes without a selection because the test applies to mrOk alone. When the test is
// passed, the base form still has its say.
bool TRGFormSelectFieldKind::CloseQuery()
{
    if (ModalResult() == mrOk && !SelectedField())
        return false;
    return TRGForm::CloseQuery();
}
