// A parser held by a report component travels with it in a component
// stream: the text and the ExprTree bytes, read back without a new parse.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/RGExprPrint.h"

#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

using namespace rgtest;

namespace {

// Plays both the component that publishes a formula and the owner that the formula's parser asks
// for fields. Writing stores the parser through its published property; reading fills the holder's
// existing parser, and Loaded then links the names to the field. The lookup counter separates that
// single linking step from a parse, which would look names up again.
class TFormulaHolder : public TComponent, public IRGParserOwner
{
    DECLARE_CLASS(TFormulaHolder, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TFormulaHolder> &p)
    {
        p.object("Formula", &TFormulaHolder::Formula, &TFormulaHolder::SetFormula);
    }

    explicit TFormulaHolder(TComponent *owner) : TComponent(owner) { field.number = 4; }

    TRGParser *Formula() const { return m_formula.get(); }
    // Copies into the parser the holder already owns, so the caller keeps its argument and the
    // parser stays tied to this owner.
    void SetFormula(TRGParser *value) { m_formula->Assign(value); }

    // While this is true SetExpression only stores text, so reading the text property does not
    // start a parse.
    bool IsLoading() const override { return ComponentState().testFlag(csLoading); }
    bool IsFormDestroying() const override { return false; }
    IRGExpressionField *FindField(const QString &name, bool incRef) override
    {
        ++lookups;
        if (name.compare(field.Name(), Qt::CaseInsensitive) != 0)
            return nullptr;
        if (incRef)
            field.IncRefCount();
        return &field;
    }
    bool IsCalculatedFieldFormula(const TRGCustomParser *) const override { return false; }
    void SetFormulaDataType(TRGDataType) override {}
    TRGFieldCurrency FormulaCurrencyGeneration() const override { return rgfcReportCurrency; }
    TRGReportCurrency ReportCurrency() const override { return rgrcEuro; }
    long double ReportCurrencyRate() const override { return 1; }
    void CheckCircularReferences() override {}
    void Loaded() override
    {
        TComponent::Loaded();
        // The tree read from the stream knows its fields by name only. Without this call Qte would
        // stay unlinked, with no lookup and no reference counted.
        m_formula->ResolveFields();
    }

    FakeField field{QStringLiteral("Qte"), rgdtNumeric};
    int lookups = 0;

private:
    // Declared after the field, so it is destroyed before it and can still give its reference
    // back.
    std::unique_ptr<TRGParser> m_formula = std::make_unique<TRGParser>(this);
};

TEST(ParserStream, TheTreeIsReadNotParsed)
{
    TFormulaHolder written(nullptr);
    written.SetName(QStringLiteral("Holder"));
    written.Formula()->SetExpression(QStringLiteral("Qte + {02/01/1900}"));
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(&written);

    TFormulaHolder read(nullptr);
    stream.SetPosition(0);
    TReader(stream).ReadRootComponent(&read);
    EXPECT_EQ(read.Formula()->Expression(), QStringLiteral("Qte + {02/01/1900}"));
    EXPECT_EQ(PrintExprTree(read.Formula()->Tree()), QStringLiteral("(@Qte:N 20 {3}):D"));
    EXPECT_EQ(read.lookups, 1); // linking only, no parse
    EXPECT_EQ(read.field.refCount, 1);
    read.Formula()->EvaluateAsBoolean(nullptr);
    // The field's 4 plus serial 3 for 02/01/1900 gives 7, which proves that the linked field is
    // the one evaluated.
    EXPECT_EQ(double(read.Formula()->Tree()->Number), 7.0);
}

} // namespace
