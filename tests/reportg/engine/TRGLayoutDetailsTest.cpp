// Detail fields expanded into the lines the host gives, behind a wording
// label the layout makes and takes away again.
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "reportg/model/RGExceptions.h"
#include "reportg/model/TRGAlphaNumericParser.h"
#include "reportg/model/TRGDetailField.h"
#include "reportg/model/TRGExport.h"
#include "reportg/model/TRGExportRecordingGenerator.h"
#include "reportg/model/TRGFieldDetail.h"
#include "reportg/model/TRGReport.h"
#include "reportg/model/TRGStructure.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutFixture;

// A body with, on the line at y 20, an optional label "Comptes" and the
// detail field "Detail" (amount MONTANT), and a field "Dessous" at y 60.
// The host has `lines` lines worded "Compte n" of amount 10 x n; before any
// line the amount is the total, 999.
struct DetailLine
{
    explicit DetailLine(int lines, bool withLabel = true) : lines(lines)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        if (withLabel) {
            label = f.builder.addFieldControl(QStringLiteral("Libelle"), nullptr, body, QRect(10, 20, 80, 15));
            label->SetFixedText(QStringLiteral("Comptes"));
            label->SetAutoSize(false);
            label->SetBounds(10, 20, 80, 15);
        }
        amount = rgfixtures::storedField<TRGDetailField>(&f.builder.form(), QStringLiteral("Montant"),
                                                         QStringLiteral("MONTANT"), rgdtNumeric);
        detail = new TRGFieldDetail(&f.builder.form());
        detail->SetName(QStringLiteral("Detail"));
        detail->SetParent(body);
        detail->SetCustomField(amount);
        detail->SetAutoSize(false);
        detail->SetBounds(200, 20, 80, 15);
        below = f.builder.addFieldControl(QStringLiteral("Dessous"), nullptr, body, QRect(10, 60, 80, 15));
        below->SetFixedText(QStringLiteral("dessous"));
        f.host->setUnique(QStringLiteral("MONTANT"), QStringLiteral("999"));
        f.host->OnNeedDetail = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, QString &wording,
                                      bool &result) {
            log << QStringLiteral("ask %1").arg(n);
            result = int(n) <= this->lines;
            if (result) {
                wording = QStringLiteral("Compte %1").arg(n);
                f.host->setUnique(QStringLiteral("MONTANT"), QString::number(10 * n));
            }
            if (onLine)
                onLine(n);
        };
        f.host->OnNotifyFieldGenerated = [this, placed = f.host->OnNotifyFieldGenerated](
                                             TRGInterfaceGenerating *sender, IRGPrint *print, TComponent *component,
                                             int left, int top) {
            placed(sender, print, component, left, top);
            auto *field = dynamic_cast<TRGField *>(component);
            if (!field)
                return;
            const QString text = field->CustomField() ? QString::number(double(field->CustomField()->GetAsNumeric()))
                                                      : field->FixedText();
            shown << text;
            log << QStringLiteral("print %1").arg(text);
        };
    }
    TRGGenerateParams expanded() const
    {
        TRGGenerateParams params;
        params.ExpandDetails = true;
        return params;
    }
    // The printer top of the first field generated under that name.
    int top(const QString &name, int nth = 0) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name && nth-- == 0)
                return field.top;
        return -1;
    }
    int left(const QString &name) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                return field.left;
        return -1;
    }
    bool labelStillThere() { return f.builder.form().FindComponent(QStringLiteral("XQJ480316")) != nullptr; }

    LayoutFixture f;
    int lines;
    TRGStructure *body = nullptr;
    TRGField *label = nullptr;
    TRGCustomField *amount = nullptr;
    TRGFieldDetail *detail = nullptr;
    TRGField *below = nullptr;
    QStringList shown;
    QStringList log;
    std::function<void(std::uint32_t)> onLine;
};

