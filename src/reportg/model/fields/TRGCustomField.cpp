/*
 * Keeps one typed value for a field together with its description, and refreshes the bound
 * controls when name, size, text or type changes. A type change empties the value and restores the
 * default format, except during loading, when the stream's format must survive. ChangeData and
 * RestoreData form a pair that swaps in a temporary value, one level deep. Holders count
 * themselves through IncRefCount and DecRefCount and can register as removal observers, which
 * AnnounceRemoval calls from the destructors. Derived kinds extend the copy and comparison of
 * published properties.
 */
#include "TRGCustomField.h"

#include "TRGApplicationField.h"
#include "TRGRefCustomFields.h"
#include "platform/rtl/Exception.h"
#include "RGFieldControlRefresh.h"
#include "reportg/model/base/RGValueKindIdents.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>

void TRGCustomField::PublishProperties(TPropertyPublisher<TRGCustomField> &p)
{
    p.string("ApplicationName", &TRGCustomField::ApplicationName, &TRGCustomField::SetApplicationName);
    p.enumeration("DataType", &TRGCustomField::DataType, &TRGCustomField::SetDataType, rgDataTypeIdents())
        .byDefault(rgdtNone);
    p.integer("DecimalNumber", &TRGCustomField::DecimalNumber, &TRGCustomField::SetDecimalNumber).byDefault(0);
    p.string("DisplayFormat", &TRGCustomField::GetDisplayFormat, &TRGCustomField::SetDisplayFormat);
    p.integer("RefCount", &TRGCustomField::RefCount).neverStored();
    p.string("Description", &TRGCustomField::Description, &TRGCustomField::SetDescription);
}

TRGCustomField::TRGCustomField(TComponent *owner) : TRGComponent(owner)
{
    SetParentReport(rgFindReport(owner));
}

TRGCustomField::~TRGCustomField()
{
    AnnounceRemoval();
}

void TRGCustomField::AnnounceRemoval()
{
    if (m_removalAnnounced)
        return;
    // Set before any call goes out, so a nested call, or a later one from a base destructor,
    // returns at once.
    m_removalAnnounced = true;
    // The owner's components hear of it first, then the holds; each observer
    // leaves the list before it is told.
    if (TComponent *owner = Owner())
        owner->RemoveComponent(this);
    // The list is read afresh on every turn, and the last observer added is told first. An
    // observer may therefore remove itself or others while it is told, without upsetting the loop.
    while (!m_removalObservers.empty()) {
        IRGFieldRemovalObserver *observer = m_removalObservers.back();
        m_removalObservers.pop_back();
        observer->FieldRemoved(this);
    }
}

bool TRGCustomField::IsApplicationField() const
{
    // A range test that relies on the order of the kinds: 4 to 7 are application fields, and the
    // initial 0 is not.
    return m_fieldKind >= rgfkUnique && m_fieldKind <= rgfkArray;
}

QString TRGCustomField::GetText() const
{
    return m_value.DataType == rgdtAlphanumeric ? m_value.text() : QString();
}

QString TRGCustomField::GetAsListBox() const
{
    return m_value.DataType == rgdtListBox && m_value.Code ? *m_value.Code : QString();
}

long double TRGCustomField::GetAsNumeric() const
{
    return m_value.DataType == rgdtNumeric ? m_value.Extended : 0.0L;
}

TDateTime TRGCustomField::GetAsDateTime() const
{
    return m_value.DataType == rgdtDateTime ? m_value.DateTime : TDateTime(0);
}

long double TRGCustomField::GetAsCurrency() const
{
    // Numeric and currency values share the Extended member, so the type test tells them apart: a
    // numeric 12.5 reads as 12.5 through GetAsNumeric and as 0 here.
    return m_value.DataType == rgdtCurrency ? m_value.Extended : 0.0L;
}

QString TRGCustomField::GetReferenceName() const
{
    return TComponent::Name();
}

void TRGCustomField::GetInterfaceField(TRGInterfaceField &Field) const
{
    Field = TRGInterfaceField();
    Field.DataType = DataType();
    Field.DisplayFormat = GetDisplayFormat();
    Field.FieldKind = m_fieldKind;
    Field.Size = m_size;
}

void TRGCustomField::GetInterfaceIteration(TRGInterfaceIteration &Iteration) const
{
    Iteration = TRGInterfaceIteration();
}

void TRGCustomField::SetText(const QString &S)
{
    if (m_value.DataType != rgdtAlphanumeric)
        return;
    m_value.Text = S;
    try {
        RefreshBoundControls();
    } catch (...) {
        // The new text is dropped and the former one is not put back; the type remains
        // alphanumeric.
        m_value.Text.reset();
        throw;
    }
}

void TRGCustomField::SetApplicationName(const QString &S)
{
    m_applicationName = S;
}

QString TRGCustomField::defaultDisplayFormat(TRGDataType type) const
{
    const TRGReport *report = ParentReport();
    switch (type) {
    case rgdtAlphanumeric: return report ? report->AlphanumDisplayFormat() : QString();
    // Without a report, numeric and date fields still get a fixed format, while text and currency
    // fields get an empty one.
    case rgdtNumeric: return report ? report->NumericDisplayFormat() : QStringLiteral("###,###,##0.00;;#");
    case rgdtDateTime: return report ? report->DateTimeDisplayFormat() : QStringLiteral("dd/mm/yyyy");
    case rgdtCurrency: return report ? report->CurrencyDisplayFormat() : QString();
    default: return QString();
    }
}

