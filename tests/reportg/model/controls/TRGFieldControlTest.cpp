// Field controls: the value text by type and mode, refusals of fields,
// angles, measuring and drawing with the fixed-advance measurer (7 pixels a
// character, 16 a line), export texts, and the detail, array and group
// controls' settings.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/RGNextFieldControl.h"
#include "reportg/model/text/RGPlainRichTextDocument.h"
#include "reportg/model/text/RGRichTextDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/core/IRGRun.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "reportg/model/controls/RGIsTrueTypeFont.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfReader.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "reportg/model/support/PreviewGeneration.h"
#include "support/RaisedMessage.h"
#include "kordan/QStringPrint.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

using FcPrint = rgtest::PreviewPrint;
using FcPreview = rgtest::SilentPreview;
using FcRun = rgtest::StyleListRun;

// A report form with what the field tests share: makers of controls and fields, and a silent
// preview generation on a fake printer. Fields are made with the form as their owner, so the form
// frees them and the tests keep plain pointers.
struct FieldForm : ReportForm
{
    FieldForm() { report->SetUseDefaultDisplayFormat(false); }
    // The print factory is a global hook. The destructor body runs before the members are
    // destroyed, so the hook is cleared while the run and preview that a generation uses still
    // exist, and the next test starts without it.
    ~FieldForm() { rgSetPrintFactory(nullptr); }

    TRGField *control(const char *name, TRGCustomField *field = nullptr)
    {
        auto *c = add<TRGField>(name);
        if (field)
            c->SetCustomField(field);
        return c;
    }
    template <class F>
    F *field(const char *name, TRGDataType type)
    {
        auto *f = new F(form.get());
        f->SetName(QString::fromLatin1(name));
        f->SetDataType(type);
        return f;
    }
    TRGTextField *textField(const char *name, const char *text)
    {
        auto *f = new TRGTextField(form.get());
        f->SetName(QString::fromLatin1(name));
        f->SetText(QString::fromUtf8(text));
        return f;
    }
    // A preview generation through the report's run, with FcPrint as its
    // page generator.
    FcPrint *generate()
    {
        print = rgtest::generateInSilentPreview(report, &run, &preview);
        return print;
    }

    FakeRGPrinterScope printer{{}, {QStringLiteral("PDF")}};
    FcRun run;
    FcPreview preview;
    FcPrint *print = nullptr;
};

QString exportText(TRGField *c)
{
    QString text;
    c->GetExportText(text);
    return text;
}

// At design time a control has no data to show, so its text is chosen in steps: its fixed text or
// else its name when it has no field, a sample built from the field when it has one, and the
// application name when that sample is empty.
TEST(TRGField, ValueTextAtDesignTime)
{
    FieldForm f;
    TRGField *bare = f.control("Champ1");
    EXPECT_EQ(exportText(bare), QStringLiteral("Champ1")) << "no field, no text: the name";
    bare->SetFixedText(QStringLiteral("Titre"));
    EXPECT_EQ(exportText(bare), QStringLiteral("Titre"));

    auto *code = f.field<TRGUniqueField>("UCode", rgdtAlphanumeric);
    // The qualified call runs the base class's version, whatever TRGUniqueField declares under the
    // same name.
    code->TRGCustomField::SetApplicationName(QStringLiteral("CODE"));
    code->SetSize(3);
    TRGField *alpha = f.control("Champ2", code);
    EXPECT_EQ(exportText(alpha), QStringLiteral("WWW"));
    code->SetSize(0);
    EXPECT_EQ(exportText(alpha), QStringLiteral("CODE")) << "empty sample: the application name";

    auto *amount = f.field<TRGUniqueField>("UMontant", rgdtNumeric);
    amount->TRGCustomField::SetApplicationName(QStringLiteral("MONTANT"));
    TRGField *numeric = f.control("Champ3", amount);
    numeric->SetDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(exportText(numeric), QStringLiteral("#,##0.00"));
    EXPECT_EQ(numeric->Alignment(), taRightJustify) << "a numeric field aligns right when bound";
    f.report->SetDisplayField(rgdfName);
    EXPECT_EQ(exportText(numeric), QStringLiteral("MONTANT")) << "names shown: the application name";

    TRGField *text = f.control("Champ4", f.textField("Texte", "bonjour"));
    EXPECT_EQ(exportText(text), QStringLiteral("bonjour")) << "a text field shows its text in any mode";
}

