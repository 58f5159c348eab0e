#include "kdLineSpacing.h"

#include "kdBtnPan.h"
#include "kdEdit.h"

#include "platform/rtl/SysUtils.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TKDFormLineSpacing::TKDFormLineSpacing(QWidget *parent) : TKDForm(parent)
{
    setObjectName(QStringLiteral("KDFormLineSpacing"));
    setWindowTitle(QStringLiteral("Inter-lignes"));
    resize(260, 250);

    Label1 = new QLabel(QStringLiteral("Valeur"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 172, 60, 16);
    kdLineSpacing = new TKDEdit(this);
    kdLineSpacing->setObjectName(QStringLiteral("kdLineSpacing"));
    kdLineSpacing->SetLinkActive(false);
    kdLineSpacing->SetDataType(ftInteger);
    kdLineSpacing->setAlignment(Qt::AlignRight);
    kdLineSpacing->setGeometry(80, 168, 80, 22);

    rgTypes = new QGroupBox(QStringLiteral("Types d'inter-lignes"), this);
    rgTypes->setObjectName(QStringLiteral("rgTypes"));
    rgTypes->setGeometry(8, 8, 244, 152);
    m_types = new QButtonGroup(this);
    auto *column = new QVBoxLayout(rgTypes);
    const QString items[] = {QStringLiteral("Simple"),  QStringLiteral("1,5 ligne"), QStringLiteral("Double"),
                             QStringLiteral("Minimum"), QStringLiteral("Fixé"),      QStringLiteral("Multiple")};
    for (int i = 0; i < 6; ++i) {
        auto *item = new QRadioButton(items[i], rgTypes);
        column->addWidget(item);
        m_types->addButton(item, i);
    }
    connect(m_types, &QButtonGroup::idClicked, this, [this](int) { rgTypesClick(); });

    kdbpOKCancel = new TKDButtonPanel(this);
    kdbpOKCancel->setObjectName(QStringLiteral("kdbpOKCancel"));
    kdbpOKCancel->SetButtons(kdPanelButtons({kdpbOk, kdpbCancel}));
    kdbpOKCancel->setGeometry(0, 205, 260, 45);
    kdbpOKCancel->OnButtonClick = [this](QObject *sender, TKDButton *button) {
        kdbpOKCancelButtonClick(sender, button);
    };
    OnShow = [this](QObject *) { FormShow(); };
}

TKDFormLineSpacing::~TKDFormLineSpacing() = default;

int TKDFormLineSpacing::ItemIndex() const
{
    return m_types->checkedId();
}

void TKDFormLineSpacing::SetItemIndex(int index)
{
    if (QAbstractButton *item = m_types->button(index))
        item->setChecked(true);
    rgTypesClick();
}

void TKDFormLineSpacing::FormShow()
{
    SetItemIndex(Rule);
    kdLineSpacing->SetText(QString::number(Value));
}

void TKDFormLineSpacing::rgTypesClick()
{
    const int index = ItemIndex();
    const bool fixed = index == lsSingle || index == lsOneAndHalf || index == lsDouble;
    if (fixed)
        kdLineSpacing->SetText(QStringLiteral("1"));
    kdLineSpacing->setEnabled(!fixed && index >= 0);
}

void TKDFormLineSpacing::kdbpOKCancelButtonClick(QObject *Sender, TKDButton *KDButton)
{
    if (KDButton != kdbpOKCancel->Button(kdpbOk))
        return;
    int value = 0;
    try {
        value = StrToInt(kdLineSpacing->Text());
    } catch (...) {
        // The button already closed the dialog as confirmed: keep it open so
        // that the value can be corrected.
        SetModalResult(mrNone);
        throw;
    }
    if (ItemIndex() >= 0)
        Rule = TKDLineSpacingRule(ItemIndex());
    Value = value;
}