TEST(TRGLayoutDetails, TheTotalComesFirstThenOneLinePerLineOfTheHost)
{
    const struct
    {
        int lines;
        bool withLabel;
        QStringList shown;
    } cases[] = {
        {3, true, {"Comptes", " ", "999", "Compte 1", "10", "Compte 2", "20", "Compte 3", "30", "dessous"}},
        {1, true, {"Comptes", " ", "999", "Compte 1", "10", "dessous"}},
        // No line: the total alone.
        {0, true, {"Comptes", " ", "999", "dessous"}},
        // Without a label on the line the total says so.
        {2, false, {"TOTAL", "999", "Compte 1", "10", "Compte 2", "20", "dessous"}},
    };
    for (const auto &c : cases) {
        DetailLine d(c.lines, c.withLabel);
        ASSERT_EQ(d.f.generate(d.expanded()), 1);
        EXPECT_TRUE(d.f.ended);
        EXPECT_EQ(d.shown, c.shown) << c.lines << " lines, label " << c.withLabel;
        EXPECT_FALSE(d.labelStillThere()) << "the wording label is taken away at the end";
        EXPECT_EQ(d.f.print->DetailLineNumber(), 0u);
    }
}

TEST(TRGLayoutDetails, LinesComeOneLineHeightApartAndPushTheLinesBelow)
{
    DetailLine d(3);
    ASSERT_EQ(d.f.generate(d.expanded()), 1);
    const int lineHeight = d.label->LineHeight();
    ASSERT_EQ(d.detail->LineHeight(), lineHeight) << "one font throughout";
    const QString wording = QStringLiteral("XQJ480316");
    // The total stands where the detail field was designed.
    EXPECT_EQ(d.top(wording, 0), d.top(QStringLiteral("Libelle")));
    EXPECT_EQ(d.top(QStringLiteral("Detail"), 0), d.top(QStringLiteral("Libelle")));
    // The first line one and a half line heights lower, then one apart.
    const int first = lineHeight + lineHeight / 2;
    EXPECT_NEAR(d.top(wording, 1) - d.top(wording, 0), d.f.yToDevice(first), 1);
    EXPECT_NEAR(d.top(wording, 2) - d.top(wording, 1), d.f.yToDevice(lineHeight), 1);
    EXPECT_NEAR(d.top(QStringLiteral("Detail"), 3) - d.top(wording, 3), 0, 1);
    // The wording is indented under the label.
    EXPECT_NEAR(d.left(wording) - d.left(QStringLiteral("Libelle")), d.f.xToDevice(20), 1);
    // The field below moves down by all the room the lines took.
    EXPECT_NEAR(d.top(QStringLiteral("Dessous")) - d.top(QStringLiteral("Libelle")),
                d.f.yToDevice(40 + first + 2 * lineHeight), 1);
}

TEST(TRGLayoutDetails, LinesBeyondTheMaximumFoldIntoOtherAccountsAskedBeforeItIsPrinted)
{
    DetailLine d(10);
    d.detail->SetDetailLines(4);
    ASSERT_EQ(d.f.generate(), 1);
    // No total with a maximum.
    EXPECT_EQ(d.shown, (QStringList{"Comptes", "Compte 1", "10", "Compte 2", "20", "Compte 3", "30", "Autres comptes",
                                    "100", "dessous"}));
    const int lastAsk = int(d.log.indexOf(QStringLiteral("ask 11")));
    ASSERT_GE(lastAsk, 0);
    EXPECT_LT(lastAsk, d.log.indexOf(QStringLiteral("print Autres comptes")));
    EXPECT_FALSE(d.labelStillThere());
}

TEST(TRGLayoutDetails, WithoutExpansionAFieldOfNoMaximumPrintsPlain)
{
    DetailLine d(3);
    ASSERT_EQ(d.f.generate(), 1);
    EXPECT_EQ(d.shown, (QStringList{"Comptes", "999", "dessous"}));
    EXPECT_TRUE(d.log.filter(QStringLiteral("ask")).isEmpty());
}