TEST(TRGField, ValueTextInPreviewByType)
{
    FieldForm f;
    // Setting the flag by hand makes the controls show the fields' values without running a
    // generation.
    f.report->SetShownInPreview(true);
    auto *number = f.field<TRGUniqueField>("UNombre", rgdtNumeric);
    auto *date = f.field<TRGUniqueField>("UDate", rgdtDateTime);
    auto *amount = f.field<TRGUniqueField>("UMontant", rgdtCurrency);
    TRGField *n = f.control("ChampN", number);
    TRGField *d = f.control("ChampD", date);
    TRGField *a = f.control("ChampA", amount);
    n->SetDisplayFormat(QStringLiteral("0.00"));
    d->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    a->SetDisplayFormat(QStringLiteral("0.000"));
    // One decimal on the field, three in the control's format. The field's figure has no effect
    // until the last case turns AdjustDecimal on, and then 12,340 becomes 12,3.
    amount->SetDecimalNumber(1);

    struct Case {
        const char *note;
        std::function<void()> set;
        TRGField *control;
        QString text;
    } cases[] = {
        {"null number", [&] { number->Value() = TRGData::null(rgdtNumeric); }, n, ""},
        {"number", [&] { number->Value() = TRGData::numeric(1234.5L); }, n, "1234,50"},
        {"null date", [&] { date->Value() = TRGData::null(rgdtDateTime); }, d, ""},
        {"the base date prints nothing", [&] { date->Value() = TRGData::dateTime(0); }, d, ""},
        {"date", [&] { date->Value() = TRGData::dateTime(46000); }, d, "09/12/2025"},
        {"null amount", [&] { amount->Value() = TRGData::null(rgdtCurrency); }, a, ""},
        {"amount", [&] { amount->Value() = TRGData::currency(12.34L); }, a, "12,340"},
        {"AdjustDecimal fits the format to the field's decimals", [&] { a->SetAdjustDecimal(true); }, a, "12,3"},
    };
    // The cases run in order and build on each other: the last one changes only the control and
    // relies on the amount 12.34 left by the one before. Dates count days from 30/12/1899, so 0 is
    // that base date and 46000 falls on 09/12/2025. The point in a number format only marks the
    // place of the current decimal separator, here a comma.
    for (const Case &c : cases) {
        c.set();
        EXPECT_EQ(exportText(c.control), c.text) << c.note;
    }
}

// A number is formatted once for its layout, sizing and drawing: what is
// shown again follows every change since.
TEST(TRGField, NumberShownAgainFollowsWhatChanged)
{
    FieldForm f;
    f.report->SetShownInPreview(true);
    auto *number = f.field<TRGUniqueField>("UNombre", rgdtNumeric);
    TRGField *n = f.control("ChampN", number);
    n->SetDisplayFormat(QStringLiteral("#,##0.00"));
    number->Value() = TRGData::numeric(1234.567L);
    // FormatSettings() gives access to settings shared by the whole program. They are copied here
    // and put back at the end; the loop uses EXPECT and not ASSERT, so a failing case does not
    // return before that happens.
    const TFormatSettings saved = FormatSettings();
    // Each case keeps the changes of those above it, whether made on the control, the field or the
    // shared settings. Rounding down goes towards minus infinity, so -1234.567 gives -1234,57 as
    // the default rounding does; rounding up gives -1234,56, and it stays in force afterwards,
    // which is why one decimal gives -1234,5.
    struct Case {
        const char *note;
        std::function<void()> set;
        QString text;
    } cases[] = {
        {"first", [] {}, QStringLiteral("1\u00A0234,57")},
        {"same value", [] {}, QStringLiteral("1\u00A0234,57")},
        {"value", [&] { number->Value() = TRGData::numeric(-1234.567L); }, QStringLiteral("-1\u00A0234,57")},
        {"rounding down", [&] { n->SetRoundKind(rgrkRoundDown); }, QStringLiteral("-1\u00A0234,57")},
        {"rounding up", [&] { n->SetRoundKind(rgrkRoundUp); }, QStringLiteral("-1\u00A0234,56")},
        {"format", [&] { n->SetDisplayFormat(QStringLiteral("0.0")); }, QStringLiteral("-1234,5")},
        {"decimal separator", [] { FormatSettings().DecimalSeparator = QLatin1Char('.'); }, QStringLiteral("-1234.5")},
        {"thousand separator",
         [&] {
             // The format of the earlier cases has no grouping, so a new thousand separator alone
             // would not show; both are changed together. With no decimals and rounding up,
             // -1234.567 becomes -1 234.
             n->SetDisplayFormat(QStringLiteral("#,##0"));
             FormatSettings().ThousandSeparator = QLatin1Char(' ');
         },
         QStringLiteral("-1 234")},
        {"currency", [&] { n->SetDisplayFormat(QStringLiteral("$")); }, QStringLiteral("-1 234.56 \u20AC")},
        {"currency sign", [] { FormatSettings().CurrencyString = QStringLiteral("F"); }, QStringLiteral("-1 234.56 F")},
        {"zero", [&] { number->Value() = TRGData::numeric(0.0L); }, QStringLiteral("0.00 F")},
    };
    for (const Case &c : cases) {
        c.set();
        EXPECT_EQ(exportText(n), c.text) << c.note;
    }
    FormatSettings() = saved;
}

