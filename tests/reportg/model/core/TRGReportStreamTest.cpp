// What a report form's stream holds of the report, its export, grid and
// label layout and of its structures: written or left out by each
// property's rule, and read back equal. Damaged values are read errors
// naming the property.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/core/TRGGrid.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/component/FilerTypes.h"
#include "platform/rtl/Exceptions.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Forms are written to a stream, looked at as text and read back into new components. The first
// tests search the text for what each property rule writes or leaves out, the round trip compares
// a copy with the values set, and the last two start from handwritten text turned into binary.
// Reading covers the links between components as well as plain values: structure slots, parents
// and the owning report.
struct StreamCase
{
    const char *what;
    std::function<void(ReportForm &)> change;
    QStringList written; // lines of the report's record
    // Searched as substrings of the whole record, which is why some entries carry a trailing space
    // or an equals sign: "Currency " matches the Currency property but not
    // CurrencyNationalDisplayFormat.
    QStringList leftOut; // property names absent from it
};

// Keeps only the lines of the report itself and joins them into one text, so a check can search
// for a full line or for just part of a name.
QString reportRecordText(ReportForm &f)
{
    return propertyLines(text(written(*f.form)), QStringLiteral("RGReport1")).join(QLatin1Char('\n'));
}

TEST(TRGReportStream, EachPropertyIsWrittenByItsRule)
{
    // These five are written even when they hold their defaults, unlike the other properties. That
    // is how an emptied format can be told from an untouched one in the stream.
    const QStringList defaultFormats{QStringLiteral("CurrencyNationalDisplayFormat = '###,###,##0.00 F;;#'"),
                                     QStringLiteral("CurrencyEuroDisplayFormat = '###,###,##0.00 Eur;;#'"),
                                     QStringLiteral("DateTimeDisplayFormat = 'dd/mm/yyyy'"),
                                     QStringLiteral("DisplayField = rgdfDisplayFormat"),
                                     QStringLiteral("NumericDisplayFormat = '###,###,##0.00;;#'")};
    const StreamCase cases[] = {
        {"a new report: the display formats and DisplayField only",
         [](ReportForm &) {},
         defaultFormats,
         {"Alignment", "CurrencyRate", "Currency ", "MarginLeft", "MarginTop", "PageNumber", "LabelLayout",
          "Export.", "Grid.", "CompressLines", "Kind", "ReportGenerated", "CurrencyDisplayFormat ="}},
        {"values away from their defaults",
         [](ReportForm &f) {
             f.report->SetAlignment(taCenter);
             f.report->SetCurrency(rgrcEuro);
             f.report->SetCompressLines(false);
             // Only the top margin is set, so MarginTop has to appear while MarginLeft, still -1,
             // stays out.
             f.report->SetMarginTop(12);
             f.report->SetPageNumber(3);
             f.report->SetTitle(QStringLiteral("Relevé"));
             f.report->SetGenerateIfNoOccurrence(false);
         },
         {"Alignment = taCenter", "Currency = rgrcEuro", "CompressLines = False", "MarginTop = 12",
          "PageNumber = 3", "Title = 'Relevé'", "GenerateIfNoOccurrence = False"},
         {"MarginLeft", "LabelLayout"}},
        {"the legacy currency format is never written",
         [](ReportForm &f) { f.report->SetCurrencyDisplayFormat(QStringLiteral("0.00")); },
         {},
         {"CurrencyDisplayFormat ="}},
        {"a rate of 1.0 is written (it differs from 6.55957)",
         [](ReportForm &f) { f.report->SetCurrencyRate(1.0L); },
         {"CurrencyRate = 1"},
         {}},
        {"an emptied display format is written empty",
         [](ReportForm &f) { f.report->SetDateTimeDisplayFormat(QString()); },
         {"DateTimeDisplayFormat = ''"},
         {}},
        {"a classic report with a predefined sheet writes no LabelLayout",
         [](ReportForm &f) { f.report->LabelLayout()->SetFormat(rglfAvery5160); },
         {},
         {"LabelLayout"}},
        {"a label report with a predefined sheet writes only its Format",
         [](ReportForm &f) {
             // The kind decides whether the layout is written at all: the case before sets the
             // same sheet on a classic report and expects no LabelLayout line. With a predefined
             // sheet, the format alone is enough, as setting it brings the sizes back.
             f.report->SetKind(rgrkLabel);
             f.report->LabelLayout()->SetFormat(rglfAvery5160);
         },
         {"Kind = rgrkLabel", "LabelLayout.Format = rglfAvery5160"},
         {"LabelLayout.Width", "LabelLayout.Height", "LabelLayout.Description"}},
        {"a user-defined label report writes the numbers that are not 0",
         [](ReportForm &f) {
             // Changing these numbers keeps the format user-defined, which is the default and so
             // is not written. Height and HorizontalGap are still 0 and are left out as well.
             f.report->SetKind(rgrkLabel);
             f.report->LabelLayout()->SetWidth(200);
             f.report->LabelLayout()->SetVerticalNumber(5);
         },
         {"LabelLayout.Width = 200", "LabelLayout.VerticalNumber = 5"},
         {"LabelLayout.Format", "LabelLayout.Height", "LabelLayout.HorizontalGap"}},
        {"export settings away from their defaults",
         [](ReportForm &f) {
             f.report->Export()->SetFileType(rgeftXML);
             f.report->Export()->SetXMLVersion(QStringLiteral("1.1"));
             f.report->Export()->SetSeparateChar(u';');
             f.report->Export()->SetAlphanumericFillChar(u'*');
             f.report->Export()->SetXMLFieldExportMode(rgxfemElement);
             // The context is tidied when it is set: leading, trailing and doubled slashes go, so
             // this value is written as Clients/Client.
             f.report->Export()->SetXMLContextForm(QStringLiteral("/Clients//Client/"));
         },
         {"Export.FileType = rgeftXML", "Export.XMLVersion = '1.1'", "Export.SeparateChar = ';'",
          "Export.AlphanumericFillChar = '*'", "Export.XMLFieldExportMode = rgxfemElement",
          "Export.XMLContextForm = 'Clients/Client'"},
         {"Export.NumericFillChar", "Export.FileWriteMode"}},
        {"an emptied XMLVersion is written empty",
         [](ReportForm &f) { f.report->Export()->SetXMLVersion(QString()); },
         {"Export.XMLVersion = ''"},
         {}},
        {"XMLVersion 1.0 is left out",
         [](ReportForm &f) { f.report->Export()->SetXMLVersion(QStringLiteral("1.0")); },
         {},
         {"Export.XMLVersion"}},
        {"a shown grid with steps",
         [](ReportForm &f) {
             // Being shown is no condition for the step lines; each grid value follows its own
             // default, so StepY, which is not set here, stays out.
             f.report->Grid()->SetShow(true);
             f.report->Grid()->SetStepX(0.5L);
             f.report->Grid()->SetColor(clRed);
         },
         {"Grid.Color = clRed", "Grid.Show = True", "Grid.StepX = 0.5"},
         {"Grid.StepY", "Grid.SnapTo"}},
    };
    for (const StreamCase &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        c.change(f);
        // Written once per case and printed whole when a check fails, so the message shows what
        // was really in the stream.
        const QString record = reportRecordText(f);
        for (const QString &line : c.written)
            EXPECT_TRUE(record.contains(line)) << qPrintable(line) << "\n" << qPrintable(record);
        for (const QString &name : c.leftOut)
            EXPECT_FALSE(record.contains(name)) << qPrintable(name) << "\n" << qPrintable(record);
    }
}