void TRGCustomField::SetDataType(TRGDataType Type)
{
    if (Type == m_value.DataType)
        return;
    if (IsLoading()) {
        // The stream brings the display format after the type.
        rgDataDestroy(m_value);
        m_value.DataType = Type;
        return;
    }
    rgDataDestroy(m_value);
    m_value.DataType = Type;
    // A format set by hand for the old type is lost here, so callers that have one to keep must
    // set the type first and the format afterwards.
    m_displayFormat = defaultDisplayFormat(Type);
    rgSetFieldControlsDataType(this, Owner(), Type);
}

void TRGCustomField::SetDataTypeAsLoaded(TRGDataType Type)
{
    if (Type == m_value.DataType)
        return;
    rgDataDestroy(m_value);
    m_value.DataType = Type;
    if (m_displayFormat.isEmpty())
        m_displayFormat = defaultDisplayFormat(Type);
}

void TRGCustomField::ResetValue(IRGPrintContext *)
{
    SetChanged(false);
    const TRGDataType type = m_value.DataType;
    m_value = TRGData::null(type);
}

bool TRGCustomField::ReplaceReference(TRGCustomField *, TRGCustomField *, std::uint8_t)
{
    return false;
}

void TRGCustomField::IncRefCount()
{
    ++m_refCount;
}

void TRGCustomField::DecRefCount()
{
    if (m_refCount > 0)
        --m_refCount;
}

void TRGCustomField::AddRemovalObserver(IRGFieldRemovalObserver *observer)
{
    // Null and repeated observers are ignored, so each is told once and one RemoveRemovalObserver
    // call is enough.
    if (observer && std::find(m_removalObservers.begin(), m_removalObservers.end(), observer) == m_removalObservers.end())
        m_removalObservers.push_back(observer);
}

void TRGCustomField::RemoveRemovalObserver(IRGFieldRemovalObserver *observer)
{
    m_removalObservers.erase(std::remove(m_removalObservers.begin(), m_removalObservers.end(), observer),
                             m_removalObservers.end());
}

TRGApplicationField *TRGCustomField::ReturnValueTo() const
{
    return m_returnValueTo;
}

void TRGCustomField::SetReturnValueTo(TRGApplicationField *field)
{
    if (field == m_returnValueTo)
        return;
    m_returnValueTo = field;
    if (field)
        field->FreeNotification(this);
}

void TRGCustomField::SetName(const QString &newName)
{
    TRGComponent::SetName(newName);
    RefreshBoundControls();
}

void TRGCustomField::SetSize(std::uint32_t value)
{
    if (value == m_size)
        return;
    m_size = value;
    RefreshBoundControls();
}

void TRGCustomField::SetChanged(bool value)
{
    // Locks nest: after two LockChanged calls, Changed stays frozen until two UnlockChanged calls
    // bring the count back to 0.
    if (m_changedLockCount <= 0)
        m_changed = value;
}

void TRGCustomField::ChangeData(const TRGData &Data)
{
    if (m_hasSavedValue)
        throw Exception(QStringLiteral("TRGCustomField.ChangeData error"));
    // The copy is made before the current value moves, so a failed copy leaves the field
    // untouched, and Data may even be the field's own value.
    TRGData installed(Data);
    m_savedValue = std::move(m_value);
    m_value = std::move(installed);
    m_hasSavedValue = true;
}

void TRGCustomField::RestoreData()
{
    if (!m_hasSavedValue)
        throw Exception(QStringLiteral("TRGCustomField.RestoreData error"));
    m_value = std::move(m_savedValue);
    m_savedValue = TRGData();
    m_hasSavedValue = false;
}

void TRGCustomField::Assign(const TPersistent *source)
{
    // AssignPublishedProperties is virtual, so this one entry reaches the copy made by the field's
    // actual class.
    if (const auto *field = rgOfClass<TRGCustomField>(source))
        AssignPublishedProperties(field);
    else
        TRGComponent::Assign(source);
}

void TRGCustomField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = rgOfClass<TRGCustomField>(source);
    if (!field) {
        TRGComponent::Assign(source);
        return;
    }
    TRGComponent::AssignPublishedProperties(source);
    SetTag(field->Tag());
    SetDataType(field->DataType());
    // Taken after SetDataType, which would replace it with the default format. Size and
    // CurrencyGeneration are not copied here; the kinds that publish them do so.
    m_displayFormat = field->GetDisplayFormat();
    m_decimalNumber = field->m_decimalNumber;
    m_description = field->m_description;
    m_applicationName = field->m_applicationName;
}

bool TRGCustomField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGCustomField>(other);
    if (!field)
        RaiseNotSameClass();
    return TRGComponent::IsEqualPublishedProperties(other) && Tag() == field->Tag() && DataType() == field->DataType()
           && GetDisplayFormat() == field->GetDisplayFormat() && m_decimalNumber == field->m_decimalNumber
           && m_description == field->m_description && m_applicationName == field->m_applicationName;
}

TRGRefCustomFields *TRGCustomField::ReferencedFieldsList()
{
    // The same list object is handed out each time, so a caller's earlier result changes with the
    // next GetReferencedFields call.
    if (!m_referencedFields)
        m_referencedFields = std::make_unique<TRGRefCustomFields>(false);
    return m_referencedFields.get();
}

void TRGCustomField::RefreshBoundControls()
{
    if (!IsLoading())
        rgRefreshFieldControls(this, Owner());
}

void TRGCustomField::Notification(TComponent *component, TOperation operation)
{
    TRGComponent::Notification(component, operation);
    // Answers the free notification asked for in SetReturnValueTo; without it the uncounted
    // pointer would outlive its field.
    if (operation == opRemove && component && component == static_cast<TComponent *>(m_returnValueTo))
        m_returnValueTo = nullptr;
}
