#include "kdCheckb.h"

#include "kordan/data/kdDB.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "kordan/app/kdHandleException.h"

#include <QFocusEvent>

TKDCheckBox::TKDCheckBox(QWidget *parent)
    : QCheckBox(parent), KeyControl(this), m_context(std::make_unique<TKDMessObject>(this)),
      m_wantKeys(std::make_unique<TKDWantKeysObject>(this))
{
    m_link = CreateDataLink();
    SetLinkActive(true);
}

TKDCheckBox::~TKDCheckBox()
{
    // The link leaves its data source before the box goes, without calling
    // back into a box that is being destroyed.
    m_link->OnDataChange = nullptr;
    m_link->OnUpdateData = nullptr;
    m_link->SetDataSource(nullptr);
}

std::unique_ptr<TFieldDataLink> TKDCheckBox::CreateDataLink()
{
    return std::make_unique<TFieldDataLink>();
}

void TKDCheckBox::SetLinkActive(bool value)
{
    m_linkActive = value;
    if (value) {
        m_link->OnDataChange = [this](TFieldDataLink *) { DataChange(); };
        m_link->OnUpdateData = [this](TFieldDataLink *) { UpdateData(); };
        DataChange();
    } else {
        m_link->OnDataChange = nullptr;
        m_link->OnUpdateData = nullptr;
    }
}

void TKDCheckBox::SetValueChecked(const QString &value)
{
    m_valueChecked = value;
    if (isLinked())
        DataChange();
}

void TKDCheckBox::SetValueUnchecked(const QString &value)
{
    m_valueUnchecked = value;
    if (isLinked())
        DataChange();
}

Qt::CheckState TKDCheckBox::GetFieldState() const
{
    TField *field = m_link->Field();
    if (!field || field->IsNull())
        return Qt::Unchecked;
    if (!m_valueChecked.isEmpty() || !m_valueUnchecked.isEmpty()) {
        const QString text = field->Text();
        for (const QString &entry : m_valueChecked.split(QLatin1Char(';')))
            if (QString::compare(entry, text, Qt::CaseInsensitive) == 0)
                return Qt::Checked;
        return Qt::Unchecked;
    }
    return kdFieldAsBoolean(field) ? Qt::Checked : Qt::Unchecked;
}

void TKDCheckBox::DataChange()
{
    setCheckState(GetFieldState());
}

void TKDCheckBox::UpdateData()
{
    TField *field = m_link->Field();
    if (!field)
        return;
    if (checkState() == Qt::PartiallyChecked) {
        field->Clear();
        return;
    }
    const bool checked = checkState() == Qt::Checked;
    if (field->DataType() == ftBoolean || (m_valueChecked.isEmpty() && m_valueUnchecked.isEmpty())) {
        kdSetFieldBoolean(field, checked);
        return;
    }
    const QString &list = checked ? m_valueChecked : m_valueUnchecked;
    field->SetText(list.section(QLatin1Char(';'), 0, 0));
}

void TKDCheckBox::UpdateRecord()
{
    if (!isLinked())
        return;
    try {
        m_link->UpdateRecord();
    } catch (...) {
        setFocus();
        throw;
    }
}

void TKDCheckBox::nextCheckState()
{
    if (!isLinked()) {
        if (!ReadOnly())
            QCheckBox::nextCheckState();
        return;
    }
    if (!m_link->Edit())
        return;
    QCheckBox::nextCheckState();
    m_link->Modified();
    if (m_updateOnToggle) {
        TDataSet *dataSet = m_link->DataSet();
        const TDataSetState state = dataSet ? dataSet->State() : dsInactive;
        if (state == dsEdit || state == dsInsert || state == dsSetKey)
            dataSet->UpdateRecord();
    }
}

void TKDCheckBox::KeyPress(QChar &Key)
{
    KeyControl::KeyPress(Key);
    if (!isLinked())
        return;
    if (Key == QChar(8) || Key == QChar(' '))
        m_link->Edit();
    else if (Key == QChar(27))
        m_link->Reset();
}

int TKDCheckBox::DialogCode() const
{
    return m_wantKeys->DialogCode(PlatformDialogCode(this));
}

void TKDCheckBox::focusInEvent(QFocusEvent *event)
{
    QCheckBox::focusInEvent(event);
    m_context->ShowContext();
}

void TKDCheckBox::focusOutEvent(QFocusEvent *event)
{
    // Leaving the window is no exit from the box.
    const bool exit = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    // No exception may leave a Qt event handler: the failure goes to the
    // application's handler here, after UpdateRecord has refocused the box.
    try {
        if (exit)
            UpdateRecord();
    } catch (...) {
        kdHandleException(this);
    }
    QCheckBox::focusOutEvent(event);
}