// Corps keeps its defaults and Pied is changed, so the two records show both sides of each rule in
// the same stream.
TEST(TRGReportStream, StructuresWriteOnlyWhatDiffersFromTheirDefaults)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    f.report->SetStructure(TRGReport::BodyIndex, body);
    auto *foot = f.add<TRGStructure>("Pied");
    // Also fixes the height, which is why HeightFixed = True is expected for Pied although no line
    // here sets it.
    foot->SetPrintToAllPage(true);
    foot->SetOption(false);
    // Setting a border style of its own turns ParentBorderStyle off, so that property is written
    // as False without being set here.
    foot->SetBorderStyle(bsSingle);
    foot->SetXMLIsExported(false);
    foot->SetXMLRelativeContext(QString());

    const QString all = text(written(*f.form));
    // The list is searched by whole lines, so each expected line has to match exactly, value
    // included.
    const QStringList bodyLines = propertyLines(all, QStringLiteral("Corps"));
    // LowMode, Height, Align and ParentReport are written even for an untouched structure; the
    // names in the loop below are left out as long as they hold their defaults.
    EXPECT_TRUE(bodyLines.contains(QStringLiteral("LowMode = rglmFixFrame")));
    EXPECT_TRUE(bodyLines.contains(QStringLiteral("Height = 40")));
    EXPECT_TRUE(bodyLines.contains(QStringLiteral("Align = alTop")));
    EXPECT_TRUE(bodyLines.contains(QStringLiteral("ParentReport = RGReport1")));
    // Joined into one text because only the property name is known here, and a search in the list
    // would compare whole lines.
    for (const char *absent : {"Option", "XMLIsExported", "XMLRelativeContext", "ParentBorderStyle", "HeightFixed"})
        EXPECT_FALSE(bodyLines.join(QLatin1Char('\n')).contains(QLatin1String(absent))) << absent;

    const QStringList footLines = propertyLines(all, QStringLiteral("Pied"));
    for (const char *line : {"HeightFixed = True", "PrintToAllPage = True", "Option = False", "BorderStyle = bsSingle",
                             "ParentBorderStyle = False", "XMLIsExported = False"})
        EXPECT_TRUE(footLines.contains(QLatin1String(line))) << line;
    // Its class default is empty: an explicit empty context is not written.
    EXPECT_FALSE(footLines.join(QLatin1Char('\n')).contains(QLatin1String("XMLRelativeContext")));
    // The slot is written as a reference by component name; the structure itself has its own
    // record in the stream.
    EXPECT_TRUE(propertyLines(all, QStringLiteral("RGReport1")).contains(QStringLiteral("Body = Corps")));
}

