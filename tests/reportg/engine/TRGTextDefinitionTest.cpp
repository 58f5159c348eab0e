// Report definitions as other writers leave them: written as text without
// the compiled trees of their expressions (compiled again when loaded, or
// refused naming the report, the field and the position), and reports whose
// iterations no data answers (said once, by name).
#include "support/LayoutFixture.h"

#include "platform/component/ObjectText.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/print/PageRecord.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/expr/TRGParser.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Catches report messages for as long as an instance lives: the constructor swaps it in as the
// current user interface and the destructor puts the former one back. Nested instances must
// therefore be destroyed in reverse order of creation. Only the text is kept; the second string
// and the message kind are dropped.
class DefinitionMessageLog : public IRGReportUserInterface
{
public:
    // The list of messages is declared before m_previous, so it is already constructed when this
    // object gets registered here.
    DefinitionMessageLog() : m_previous(rgSetUserInterface(this)) {}
    ~DefinitionMessageLog() override { rgSetUserInterface(m_previous); }
    void ShowMessage(const QString &text, const QString &, TRGMessageKind) override { messages << text; }
    QStringList messages;

private:
    IRGReportUserInterface *m_previous;
};

// The form as another tool writes it: the text form of its stream, without
// any ExprTree.
QByteArray writtenAsTextWithoutTrees(THeadlessForm &form)
{
    TMemoryStream binary;
    TWriter(binary).WriteRootComponent(&form);
    // Writing leaves the position at the end of the stream, so it is rewound before the conversion
    // reads it.
    binary.SetPosition(0);
    QString text = ObjectBinaryToText(binary);
    // Takes the whole property with the line break before it, so no blank line is left in the
    // text. The optional dotted prefix covers a tree nested in a sub-object, as in
    // "Formula.ExprTree = {...}", and the negated class lets the braces span several lines.
    text.remove(QRegularExpression(QStringLiteral("\\n\\s*[\\w.]*ExprTree = \\{[^}]*\\}")));
    // A tree that slipped through would let the load tests succeed on stored data without
    // compiling anything.
    EXPECT_FALSE(text.contains(QStringLiteral("ExprTree")));
    TMemoryStream output;
    ObjectTextToBinary(text, output);
    return output.Bytes();
}

// Reads a component stream into a new form that the caller owns. An exception raised while reading
// passes through to the caller, and the half-read form is freed on the way.
std::unique_ptr<THeadlessForm> loaded(const QByteArray &bytes)
{
    // The model classes must be known before the reader meets their names in the stream.
    RegisterReportModelClasses();
    TMemoryStream input;
    input.WriteBuffer(bytes.constData(), bytes.size());
    input.SetPosition(0);
    auto form = std::make_unique<THeadlessForm>(nullptr);
    TReader(input).ReadRootComponent(form.get());
    return form;
}

// A report "Ventes": the page number in a calculated field, a field shown
// under a true condition and one hidden under a false one.
struct SalesDefinition
{
    // The formula given here ends up only in bytes; the form held by the builder keeps "Page()" in
    // every case.
    explicit SalesDefinition(const QString &pageFormula = QStringLiteral("Page()"))
    {
        builder.report().SetTitle(QStringLiteral("Ventes"));
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 400);
        auto *page = new TRGCalculField(&builder.form());
        page->SetName(QStringLiteral("NumPage"));
        page->Formula()->SetExpression(QStringLiteral("Page()"));
        page->SetDataType(rgdtNumeric);
        builder.addFieldControl(QStringLiteral("FPage"), page, body, QRect(10, 10, 200, 20));
        TRGField *shown = builder.addFieldControl(QStringLiteral("FVu"), nullptr, body, QRect(10, 40, 200, 20));
        shown->SetFixedText(QStringLiteral("VU"));
        shown->Condition()->SetExpression(QStringLiteral("2 > 1"));
        TRGField *hidden = builder.addFieldControl(QStringLiteral("FCache"), nullptr, body, QRect(10, 70, 200, 20));
        hidden->SetFixedText(QStringLiteral("CACHE"));
        hidden->Condition()->SetExpression(QStringLiteral("1 > 2"));
        bytes = writtenAsTextWithoutTrees(builder.form());
        // A different formula is put in by editing the text form, so it never goes through
        // SetExpression and first meets the parser when the bytes are loaded.
        if (pageFormula != QStringLiteral("Page()")) {
            // The text as a hand would have mistyped it.
            TMemoryStream in;
            in.WriteBuffer(bytes.constData(), bytes.size());
            in.SetPosition(0);
            QString asText = ObjectBinaryToText(in);
            // The quotes belong to the match, so only a complete string value is replaced:
            // 'Page()' becomes 'Page() +'. The new formula is inserted unescaped and so must not
            // contain a single quote.
            asText.replace(QStringLiteral("'Page()'"), QStringLiteral("'%1'").arg(pageFormula));
            TMemoryStream out;
            ObjectTextToBinary(asText, out);
            bytes = out.Bytes();
        }
    }
    rgfixtures::ReportBuilder builder;
    QByteArray bytes;
};

// Collects the texts drawn on a page, in drawing order. Pages count from 1 here but from 0 in
// Items, so page 1 reads Items(0); the page must already have been generated.
QStringList textsOfPage(TRGPrint &print, int page)
{
    QStringList texts;
    for (const PagePrimitive &p : print.GetPageInfos()->Items(page - 1)->GetMetafile().primitives())
        if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            texts << p.Text;
    return texts;
}