TEST(TRGField, ValueTextInAGeneration)
{
    FieldForm f;
    auto *calc = new TRGCalculField(f.form.get());
    calc->SetName(QStringLiteral("Calcul"));
    calc->Formula()->SetExpression(QStringLiteral("2 + 3"));
    calc->SetDataType(rgdtNumeric);
    TRGField *c = f.control("ChampC", calc);
    c->SetDisplayFormat(QStringLiteral("$"));
    auto *code = f.field<TRGUniqueField>("UCode", rgdtAlphanumeric);
    code->TRGCustomField::SetApplicationName(QStringLiteral("CODE"));
    TRGField *t = f.control("ChampT", code);
    code->Value() = TRGData::alphanumeric(QStringLiteral("abc"));

    FcPrint *print = f.generate();
    ASSERT_TRUE(print);
    ASSERT_TRUE(f.report->IsShownInPreview());
    // The formula is evaluated with the running generation, so this comes after generate(). The
    // result 5 is then formatted with the print's currency format, set on the next line, and gives
    // 5,000.
    calc->Calculate(print);
    print->currencyFormat = QStringLiteral("0.000");
    EXPECT_EQ(exportText(c), QStringLiteral("5,000")) << "\"$\" takes the currency format in force";
    EXPECT_EQ(exportText(t), QStringLiteral("abc"));
    print->fieldNameMode = true;
    EXPECT_EQ(exportText(c), QStringLiteral("Calcul"));
    EXPECT_EQ(exportText(t), QStringLiteral("CODE"));
}

TEST(TRGField, PlaceholdersAndCaseInPreview)
{
    FieldForm f;
    f.report->SetShownInPreview(true);
    auto *price = f.field<TRGUniqueField>("UPrix", rgdtAlphanumeric);
    price->TRGCustomField::SetApplicationName(QStringLiteral("PRIX"));
    price->Value() = TRGData::alphanumeric(QStringLiteral("dix euros"));
    // The placeholder is matched with the application name PRIX and not with the component name
    // UPrix. A name that no field answers to is shown between question marks instead of raising an
    // error.
    TRGTextField *text = f.textField("Texte", "prix : <|PRIX|>, <|Inconnu|>");
    TRGField *c = f.control("Champ1", text);
    EXPECT_EQ(exportText(c), QStringLiteral("prix : dix euros, ?Inconnu?"));
    // The letter case is applied after the placeholders are replaced: "dix euros" comes from the
    // other field and is capitalised too.
    c->SetDisplayFormat(QStringLiteral("Aa A"));
    EXPECT_EQ(exportText(c), QStringLiteral("Prix : Dix Euros, ?Inconnu?"));
}

TEST(TRGField, RefusedFieldsLeaveTheFormerOne)
{
    FieldForm f;
    auto *text = f.textField("Texte", "x");
    auto *detail = f.field<TRGDetailField>("UDetail", rgdtAlphanumeric);
    auto *array = f.field<TRGArrayField>("UTableau", rgdtAlphanumeric);
    auto *image = f.field<TRGUniqueField>("UImage", rgdtImage);
    auto *list = f.field<TRGUniqueField>("UListe", rgdtListBox);
    TRGField *plain = f.control("Champ1", text);
    auto *detailControl = f.add<TRGFieldDetail>("Detail1");
    auto *arrayControl = f.add<TRGFieldArray>("Tableau1");
    struct Case {
        TRGCustomFieldControl *control;
        TRGCustomField *field;
        const char *message;
    } cases[] = {
        {plain, detail, "La propriété CustomField ne doit pas être liée à un champ détail"},
        {plain, array, "La propriété CustomField ne doit pas être liée à un champ tableau"},
        {plain, image, "Le champ choisi ne doit pas être du type image"},
        {plain, list, "Le champ choisi ne doit pas être du type boîte de liste"},
        {detailControl, text, "La propriété CustomField doit être liée à un champ détail"},
        {arrayControl, text, "La propriété CustomField doit être liée à un champ tableau"},
    };
    for (const Case &c : cases) {
        // The plain control starts with the text field and the two others with none. A refused
        // field must be detected before the former one is released, or the control would be left
        // without a field.
        TRGCustomField *former = c.control->CustomField();
        EXPECT_EQ(raisedMessage<ERGFieldError>([&] { c.control->SetCustomField(c.field); }),
                  QString::fromUtf8(c.message));
        EXPECT_EQ(c.control->CustomField(), former);
    }
    detailControl->SetCustomField(detail);
    arrayControl->SetCustomField(array);
    EXPECT_EQ(detailControl->CustomField(), detail);
    EXPECT_EQ(arrayControl->CustomField(), array);
    EXPECT_EQ(text->RefCount(), 1);
    plain->SetCustomField(nullptr);
    EXPECT_EQ(text->RefCount(), 0);

    auto *group = f.add<TRGGroup>("G0");
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { group->SetCustomField(image); }),
              QStringLiteral("Le champ choisi ne doit pas être du type image"));
    group->SetCustomField(text);
    EXPECT_EQ(group->CustomField(), text);
    // By now the group alone uses the field; without being told of the deletion it would keep the
    // address of a freed object.
    delete text;
    EXPECT_EQ(group->CustomField(), nullptr) << "a removed break field is forgotten";
}