// Most values set here differ from the defaults of a new report, so a property lost on the way
// shows up as its default in the copy. A few are left alone on purpose, to check that they come
// back as defaults.
TEST(TRGReportStream, AFormReadsBackEqual)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    body->SetHeightFixed(true);
    body->SetLowMode(rglmMobile);
    auto *high = f.add<TRGStructure>("Entete");
    f.report->SetStructure(TRGReport::BodyIndex, body);
    f.report->SetStructure(TRGReport::HighPageIndex, high);
    // Placed inside the structure rather than on the form, so the copy also has to restore a
    // parent that is itself a component from the stream.
    auto *condition = f.add<TRGCondition>("Cond", body);
    condition->SetKeepTogether(true);
    // Needed for the two layout numbers below: a classic report would not write them.
    f.report->SetKind(rgrkLabel);
    f.report->LabelLayout()->SetWidth(210);
    f.report->LabelLayout()->SetHorizontalNumber(2);
    f.report->SetMarginLeft(15);
    // A rate of 1.0 and the two empty texts below are the values that a new report would replace
    // with its defaults if the stream left them out.
    f.report->SetCurrencyRate(1.0L);
    f.report->SetNumericDisplayFormat(QString());
    f.report->Export()->SetXMLVersion(QString());
    f.report->SetCurrency(rgrcEuro);
    f.report->Export()->SetFileType(rgeftRTF);
    // A character outside ASCII, so its code has to survive both writing and reading.
    f.report->Export()->SetCarriageReturnChar(QChar(0xA7));
    f.report->Grid()->SetStepY(0.25L);
    f.report->Condition()->SetExpression(QStringLiteral("1 = 1"));
    body->Condition()->SetExpression(QStringLiteral("2 > 1"));
    // The quotes belong to the expression, which is a text constant; they must come back with it.
    f.report->Export()->FileName()->SetExpression(QStringLiteral("\"export.txt\""));

    // Looks at the text before reading it back, so that a fault in writing can be told from one in
    // reading. Nested expressions appear under their dotted path.
    const QString record = propertyLines(text(written(*f.form)), QStringLiteral("RGReport1")).join(u'\n');
    EXPECT_TRUE(record.contains(QLatin1String("Condition.Expression = '1 = 1'"))) << qPrintable(record);
    EXPECT_TRUE(record.contains(QLatin1String("Export.FileName.Expression = '\"export.txt\"'")))
        << qPrintable(record);
    // The copy owns the components read from the stream; the report and condition pointers used
    // below are valid only as long as it lives.
    const std::unique_ptr<TComponent> copy = read(written(*f.form));
    TRGReport *r = reportOf(copy.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Name(), QStringLiteral("RGReport1"));
    ASSERT_NE(r->Body(), nullptr);
    EXPECT_EQ(r->Body()->Name(), QStringLiteral("Corps"));
    EXPECT_TRUE(r->Body()->HeightFixed());
    EXPECT_EQ(r->Body()->LowMode(), rglmMobile);
    // Has to point to the report in the copy, not to the one the stream was written from.
    EXPECT_EQ(r->Body()->ParentReport(), r);
    EXPECT_EQ(r->HighPage()->Name(), QStringLiteral("Entete"));
    // No structure was put in this slot, so it must come back null rather than bound to one of the
    // others.
    EXPECT_EQ(r->LowPage(), nullptr);
    // Found by name and then checked for its class; the result is null if either is wrong.
    auto *condition2 = dynamic_cast<TRGCondition *>(copy->FindComponent(QStringLiteral("Cond")));
    ASSERT_NE(condition2, nullptr);
    // The parent has to be the copied structure, not the form.
    EXPECT_EQ(condition2->Parent(), r->Body());
    EXPECT_TRUE(condition2->KeepTogether());
    EXPECT_EQ(r->Kind(), rgrkLabel);
    EXPECT_EQ(r->LabelLayout()->Format(), rglfUserDefined);
    EXPECT_EQ(r->LabelLayout()->Width(), 210);
    EXPECT_EQ(r->LabelLayout()->HorizontalNumber(), 2);
    EXPECT_EQ(r->MarginLeft(), 15);
    // Never set, so the stream holds no top margin and the default of a new report has to remain.
    EXPECT_EQ(r->MarginTop(), -1);
    EXPECT_EQ(r->CurrencyRate(), 1.0L);
    EXPECT_EQ(r->NumericDisplayFormat(), QString());
    EXPECT_EQ(r->DateTimeDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(r->GetCurrency(), rgrcEuro);
    EXPECT_EQ(r->Export()->FileType(), rgeftRTF);
    EXPECT_EQ(r->Export()->CarriageReturnChar(), QChar(0xA7));
    EXPECT_EQ(r->Export()->XMLVersion(), QString());
    EXPECT_EQ(r->Grid()->StepY(), 0.25L);
    EXPECT_EQ(r->Condition()->Expression(), QStringLiteral("1 = 1"));
    EXPECT_EQ(r->Body()->Condition()->Expression(), QStringLiteral("2 > 1"));
    EXPECT_EQ(r->Export()->FileName()->Expression(), QStringLiteral("\"export.txt\""));
    // The result type is not set anywhere in this test; the expression of the file name must be
    // alphanumeric after reading all the same.
    EXPECT_EQ(r->Export()->FileName()->ResultType(), rgdtAlphanumeric);
}

