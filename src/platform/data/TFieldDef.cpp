/*
 * Turns a stored definition into a live field object: the type picks the class, then the name,
 * size and required flag are copied onto it. The caller owns the result.
 */
#include "TFieldDef.h"

#include "TAutoIncField.h"
#include "TBCDField.h"
#include "TBlobField.h"
#include "TBooleanField.h"
#include "TCurrencyField.h"
#include "TDateField.h"
#include "TDateTimeField.h"
#include "TFloatField.h"
#include "TIntegerField.h"
#include "TMemoField.h"
#include "TSmallintField.h"
#include "TStringField.h"
#include "TTimeField.h"

std::unique_ptr<TField> CreateFieldOfType(TFieldType type)
{
    switch (type) {
    case ftString: return std::make_unique<TStringField>();
    case ftSmallint: return std::make_unique<TSmallintField>();
    case ftInteger: return std::make_unique<TIntegerField>();
    case ftBoolean: return std::make_unique<TBooleanField>();
    case ftFloat: return std::make_unique<TFloatField>();
    case ftCurrency: return std::make_unique<TCurrencyField>();
    case ftBCD: return std::make_unique<TBCDField>();
    case ftDate: return std::make_unique<TDateField>();
    case ftTime: return std::make_unique<TTimeField>();
    case ftDateTime: return std::make_unique<TDateTimeField>();
    case ftAutoInc: return std::make_unique<TAutoIncField>();
    case ftMemo: return std::make_unique<TMemoField>();
    case ftBlob: return std::make_unique<TBlobField>();
    // No class stands for ftUnknown, so it leaves the switch for the nullptr below.
    case ftUnknown: break;
    }
    return nullptr;
}

std::unique_ptr<TField> TFieldDef::CreateField() const
{
    auto field = CreateFieldOfType(m_dataType);
    field->SetFieldName(m_name);
    // A string field gets a size in every case: 0 becomes 20, while 50 stays 50. For other types a
    // size of 0 is not passed on, so the field keeps what its class set up.
    if (m_size > 0 || m_dataType == ftString)
        field->SetSize(m_size > 0 ? m_size : 20);
    field->SetRequired(m_required);
    return field;
}