TEST(TRGField, AnglesAndTheirFont)
{
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    struct Case {
        // Angles are brought into the range 0 to 359 by whole turns: 370 - 360 = 10, -90 + 360 =
        // 270, -1 + 360 = 359, and 720 becomes 0.
        int set, stored;
    } cases[] = {{370, 10}, {-90, 270}, {0, 0}, {720, 0}, {-1, 359}};
    for (const Case &k : cases) {
        c->SetAngle(k.set);
        EXPECT_EQ(c->Angle(), k.stored) << k.set;
    }
    c->SetAngle(90);
    EXPECT_EQ(c->Alignment(), taLeftJustify);
    c->SetAlignment(taCenter);
    EXPECT_EQ(c->Angle(), 0) << "a non-left alignment turns the text level";

    // The measurer without a scalable font is in place only while the control is created, and is
    // removed before the angles are set. The refusal below therefore rests on what the control
    // took from it at creation.
    rgSetDesignTextMeasurer(std::make_shared<FixedAdvanceMeasurer>(7, 16, 96, false));
    TRGField *bitmapFont = f.control("Champ2");
    rgSetDesignTextMeasurer(nullptr);
    for (int angle : {45, 90}) {
        bitmapFont->SetAngle(angle);
        EXPECT_EQ(bitmapFont->Angle(), 0) << angle << " refused without a scalable font";
    }
}

TEST(TRGField, TrueTypeIsTheCanvasFontScaling)
{
    for (bool scalable : {true, false}) {
        RecordingCanvas canvas(std::make_shared<FixedAdvanceMeasurer>(7, 16, 96, scalable));
        EXPECT_EQ(rgIsTrueTypeFont(canvas), scalable);
        TRGCustomCanvas reportCanvas(&canvas, false);
        EXPECT_EQ(rgIsTrueTypeFont(reportCanvas), scalable) << "through the report's canvas";
    }
}

TEST(TRGField, TurnedTextIsSizedAndDrawn)
{
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetFixedText(QStringLiteral("ABCDEFGHIJ")); // 70 wide, "   " makes 91
    c->SetAngle(90);
    EXPECT_EQ(c->Width(), 42);
    EXPECT_EQ(c->Height(), 154);
    EXPECT_EQ(c->XAngle(), 0);
    EXPECT_EQ(c->YAngle(), 154);
    RecordingCanvas canvas(rgDesignTextMeasurer());
    TRGCustomCanvas reportCanvas(&canvas, false);
    f.report->SetShownInPreview(true);
    c->Draw(&reportCanvas, nullptr, 10, 20, 42, 154, 1.0L);
    ASSERT_EQ(canvas.operations().size(), 1);
    // The rectangle's right and bottom are inclusive: 10 + 42 - 1 = 51 and 20 + 154 - 1 = 173. The
    // text starts at the origin plus XAngle and YAngle, (10 + 0, 20 + 154), at the bottom left,
    // and runs upwards; 900 is the angle in tenths of a degree.
    EXPECT_TRUE(canvas.operations().at(0).startsWith("RotatedTextRect(10, 20, 51, 173, 10, 174, 900, ABCDEFGHIJ)"))
        << qPrintable(canvas.operations().at(0));
}

TEST(TRGField, LinesAreDrawnFromThePrintedHeight)
{
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    c->SetBounds(0, 0, 70, 16);
    c->SetWordWrap(true);
    c->SetFixedText(QStringLiteral("un deux trois quatre cinq"));
    // 70 pixels hold 10 characters. "un deux " has 8 and "trois" does not fit after it, and so on;
    // a line keeps the space it was broken at. The height of 16 grows to 4 lines of 16, even with
    // AutoSize off.
    ASSERT_EQ(c->Lines(), QStringList({"un deux ", "trois ", "quatre ", "cinq"}));
    EXPECT_EQ(c->Height(), 64);
    f.report->SetShownInPreview(true);

    RecordingCanvas canvas(rgDesignTextMeasurer());
    TRGCustomCanvas reportCanvas(&canvas, false);
    c->SetGenerationState(rgsContinues);
    // One line printed on the page before; the rectangle's height counts
    // from the control's top, so 48 reaches the end of the third line.
    c->SetPrintedHeight(16);
    c->Draw(&reportCanvas, nullptr, 5, 100, 70, 48, 1.0L);
    QStringList drawn;
    for (const QString &op : canvas.operations())
        drawn << op.section(QLatin1Char(')'), 0, 0);
    EXPECT_EQ(drawn, QStringList({"TextRect(5, 100, 74, 147, 5, 100, trois ", "TextRect(5, 100, 74, 147, 5, 116, quatre "}))
        << qPrintable(drawn.join(QLatin1Char('|')));
    EXPECT_EQ(c->GenerationState(), rgsContinues);

    canvas.clear();
    c->SetPrintedHeight(48);
    c->Draw(&reportCanvas, nullptr, 5, 100, 70, 64, 1.0L);
    ASSERT_EQ(canvas.operations().size(), 1);
    EXPECT_TRUE(canvas.operations().at(0).startsWith("TextRect(5, 100, 74, 163, 5, 100, cinq)"));
    EXPECT_EQ(c->GenerationState(), rgsGenerated) << "done once the last line is drawn";
}