// Today's writer emits the display formats every time, but reading must not depend on that: a
// property absent from the stream keeps the value a new report starts with.
TEST(TRGReportStream, StreamsWithoutTheChangedValuesReadAsBefore)
{
    // A stream from before: no rate, no display formats.
    const QByteArray old = binary(QStringLiteral("object Etat: TForm\n"
                                                 "  object RGReport1: TRGReport\n"
                                                 "    DisplayField = rgdfName\n"
                                                 "  end\n"
                                                 "end\n"));
    const std::unique_ptr<TComponent> copy = read(old);
    TRGReport *r = reportOf(copy.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CurrencyRate(), rgDefaultCurrencyRate);
    EXPECT_EQ(r->NumericDisplayFormat(), QStringLiteral("###,###,##0.00;;#"));
    EXPECT_EQ(r->CurrencyEuroDisplayFormat(), QStringLiteral("###,###,##0.00 Eur;;#"));
    // The only property the stream holds, which shows that the record was read and the other
    // values were not kept because it was skipped.
    EXPECT_EQ(r->DisplayField(), rgdfName);
    EXPECT_EQ(r->Export()->XMLVersion(), QStringLiteral("1.0"));
}

// Each body is put into the report's record of a small handwritten form. Enumerations, a nested
// property and component references all have to end in the same exception type.
TEST(TRGReportStream, BadValuesAreReadErrorsNamingTheProperty)
{
    const struct
    {
        const char *what;
        const char *body;
        // Only this name is looked for in the message, not its wording. Nested properties are
        // expected with their full dotted path.
        const char *named;
    } cases[] = {
        {"an unknown enumeration identifier", "    Kind = rgrkPoster\n", "Kind"},
        {"a label format out of range", "    LabelLayout.Format = rglfAvery9999\n", "LabelLayout.Format"},
        {"a label format given as a number", "    LabelLayout.Format = 40\n", "LabelLayout.Format"},
        {"a structure slot naming a non-structure", "    Body = Cond\n", "Body"},
        {"a structure slot naming nothing", "    Body = Absent\n", "Body"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cond stands after the report, so the slot names a component that has not been read yet
        // when Body is met. A wrong class or a missing name must still end as an error about Body.
        const QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                                       "  object RGReport1: TRGReport\n%1"
                                                       "  end\n"
                                                       "  object Cond: TRGCondition\n"
                                                       "  end\n"
                                                       "end\n")
                                            .arg(QLatin1String(c.body)));
        // The form returned by a successful read would be dropped here; only the message of the
        // exception matters.
        const QString message = raisedMessage<EReadError>([&] { read(bytes); });
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << qPrintable(message);
    }
}

} // namespace
