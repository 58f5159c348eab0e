/*
 * Lets expression code run without a real report. A test adds fields to the owner, sets their
 * public values and passes the owner to the code under test, which finds the fields by name and
 * reads them; the print context answers page, mode and currency questions. The counters for
 * look-ups, reads and references then tell the test what that code did. Nothing resets them, so a
 * test that evaluates twice compares differences or clears them itself.
 */
#pragma once
// Stand-ins for the report objects around an expression: fields whose
// values, references and reads are counted, an owner that finds them by
// name, a generation context, and a user interface that records messages.
#include "platform/component/Component.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/expr/IRGExpressionField.h"
#include "reportg/model/expr/IRGParserOwner.h"
#include "support/ScriptedReportUi.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rgtest {

// Text and number are stored apart and never converted into each other: the text getters answer
// text and the numeric ones number, whatever the data type says. A test therefore sets the member
// that matches the type it declares.
class FakeField : public IRGExpressionField
{
public:
    FakeField(const QString &name, TRGDataType type) : m_name(name), m_type(type) {}

    TRGDataType DataType() const override { return m_type; }
    QString GetReferenceName() const override { return m_name; }
    QString Name() const override { return m_name; }
    bool IsApplicationField() const override { return !applicationName.isEmpty(); }
    QString ApplicationName() const override { return applicationName; }
    QString IterationName() const override { return iterationName; }
    QString GetText() const override { ++reads; return text; }
    QString GetAsListBox() const override { ++reads; return text; }
    long double GetAsNumeric() const override { ++reads; return number; }
    // Dates share the number member, narrowed from long double to double.
    TDateTime GetAsDateTime() const override { ++reads; return double(number); }
    long double GetAsCurrency() const override { ++reads; return number; }
    TRGFieldCurrency GetCurrencyGeneration() const override { return currencyGeneration; }
    bool Changed() const override { return changed; }
    // A field counts as calculated exactly when a function is set. Calculate calls that function
    // unchecked, and an empty std::function throws, so callers must ask IsCalculated first.
    bool IsCalculated() const override { return bool(calculate); }
    void Calculate(IRGPrintContext *print) override { calculate(print); }
    void IncRefCount() override { ++refCount; }
    // Reaching zero deletes nothing, since the owner holds the field. The count may go negative,
    // which makes one release too many visible to a test.
    void DecRefCount() override { --refCount; }
    // Observers are not kept, so removing a field notifies nobody.
    void AddRemovalObserver(IRGFieldRemovalObserver *) override {}
    void RemoveRemovalObserver(IRGFieldRemovalObserver *) override {}

    void SetType(TRGDataType type) { m_type = type; }

    QString text;
    long double number = 0;
    bool changed = false;
    TRGFieldCurrency currencyGeneration = rgfcReportCurrency;
    QString applicationName;
    QString iterationName;
    std::function<void(IRGPrintContext *)> calculate;
    int refCount = 0;
    // Mutable because the const getters count themselves; one call of a value getter adds one.
    mutable int reads = 0;

private:
    QString m_name;
    TRGDataType m_type;
};

// A report component holding named fields; "Iteration.Field" finds the
// field of that iteration.
class FakeOwner : public TComponent, public IRGParserOwner
{
public:
    FakeOwner() : TComponent(nullptr) {}

    // The reference lives as long as the owner. Duplicate names are accepted, and FindField then
    // answers the one added first.
    FakeField &AddField(const QString &name, TRGDataType type);

    bool IsLoading() const override { return loading; }
    bool IsFormDestroying() const override { return destroying; }
    IRGExpressionField *FindField(const QString &name, bool incRef) override;
    bool IsCalculatedFieldFormula(const TRGCustomParser *parser) const override
    {
        // With no formula set the answer is false even for a null parser, which would otherwise
        // compare equal.
        return formula && parser == formula;
    }
    void SetFormulaDataType(TRGDataType type) override { formulaType = type; }
    TRGFieldCurrency FormulaCurrencyGeneration() const override { return formulaCurrency; }
    TRGReportCurrency ReportCurrency() const override { return reportCurrency; }
    long double ReportCurrencyRate() const override { return rate; }
    void CheckCircularReferences() override
    {
        if (checkCircular)
            checkCircular();
    }

    bool loading = false;
    bool destroying = false;
    const TRGCustomParser *formula = nullptr;
    TRGDataType formulaType = rgdtNone;
    TRGFieldCurrency formulaCurrency = rgfcReportCurrency;
    TRGReportCurrency reportCurrency = rgrcEuro;
    long double rate = 6.55957L;
    std::function<void()> checkCircular;
    // Counts each FindField call, including those that find nothing.
    int lookups = 0;

private:
    std::vector<std::unique_ptr<FakeField>> m_fields;
};

// Answers from plain members that a test can change between evaluations; only the screen
// resolution and the iteration counts are fixed.
class FakePrint : public IRGPrintContext
{
public:
    int GetAbsolutePageNumber() const override { return page; }
    int PageHeight() const override { return height; }
    int PageWidth() const override { return width; }
    int CurrentTop() const override { return top; }
    int ScreenPixelsPerInch() const override { return 96; }
    int RunMode() const override { return runMode; }
    bool InputGridMode() const override { return inputGrid; }
    bool FirstOutputFlag() const override { return firstFlag; }
    bool SecondOutputFlag() const override { return secondFlag; }
    TRGReportCurrency GetCurrency() const override { return currency; }
    QString GetCurrencyFormat() const override { return currencyFormat; }
    int GetPageCount() const override { return pageCount; }
    bool GetIterationCounts(const QString &name, int &generated, int &perPage) const override
    {
        // "I1" is the one iteration known here, in either case. For other names both output
        // arguments are left untouched, so the caller must look at the result before using them.
        if (name.compare(QLatin1String("I1"), Qt::CaseInsensitive) != 0)
            return false;
        generated = 7;
        perPage = 12;
        return true;
    }

    int page = 3;
    int height = 1123;
    int width = 794;
    int top = 96;
    int runMode = 0;
    bool inputGrid = false;
    bool firstFlag = false;
    bool secondFlag = false;
    TRGReportCurrency currency = rgrcEuro;
    QString currencyFormat;
    int pageCount = 9;
};

// Records every message box instead of showing it, while installed.
using RecordedMessages = testsupport::ScriptedReportUi;

} // namespace rgtest