TEST(TRGField, MaxLinesLimitsAPlainControl)
{
    FieldForm f;
    TRGField lone(nullptr);
    lone.SetAutoSize(false);
    lone.SetMaxLines(2);
    lone.SetBounds(0, 0, 100, 100);
    EXPECT_EQ(lone.Height(), 26) << "2 lines of the line height 13 of a new control";
    // The largest 32-bit value and the 0 below both mean no limit: the heights of 100 and 90 are
    // kept.
    lone.SetMaxLines(std::uint32_t(-1));
    lone.SetBounds(0, 0, 100, 100);
    EXPECT_EQ(lone.Height(), 100);
    lone.SetMaxLines(0);
    lone.SetBounds(0, 0, 100, 90);
    EXPECT_EQ(lone.Height(), 90);

    // Lines are never cut by MaxLines: the height is.
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    c->SetWordWrap(true);
    c->SetBounds(0, 0, 35, 16);
    c->SetMaxLines(1);
    c->SetFixedText(QStringLiteral("aaaa bbbb cccc"));
    EXPECT_EQ(c->Lines().size(), 3);
}

TEST(TRGField, ExportTexts)
{
    FieldForm f;
    f.report->SetShownInPreview(true);
    TRGExport *exp = f.report->Export();
    exp->SetNumericFillChar(QLatin1Char('0'));
    exp->SetAlphanumericFillChar(QLatin1Char('.'));

    auto *amount = f.field<TRGUniqueField>("UMontant", rgdtNumeric);
    amount->Value() = TRGData::numeric(1234.5L);
    TRGField *n = f.control("ChampN", amount);
    n->SetDisplayFormat(QStringLiteral("###,##0.00"));
    QString text;
    // GetExportText gives the number with its separator, 8 characters. FormatExportText then takes
    // the thousand separator out and puts in front one 0 for each of the 10 - 8 missing
    // characters, so the result is 9 long and not 10.
    n->GetExportText(text);
    n->FormatExportText(exp, text);
    EXPECT_EQ(text, QStringLiteral("001234,50")) << "10 wide format, 8 formatted: 2 fill, 1 separator short";

    exp->SetFileType(rgeftXML);
    // The export object is asked for again after each change of file type, and its characters are
    // set again, rather than relying on the pointer taken for the former type.
    exp = f.report->Export();
    exp->SetXMLDecimalChar(QLatin1Char('.'));
    auto *price = f.field<TRGUniqueField>("UPrix", rgdtCurrency);
    price->SetCurrencyGeneration(rgfcNational);
    price->Value() = TRGData::currency(100);
    f.report->SetCurrencyRate(4);
    TRGField *e = f.control("ChampE", price);
    e->SetCurrencyGeneration(rgfcEuro);
    // The field is in national currency and the control in euros, so the amount is divided by the
    // rate: 100 / 4 = 25, written without trailing zeros.
    e->GetExportText(text);
    e->FormatExportText(exp, text);
    EXPECT_EQ(text, QStringLiteral("25")) << "the converted amount";
    price->Value() = TRGData::currency(10);
    // No GetExportText this time: the text passed in still says 25, yet the result is 10 / 4 =
    // 2.5. In XML this number is written from the field's current value and not from the text.
    e->FormatExportText(exp, text);
    EXPECT_EQ(text, QStringLiteral("2.5"));

    exp->SetFileType(rgeftText);
    exp = f.report->Export();
    exp->SetAlphanumericFillChar(QLatin1Char('.'));
    auto *name = f.field<TRGUniqueField>("UNom", rgdtAlphanumeric);
    name->SetSize(8);
    name->Value() = TRGData::alphanumeric(QStringLiteral("abc\r\ndef"));
    TRGField *a = f.control("ChampA", name);
    a->SetAlignment(taCenter);
    // The lines have to be built from the new value first, as the export takes its text from them.
    // Until ExportAllLines is set it takes only the first: "abc" centred in 8 leaves 5 fill
    // characters, 2 before and 3 after, the odd one on the right.
    a->BuildLines();
    a->FormatExportText(exp, text);
    EXPECT_EQ(text, QStringLiteral("..abc..."));
    a->SetExportAllLines(true);
    a->FormatExportText(exp, text);
    EXPECT_EQ(text, QStringLiteral("abc\r\ndef")) << "8 characters: no fill";
}

TEST(TRGField, XMLFieldNameRoundTrip)
{
    FieldForm f;
    auto *amount = f.field<TRGUniqueField>("UMontant", rgdtNumeric);
    amount->SetDescription(QStringLiteral("Montant"));
    TRGField *c = f.control("Champ1", amount);
    EXPECT_EQ(c->XMLFieldName(), QStringLiteral("MONTANT"));
    // An empty name set explicitly differs from no name set, which gave MONTANT above. To survive
    // saving, it is written with a marker of its own and read back as empty.
    c->SetXMLFieldName(QString());
    EXPECT_EQ(c->XMLFieldName(), QString());
    const QString streamText = text(written(*f.form));
    EXPECT_TRUE(propertyLines(streamText, QStringLiteral("Champ1")).contains(QStringLiteral("XMLFieldName = '<Empty>'")))
        << qPrintable(streamText);
    auto root = read(written(*f.form));
    auto *back = dynamic_cast<TRGField *>(root->FindComponent(QStringLiteral("Champ1")));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasExplicitXMLFieldName());
    EXPECT_EQ(back->XMLFieldName(), QString());
}