TEST(TRGLayoutDetails, LinesGoOnOnTheNextPageEachPrintedOnce)
{
    const int count = 150;
    DetailLine d(count);
    const int pages = d.f.generate(d.expanded());
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(d.f.ended);
    QStringList amounts;
    for (int i = 0; i < d.shown.size(); ++i)
        if (d.shown[i].startsWith(QStringLiteral("Compte ")))
            amounts << d.shown[i];
    ASSERT_EQ(amounts.size(), count);
    for (int n = 1; n <= count; ++n)
        EXPECT_EQ(amounts[n - 1], QStringLiteral("Compte %1").arg(n));
    EXPECT_EQ(d.shown.count(QStringLiteral("dessous")), 1);
    EXPECT_EQ(d.f.fields.last().name, QStringLiteral("Dessous"));
    EXPECT_EQ(d.f.fields.last().page, pages);
    EXPECT_FALSE(d.labelStillThere());
}

// Run mode 2 with a recording export of that type; its calls.
QStringList detailsExport(DetailLine &d, TRGExportFileType type)
{
    QTemporaryDir folder;
    TRGExport *exportSettings = d.f.builder.report().Export();
    exportSettings->SetFileType(type);
    exportSettings->FileName()->SetExpression(QStringLiteral("\"%1/sortie\"").arg(folder.path()));
    exportSettings->XMLFileName()->SetExpression(QStringLiteral("\"%1/sortie\"").arg(folder.path()));
    d.f.builder.report().SetShownInPreview(true);
    TRGGenerateParams params;
    params.ExpandDetails = true;
    d.f.print = std::make_unique<TRGPrint>(&d.f.builder.report(), params);
    d.f.print->Start(2);
    while (!d.f.print->IsGenerationDone() && d.f.print->PageCount < 10)
        if (d.f.print->GeneratePage() == 0)
            break;
    auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(exportSettings->Generator());
    return recording ? recording->calls().filter(QRegularExpression(QStringLiteral("^(AppendToFile|CloseContainer)")))
                     : QStringList{QStringLiteral("no recording")};
}

TEST(TRGLayoutDetails, AnXMLExportLeavesTheTotalOnTopOutAndClosesEachLine)
{
    DetailLine xml(2);
    const QStringList calls = detailsExport(xml, rgeftXML);
    const QString h = QString::number(15);
    const QString w = QString::number(xml.detail->LineHeight());
    EXPECT_EQ(calls.filter(QStringLiteral("AppendToFile")),
              (QStringList{"AppendToFile Libelle " + h, "AppendToFile XQJ480316 " + w, "AppendToFile Detail " + h,
                           "AppendToFile XQJ480316 " + w, "AppendToFile Detail " + h,
                           "AppendToFile Dessous " + QString::number(xml.below->Height())}))
        << calls.join(QLatin1Char('\n')).toStdString();
    // The first line's context is closed before the second.
    const int second = int(calls.lastIndexOf(QStringLiteral("AppendToFile XQJ480316 ") + w));
    EXPECT_EQ(calls.at(second - 1), QStringLiteral("CloseContainer 0"));

    // A text export keeps the total line.
    DetailLine text(2);
    const QStringList textCalls = detailsExport(text, rgeftText).filter(QStringLiteral("AppendToFile"));
    EXPECT_EQ(textCalls.count(QStringLiteral("AppendToFile Detail ") + h), 3);
}

TEST(TRGLayoutDetails, AControlFreedByTheHostEndsTheDetailWithTheLayoutError)
{
    DetailLine d(5);
    d.onLine = [&d](std::uint32_t n) {
        if (n == 2) {
            delete d.detail;
            d.detail = nullptr;
        }
    };
    EXPECT_THROW(d.f.generate(d.expanded()), ERGReportError);
}

TEST(TRGLayoutDetails, AControlTakenFromItsContainerBeforeTheLineGoesOnIsRefused)
{
    // The lines overflow the page, with the detail field gone from the body.
    DetailLine d(400);
    d.onLine = [&d](std::uint32_t n) {
        if (n == 1)
            d.detail->SetParent(nullptr);
    };
    try {
        d.f.generate(d.expanded());
        FAIL() << "the generation went through";
    } catch (const ERGReportError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("L'actualisation de l'ordre des champs détails s'est mal terminée."));
    }
}

} // namespace
