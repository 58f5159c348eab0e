#pragma once
// A report field as the expression language sees it. The report's fields
// implement it; the parser links its identifiers to it, reads it during
// evaluation and counts its references on it.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"
#include "platform/rtl/DateTime.h"

#include <QString>

class IRGPrintContext;
class IRGFieldRemovalObserver;

class IRGExpressionField
{
public:
    virtual ~IRGExpressionField() = default;

    // The type byte of the field's value.
    virtual TRGDataType DataType() const = 0;
    // The name by which expressions and tags refer to the field.
    virtual QString GetReferenceName() const = 0;
    // The component name, and the application name of an application field.
    virtual QString Name() const = 0;
    virtual bool IsApplicationField() const = 0;
    virtual QString ApplicationName() const = 0;
    // For an iterate field, the component name of its iteration; else empty.
    virtual QString IterationName() const = 0;

    // Values answered as stored: a null number stays the null sentinel.
    virtual QString GetText() const = 0;
    virtual QString GetAsListBox() const = 0;
    virtual long double GetAsNumeric() const = 0;
    virtual TDateTime GetAsDateTime() const = 0;
    virtual long double GetAsCurrency() const = 0;
    // The currency the field's amounts are generated in.
    virtual TRGFieldCurrency GetCurrencyGeneration() const = 0;
    // Set when the last calculation, accumulation or reset changed the value.
    virtual bool Changed() const = 0;

    // A calculated field computes its formula for print (none outside a
    // generation) before it is read; other kinds do nothing.
    virtual bool IsCalculated() const = 0;
    virtual void Calculate(IRGPrintContext *print) = 0;

    // Counted references held by expressions that linked the field.
    virtual void IncRefCount() = 0;
    virtual void DecRefCount() = 0;

    // Removal notice: observers hear of the field before it goes away.
    virtual void AddRemovalObserver(IRGFieldRemovalObserver *observer) = 0;
    virtual void RemoveRemovalObserver(IRGFieldRemovalObserver *observer) = 0;
};

class IRGFieldRemovalObserver
{
public:
    virtual ~IRGFieldRemovalObserver() = default;
    virtual void FieldRemoved(IRGExpressionField *field) = 0;
};