TEST(TRGFieldDetail, SettingsAndFonts)
{
    FieldForm f;
    auto *detail = f.add<TRGFieldDetail>("Detail1");
    detail->SetTotalOnTop(false);
    EXPECT_TRUE(detail->TotalOnTop());
    EXPECT_EQ(detail->DetailWordingHOffset(), 20);
    EXPECT_TRUE(detail->ParentFont());
    detail->DetailWordingFont()->SetSize(14);
    EXPECT_FALSE(detail->ParentFont()) << "a wording font set directly";
    detail->SetParentFont(true);
    EXPECT_TRUE(detail->ParentFont());
    EXPECT_TRUE(detail->DetailWordingFont()->isSameAs(*detail->Font()));

    auto *field = f.field<TRGDetailField>("UDetail", rgdtAlphanumeric);
    field->TRGCustomField::SetApplicationName(QStringLiteral("LIGNES"));
    detail->SetCustomField(field);
    EXPECT_EQ(detail->XMLRelativeContext(), QStringLiteral("LIGNES"));
    detail->SetXMLRelativeContext(QStringLiteral("LIGNES"));
    EXPECT_TRUE(propertyLines(text(written(*f.form)), QStringLiteral("Detail1")).filter("XMLRelativeContext").isEmpty())
        << "an explicit value equal to the default is not stored";

    // A stream holding False reads as True.
    QString source = text(written(*f.form));
    // To get a False into the stream, the text is edited: in front of DetailWordingHOffset if that
    // property is stored, otherwise just below the object's first line. The check in between
    // prevents inserting it twice.
    source.replace(QStringLiteral("DetailWordingHOffset"), QStringLiteral("TotalOnTop = False\n    DetailWordingHOffset"));
    if (!source.contains(QLatin1String("TotalOnTop")))
        source.replace(QStringLiteral("object Detail1: TRGFieldDetail\n"),
                       QStringLiteral("object Detail1: TRGFieldDetail\n    TotalOnTop = False\n"));
    auto root = read(binary(source));
    auto *back = dynamic_cast<TRGFieldDetail *>(root->FindComponent(QStringLiteral("Detail1")));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->TotalOnTop());
}

TEST(TRGFieldArray, AssignCopiesTheSevenSettings)
{
    FieldForm f;
    auto *from = f.add<TRGFieldArray>("Tableau1");
    auto *to = f.add<TRGFieldArray>("Tableau2");
    TRGArrayProperty *a = from->GetArrayProperty();
    a->SetHeightFixed(true);
    a->SetNoGap(true);
    a->SetHideGridIndicator(true);
    a->SetHideGridTitle(true);
    a->SetMaxDisplayOccurrence(4);
    a->SetMaxOccurrence(9);
    a->SetTitle(QStringLiteral("Lignes"));
    a->TitleFont()->SetSize(12);
    a->SetXMLRelativeContext(QStringLiteral("lignes/ligne"));
    EXPECT_TRUE(from->IsXMLContainer());

    to->AssignPublishedProperties(from);
    const TRGArrayProperty *b = to->GetArrayProperty();
    EXPECT_FALSE(b->HeightFixed());
    EXPECT_FALSE(b->NoGap());
    EXPECT_TRUE(b->HideGridIndicator());
    EXPECT_TRUE(b->HideGridTitle());
    EXPECT_EQ(b->MaxDisplayOccurrence(), 4u);
    EXPECT_EQ(b->MaxOccurrence(), 9u);
    EXPECT_EQ(b->Title(), QStringLiteral("Lignes"));
    EXPECT_EQ(b->TitleFont()->Size(), 12);
    EXPECT_EQ(b->XMLRelativeContext(), QStringLiteral("lignes/ligne"));
    EXPECT_TRUE(b->IsEqual(a)) << "HeightFixed and NoGap are not compared";
    EXPECT_EQ(b->LayoutIndex, -1);
    EXPECT_EQ(b->LayoutRowHeight, 17);
}

TEST(TRGGroup, OptionTypeAndName)
{
    FieldForm f;
    auto *body = f.add<TRGStructure>("Corps");
    // Created directly and not with the form's helper, so that it has no name when rgSetUniqueName
    // runs; as the first group of the form it gets number 0.
    auto *group = new TRGGroup(f.form.get());
    rgSetUniqueName(group);
    EXPECT_EQ(group->Name(), QStringLiteral("G0"));
    group->SetParent(body);
    group->SetOption(false);
    // The two settings are tied in both directions: reserving turns the option on, and turning the
    // option off gives up the reserve, so a reserve without the option does not remain.
    group->SetReserveHeight(true);
    EXPECT_TRUE(group->Option()) << "reserving the height turns the option on";
    group->SetOption(false);
    EXPECT_FALSE(group->ReserveHeight());
    group->SetGroupType(rggtLowGroup);
    EXPECT_EQ(group->Align(), alBottom);
    group->SetGroupType(rggtHighGroup);
    EXPECT_EQ(group->Align(), alTop);
    EXPECT_FALSE(group->XMLIsExported());
}

