#include "TRGComponentInfos.h"

#include "RGReleasedControls.h"

#include "kordan/utils/kdDateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/controls/IRGFieldAreaControl.h"

#include <optional>

TRGComponentInfos::TRGComponentInfos() = default;

TRGComponentInfos::~TRGComponentInfos()
{
    Clear();
}

TRGComponentInfo *TRGComponentInfos::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_items[size_t(index)].get();
}

void TRGComponentInfos::Clear()
{
    // An editor still on the page is queued for release with it.
    for (auto &item : m_items)
        item->ReleaseControl();
    m_items.clear();
}

TRGComponentInfo *TRGComponentInfos::Add(int height, int left, int top, int width)
{
    auto item = std::make_unique<TRGComponentInfo>();
    item->Height = height;
    item->Left = left;
    item->Top = top;
    item->Width = width;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

TRGComponentInfo *TRGComponentInfos::AddControlForEdit(int height, int left, int top, int width,
                                                       IRGFieldAreaControl *fieldControl, const QString &helpTarget)
{
    if (!fieldControl || !fieldControl->HasCustomField())
        throw Exception(QStringLiteral("TRGComponentInfos.AddControlForEdit error"));
    TRGComponentInfo *info = Add(height, left, top, width);
    info->InterfaceField = fieldControl->GetInterfaceField();
    if (auto name = fieldControl->ApplicationFieldName())
        info->ApplicationName = *name;
    if (auto occurrence = fieldControl->IterateOccurrenceNumber())
        info->OccurrenceNumber = *occurrence;
    rgDataCopy(fieldControl->CustomFieldValue(), info->Data);
    info->FieldControl = fieldControl;
    info->Editable = 1;
    info->HelpTarget = helpTarget;
    return info;
}

TRGComponentInfo *TRGComponentInfos::AddObject(int height, int left, int top, int width, void *dataSet,
                                               int occurrenceNumber)
{
    TRGComponentInfo *info = Add(height, left, top, width);
    info->DataObject = dataSet;
    info->OccurrenceNumber = occurrenceNumber;
    info->Editable = 1;
    return info;
}

TRGComponentInfo *TRGComponentInfos::AddArea(int height, int left, int top, int width,
                                             const TRGInterfaceField &interfaceField, const QString &key,
                                             bool extendLeft, const QString &helpTarget)
{
    TRGComponentInfo *info = nullptr;
    const int index = IndexOfKey(key);
    if (index < 0) {
        info = Add(height, left, top, width);
        info->InterfaceField = interfaceField;
        info->Key = key;
    } else {
        info = m_items[size_t(index)].get();
        info->Height = top + height - info->Top;
        info->Width = std::max(info->Width, width);
        if (extendLeft)
            info->Left = std::min(info->Left, left);
    }
    info->HelpTarget = helpTarget;
    return info;
}

int TRGComponentInfos::IndexOfControl(const QWidget *control) const
{
    if (!control)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (m_items[size_t(i)]->GetEditControl() == control)
            return i;
    }
    return -1;
}

int TRGComponentInfos::IndexOfApplicationName(quint8 editable, const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const TRGComponentInfo &item = *m_items[size_t(i)];
        if (item.Editable == editable && item.ApplicationName == name)
            return i;
    }
    return -1;
}

int TRGComponentInfos::IndexOfKey(const QString &key) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[size_t(i)]->Key == key)
            return i;
    }
    return -1;
}

int TRGComponentInfos::IndexAt(int x, int y) const
{
    for (int i = 0; i < Count(); ++i) {
        const TRGComponentInfo &a = *m_items[size_t(i)];
        if (a.Left < x && x < a.Left + a.Width && a.Top < y && y < a.Top + a.Height)
            return i;
    }
    return -1;
}

TRGComponentInfo *TRGComponentInfos::FirstWithControl() const
{
    for (const auto &item : m_items) {
        if (item->GetEditControl())
            return item.get();
    }
    return nullptr;
}

TRGComponentInfo *TRGComponentInfos::LastWithControl() const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if ((*it)->GetEditControl())
            return it->get();
    }
    return nullptr;
}

void TRGComponentInfos::ScaleControls(int m, int d)
{
    for (auto &item : m_items)
        item->ScaleBy(m, d);
}

void TRGComponentInfos::ValidateAll()
{
    for (auto &item : m_items)
        item->Validate();
}

void TRGComponentInfos::ReleaseControls()
{
    struct Resume
    {
        std::function<void()> updates;
        ~Resume()
        {
            if (updates)
                updates();
        }
    } resume;
    if (!m_items.empty())
        resume.updates = m_items.back()->HoldPageUpdates();
    for (auto &item : m_items)
        item->ReleaseControl();
}

TRGComponentInfo::TRGComponentInfo() = default;

TRGComponentInfo::~TRGComponentInfo() = default;

void TRGComponentInfo::SwapData(TRGData &data)
{
    std::swap(Data, data);
}

TRGInterfaceIteration TRGComponentInfo::GetInterfaceIteration() const
{
    if (FieldControl) {
        if (auto iteration = FieldControl->IterateInterfaceIteration())
            return *iteration;
    }
    return TRGInterfaceIteration();
}

void TRGComponentInfo::ScaleBy(int m, int d)
{
    if (GetEditControl() && d != 0)
        m_editControl->ScaleBy(m, d);
}

std::function<void()> TRGComponentInfo::HoldPageUpdates()
{
    return GetEditControl() ? m_editControl->HoldPageUpdates() : std::function<void()>();
}

void TRGComponentInfo::ReleaseControl()
{
    if (!GetEditControl())
        return;
    m_editControl->Detach();
    rgQueueReleasedControl(std::move(m_editControl));
}

void TRGComponentInfo::Validate()
{
    if (!FieldControl || !FieldControl->IsField() || !GetEditControl())
        return;
    const std::optional<QString> text = m_editControl->ModifiedText();
    if (!text || text->isEmpty())
        return;
    try {
        switch (FieldControl->FieldDataType()) {
        case rgdtNumeric:
            StrToFloat(*text);
            break;
        case rgdtDateTime:
            kdStrToDateTime(*text, FieldControl->FieldDisplayFormat());
            break;
        case rgdtCurrency:
            FieldControl->TextToCurrencyValue(*text);
            break;
        default:
            break;
        }
    } catch (...) {
        if (m_editControl)
            m_editControl->SetFocus();
        throw;
    }
}