TEST(TextDefinition, ExpressionsWithoutTreesAreCompiledWhenLoaded)
{
    SalesDefinition definition;
    std::unique_ptr<THeadlessForm> form = loaded(definition.bytes);
    TRGReport *report = rgFindReport(form.get());
    ASSERT_NE(report, nullptr);
    auto *page = dynamic_cast<TRGCalculField *>(form->FindComponent(QStringLiteral("NumPage")));
    ASSERT_NE(page, nullptr);
    // The bytes carried no tree, so one found here was built during the load, before any printing.
    ASSERT_NE(page->Formula()->Tree(), nullptr) << "compiled from its text";

    enginetest::EnginePrinter printer;
    rgInstallLayoutControls();
    report->SetShownInPreview(true);
    {
        // The inner block destroys the print before the layout controls factory is taken away
        // below.
        TRGPrint print(report, TRGGenerateParams());
        print.Start(0);
        ASSERT_NE(print.GeneratePage(), 0);
        const QStringList texts = textsOfPage(print, 1);
        // The field is numeric, so page 1 comes out with two decimals and a comma.
        EXPECT_TRUE(texts.contains(QStringLiteral("1,00"))) << "the page number: " << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("VU")));
        EXPECT_FALSE(texts.contains(QStringLiteral("CACHE"))) << "a false condition hides its field";
    }
    rgSetLayoutControlsFactory(nullptr);
}

// One mistyped formula; position is a fragment looked for anywhere in the message, and name
// becomes the suffix of the test name.
struct BadTextCase
{
    const char *name;
    const char *formula;
    const char *position;
};

class BadExpressionText : public testing::TestWithParam<BadTextCase>
{
};

// The load is refused with the report, the field and where in its text.
TEST_P(BadExpressionText, RefusesTheLoadNamingReportFieldAndPosition)
{
    SalesDefinition definition(QString::fromUtf8(GetParam().formula));
    try {
        // The returned form is dropped, since only the exception matters; FAIL is reached when the
        // load goes through.
        loaded(definition.bytes);
        FAIL() << "loaded";
    } catch (const ERGReportError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Rapport 'Ventes', champ 'NumPage' : ")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().position))) << e.Message().toStdString();
    }
}

// Columns count from 1. "Page() +" has 8 characters and lacks an operand, so the error falls just
// past the end, at column 9. In "Page() § 2" the stray sign is itself the eighth character.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadExpressionText,
    testing::Values(BadTextCase{"SyntaxError", "Page() +", "Erreur de syntaxe en ligne 1, colonne 9"},
                    BadTextCase{"UnexpectedCharacter", "Page() § 2", "en ligne 1, colonne 8"}),
    [](const testing::TestParamInfo<BadTextCase> &info) { return std::string(info.param.name); });

// An iteration nobody answers has no occurrence: it prints empty, and no
// message comes up, whether the report has no data link, its host answers
// no iteration, or the host leaves this one unanswered.
TEST(UnansweredIterations, PrintEmptyWithoutAWord)
{
    enum class Link { None, NoAnswer, Unanswered };
    for (const Link link : {Link::None, Link::NoAnswer, Link::Unanswered}) {
        SCOPED_TRACE(int(link));
        // Each round has its own log, so a message is charged to the link that caused it.
        DefinitionMessageLog log;
        enginetest::EnginePrinter printer;
        rgInstallLayoutControls();
        rgfixtures::ReportBuilder builder;
        builder.report().SetTitle(QStringLiteral("Ventes"));
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 400);
        TRGIteration *lines = builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 20);
        builder.addFieldControl(QStringLiteral("FLigne"), nullptr, lines, QRect(5, 2, 100, 15));
        builder.addFieldControl(QStringLiteral("FTitre"), nullptr, body, QRect(5, 200, 100, 15))
            ->SetFixedText(QStringLiteral("Titre"));
        // Built in all three rounds but attached only when link is not None; with NoAnswer it is
        // attached without a handler.
        TRGInterfaceGenerating host(&builder.form());
        int asked = 0;
        if (link == Link::Unanswered)
            host.OnNeedIteration = [&asked](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                            std::uint32_t, bool &result, TRGIGAIterationParams &) {
                ++asked;
                // Tells the print that the request was not answered; asked proves that the handler
                // was reached.
                result = false;
            };
        if (link != Link::None)
            builder.report().SetInterfaceGenerating(&host);
        // The second run prints the same report again, checking that nothing left by the first
        // yields an occurrence or a message.
        for (int run = 0; run < 2; ++run) {
            TRGPrint print(&builder.report(), TRGGenerateParams());
            print.Start(0);
            print.GeneratePage();
            EXPECT_EQ(lines->RunState().OccurrenceNumber, 0u);
        }
        // The host is destroyed before the builder, so the report must let go of its pointer
        // first.
        builder.report().SetInterfaceGenerating(nullptr);
        rgSetLayoutControlsFactory(nullptr);
        // Compares two truth values: the handler must have run at least once for Unanswered and
        // not at all for the other links. The exact number of calls is left open.
        EXPECT_EQ(asked > 0, link == Link::Unanswered);
        EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