TEST(TRGField, BoundControlsFollowTheirField)
{
    FieldForm f;
    auto *text = f.textField("Texte", "ab");
    TRGField *one = f.control("Champ1", text);
    TRGField *other = f.control("Champ2");
    TRGField *two = f.control("Champ3", text);
    // Each call goes on after the control given last, in the order of the form's components, and
    // the walk ends with null. Champ2 lies between the two and is skipped because it has no field.
    // Asked for a null field, the walk stops at that unbound control, although the name passed is
    // Champ1.
    EXPECT_EQ(rgNextFieldControl(text, QString(), f.form.get(), nullptr), one);
    EXPECT_EQ(rgNextFieldControl(text, QString(), f.form.get(), one), two);
    EXPECT_EQ(rgNextFieldControl(text, QString(), f.form.get(), two), nullptr);
    EXPECT_EQ(rgNextFieldControl(nullptr, QStringLiteral("Champ1"), f.form.get(), nullptr), other);

    text->SetText(QStringLiteral("abcdef"));
    EXPECT_EQ(one->Width(), 42) << "the text's change resized its controls";
    EXPECT_EQ(two->Width(), 42);

    auto *number = f.field<TRGUniqueField>("UNombre", rgdtNumeric);
    number->SetDisplayFormat(QStringLiteral("0.0"));
    TRGField *n = f.control("Champ4", number);
    EXPECT_EQ(n->DisplayFormat(), QStringLiteral("0.0"));
    number->SetDataType(rgdtDateTime);
    EXPECT_EQ(n->DisplayFormat(), number->GetDisplayFormat()) << "the control takes the field's new type";
}

// The first control of a field, remembered between questions, is the one a
// walk would find now: after a control is linked ahead of it, after the
// controls move, and after the one found is freed.
TEST(TRGField, TheFirstControlOfAFieldFollowsTheForm)
{
    FieldForm f;
    auto *text = f.textField("Texte", "ab");
    auto *other = f.textField("Autre", "cd");
    TRGField *first = f.control("Champ1");
    TRGField *second = f.control("Champ2", text);
    TRGFirstFieldControls controls;
    const auto walk = [&](TRGCustomField *field) { return rgNextFieldControl(field, QString(), f.form.get(), nullptr); };
    EXPECT_EQ(controls.Of(text), second);
    // Finding nothing is an answer that can go out of date too: this field gets a control further
    // down, which must then be found.
    EXPECT_EQ(controls.Of(other), nullptr);
    EXPECT_EQ(controls.Of(nullptr), nullptr);

    first->SetCustomField(text);
    EXPECT_EQ(controls.Of(text), first);
    // Moving a control to index 0 changes which one is first without any field being linked or
    // released, so watching links is not enough to keep the answer current.
    second->SetComponentIndex(0);
    EXPECT_EQ(controls.Of(text), walk(text));
    EXPECT_EQ(controls.Of(text), second);
    // The remembered control is the one freed here. Returning or even examining it afterwards
    // would use freed memory, so the answer has to be dropped when the control goes.
    delete second;
    EXPECT_EQ(controls.Of(text), first);
    TRGField *third = f.control("Champ3", other);
    EXPECT_EQ(controls.Of(other), third);
    first->SetCustomField(other);
    EXPECT_EQ(controls.Of(text), nullptr);
    EXPECT_EQ(controls.Of(other), walk(other));
    // A control without a name is passed over until it gets one.
    auto *unnamed = new TRGField(f.form.get());
    unnamed->SetComponentIndex(0);
    unnamed->SetCustomField(text);
    EXPECT_EQ(controls.Of(text), nullptr);
    unnamed->SetName(QStringLiteral("Champ4"));
    EXPECT_EQ(controls.Of(text), unnamed);
}

TEST(TRGField, RichTextTheRtfLayerRefusesNamesTheField)
{
    RGRichTextDocument::Install();
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    c->SetWordWrap(true);
    c->SetBounds(0, 0, 56, 32);
    FcPrint *print = f.generate();
    ASSERT_TRUE(print);
    print->runMode = 2;
    RecordingCanvas canvas(rgDesignTextMeasurer());
    TRGCustomCanvas reportCanvas(&canvas, false);
    QString message;
    try {
        // The opening braces go 5 levels past the depth the reader allows. Both the setting of the
        // text and the drawing stand inside the try, so the error counts from wherever it is
        // raised first. Without an error the message stays empty and the last check fails.
        c->SetFixedText(QStringLiteral("{\\rtf1\\ansi ") + QString(RtfReader::MaxDepth + 5, u'{') + u'x');
        c->SetGenerationState(rgsContinues);
        c->Draw(&reportCanvas, nullptr, 0, 0, 56, 32, 1.0L);
    } catch (const ERtfError &e) {
        message = e.Message();
    }
    RGRichTextFactories::Set(rgrtkRichEdit, {});
    EXPECT_TRUE(message.contains(QLatin1String("Champ1"))) << qPrintable(message);
}

TEST(TRGField, RichTextGoesOnFromItsPosition)
{
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    c->SetWordWrap(true);
    c->SetBounds(0, 0, 56, 32);
    c->SetFixedText(QStringLiteral("{\\rtf1\\ansi hello world\\par second}"));
    EXPECT_EQ(c->Angle(), 0);
    // 56 pixels hold 8 characters, so the text breaks into "hello ", "world" and "second", 3 lines
    // of 16.
    EXPECT_EQ(c->Height(), 48) << "three plain lines of the rich text at 8 characters";
    FcPrint *print = f.generate();
    ASSERT_TRUE(print);
    print->runMode = 2;

    RecordingCanvas canvas(rgDesignTextMeasurer());
    TRGCustomCanvas reportCanvas(&canvas, false);
    c->SetGenerationState(rgsContinues);
    c->Draw(&reportCanvas, nullptr, 0, 0, 56, 32, 1.0L);
    EXPECT_EQ(canvas.operations().size(), 2);
    // The 32 pixels take two lines. The position counts the 11 characters of "hello world" and 2
    // for the paragraph's end, so it stands at 13; the following Draw starts there, and on
    // finishing puts it back to 0.
    EXPECT_EQ(c->RichTextPosition(), 13) << "the next page starts at \"second\"";
    EXPECT_EQ(c->GenerationState(), rgsContinues);
    canvas.clear();
    c->Draw(&reportCanvas, nullptr, 0, 0, 56, 32, 1.0L);
    ASSERT_EQ(canvas.operations().size(), 1);
    EXPECT_TRUE(canvas.operations().at(0).contains(QLatin1String("second")));
    EXPECT_EQ(c->GenerationState(), rgsGenerated);
    EXPECT_EQ(c->RichTextPosition(), 0);
}

TEST(TRGField, RichTextDrawnPageByPageIsLoadedOnce)
{
    int created = 0;
    // The factory counts the documents it makes. It holds a reference to a local variable, so it
    // is taken out again before the test ends.
    RGRichTextFactories::Set(rgrtkRichEdit, [&created](std::shared_ptr<const TextMeasurer> measurer) {
        ++created;
        return std::unique_ptr<IRGRichTextDocument>(new RGPlainRichTextDocument(std::move(measurer)));
    });
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetAutoSize(false);
    c->SetWordWrap(true);
    c->SetBounds(0, 0, 56, 16);
    c->SetFixedText(QStringLiteral("{\\rtf1\\ansi one\\par two\\par three}"));
    FcPrint *print = f.generate();
    ASSERT_TRUE(print);
    print->runMode = 2;
    RecordingCanvas canvas(rgDesignTextMeasurer());
    TRGCustomCanvas reportCanvas(&canvas, false);
    c->SetGenerationState(rgsContinues);
    created = 0;
    int pages = 0;
    // The limit of 10 ends the loop if the control never reports that it is done. Each page of 16
    // pixels has room for one of the three paragraphs.
    while (c->GenerationState() != rgsGenerated && pages < 10) {
        c->Draw(&reportCanvas, nullptr, 0, 0, 56, 16, 1.0L);
        ++pages;
    }
    RGRichTextFactories::Set(rgrtkRichEdit, {});
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(created, 0) << "every page goes on in the document already laid out";
}

TEST(TRGField, AGenerationMeasuresOnTheReferenceDevice)
{
    FieldForm f;
    TRGField *c = f.control("Champ1");
    c->SetFixedText(QStringLiteral("abcd"));
    EXPECT_EQ(c->BuildLines(), 28) << "design: 7 a character at 96 per inch";
    FcPrint *print = f.generate();
    ASSERT_TRUE(print);
    // 21 device pixels a character at 192 per inch: 10.5 screen pixels.
    print->measurer = std::make_shared<FixedAdvanceMeasurer>(21, 32, 192);
    // The width is converted to screen pixels after it is summed: 4 x 21 = 84 device pixels, times
    // 96 / 192 = 42. Rounding 10.5 for each character would give 40 or 44.
    EXPECT_EQ(c->BuildLines(), 42);
}

TEST(TRGField, EditFollowsTheFieldKind)
{
    FieldForm f;
    auto *unique = f.field<TRGUniqueField>("UCode", rgdtAlphanumeric);
    auto *text = f.textField("Texte", "x");
    TRGField *c = f.control("Champ1", unique);
    EXPECT_TRUE(c->Edit()) << "a unique field turns Edit on when bound";
    EXPECT_EQ(c->CountReferences(), 1);
    EXPECT_EQ(c->GetReferencedFields()->Count(), 1);
    c->SetCustomField(text);
    EXPECT_FALSE(c->Edit()) << "a field that may not be edited clears it";
    c->SetEdit(true);
    EXPECT_FALSE(c->Edit()) << "and refuses it";
    // Replacing moves the reference: one count is taken from the old field and given to the new.
    // The call returns true when it replaced something; a null old field, as at the end, refers to
    // nothing and gives false.
    EXPECT_TRUE(c->ReplaceReference(text, unique, 0));
    EXPECT_EQ(c->CustomField(), unique);
    EXPECT_EQ(text->RefCount(), 0);
    EXPECT_EQ(unique->RefCount(), 1);
    c->SetEdit(true);
    EXPECT_TRUE(c->Edit());
    EXPECT_FALSE(c->ReplaceReference(nullptr, unique, 0));
}

} // namespace
