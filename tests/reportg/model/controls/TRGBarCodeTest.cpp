// The bar code control: its stream, design size from the sample value,
// refused fields, the bars drawn on a recording canvas (colours, turning,
// half bars, the printed value), the placeholders of field names and of
// values that cannot be encoded, and bad input. The design measurer gives
// 7 pixels a character and 16 a line, so bars are 60 - 16 - 4 = 40 high.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/barcode/RGBarCodeEncoder.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"
#include "reportg/model/support/PreviewGeneration.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace reporttest;
using namespace rgtest;
using testsupport::raisedMessage;

namespace {

// Fields and controls are built with the form as owner, so the tests keep raw pointers and delete
// nothing. Until a test calls SetShownInPreview(true) or generates a preview, the control works on
// its design sample and not on the value given to barCode.
struct BarCodeForm : ReportForm
{
    // applicationName is the text shown in place of the value in field-name mode. The type is set
    // before the field is returned, because SetCustomField accepts or refuses a field by its type.
    TRGUniqueField *field(const char *name, TRGDataType type, const char *applicationName = "CODE")
    {
        auto *f = new TRGUniqueField(form.get());
        f->SetName(QString::fromLatin1(name));
        f->SetDataType(type);
        // The qualified name calls the TRGCustomField version directly, whatever TRGUniqueField
        // declares under the same name.
        f->TRGCustomField::SetApplicationName(QString::fromLatin1(applicationName));
        return f;
    }
    // A bar code bound to an alphanumeric field holding value.
    TRGBarCode *barCode(const QString &value = QString())
    {
        auto *b = add<TRGBarCode>("CodeBarre1");
        valueField = field("UCode", rgdtAlphanumeric);
        valueField->Value() = TRGData::alphanumeric(value);
        b->SetCustomField(valueField);
        return b;
    }

    // Null until barCode runs. Tests change the bound value through it after binding, and a second
    // call to barCode would make it point at the newer field.
    TRGUniqueField *valueField = nullptr;

    // Needed where a test wants a PreviewPrint to switch to field-name mode. It is a member so
    // that it lives as long as the print it hands out.
    PreviewGeneration generation;
};

// What one Draw leaves on a fresh recording canvas.
struct BarCodeDrawing
{
    // The drawing is done in the constructor body, when the recording and the canvas on top of it
    // already exist, so a finished object can be queried at once. Each object starts with an empty
    // recording, which keeps successive draws in one test apart.
    explicit BarCodeDrawing(TRGBarCode *b, int left = 10, int top = 20, int width = 200, int height = 60,
                            long double zoom = 1)
    {
        b->Draw(&canvas, nullptr, left, top, width, height, zoom);
    }
    // Returns the matching operations in drawing order. The added parenthesis ends the name, so
    // asking for one operation does not also pick up another whose name merely begins the same
    // way.
    QStringList operations(const QString &name) const
    {
        QStringList found;
        for (const QString &op : recording.operations())
            if (op.startsWith(name + QLatin1Char('(')))
                found << op;
        return found;
    }

    // Must stay declared before canvas, which takes its address: members are built in this order
    // and destroyed in reverse, so the canvas goes first.
    RecordingCanvas recording{std::make_shared<FixedAdvanceMeasurer>()};
    TRGCustomCanvas canvas{&recording, false};
};

// Twelve digits and a valid check digit: with weights 1 and 3 in turn, 400638133393 sums to 89,
// and the final 1 brings it to 90, a multiple of ten.
const QString bcEan13Value = QStringLiteral("4006381333931");

TEST(TRGBarCode, DefaultsAndStream)
{
    BarCodeForm f;
    TRGBarCode *b = f.barCode();
    EXPECT_EQ(b->Height(), 60);
    EXPECT_EQ(b->Typ(), rgbctCodeEAN13);
    EXPECT_EQ(b->Modul(), 1);
    EXPECT_EQ(b->Ratio(), 2.0);
    EXPECT_EQ(b->CheckSumMethod(), rgcsmModulo10);
    EXPECT_EQ(b->Color(), clWhite);
    EXPECT_EQ(b->ColorBar(), clBlack);

    const QStringList defaults = propertyLines(text(written(*f.form)), QStringLiteral("CodeBarre1"));
    EXPECT_TRUE(defaults.contains(QStringLiteral("Ratio = 2.0"))) << "always written\n" << qPrintable(defaults.join('\n'));
    // Properties still at their default are left out of the stream, unlike Ratio. The " =" after
    // the name keeps Color from matching a line for ColorBar.
    for (const char *name : {"Typ", "Modul", "Checksum", "CheckSumMethod", "Color", "ShowText", "Alignment", "Angle"})
        for (const QString &line : defaults)
            EXPECT_FALSE(line.startsWith(QLatin1String(name) + QLatin1String(" ="))) << qPrintable(line);

    // A module outside 1 to 49 is ignored without an exception and the former value stays. 0 and
    // 50 are the first values beyond each end, and 49 below is the last one accepted.
    for (int refused : {0, 50, -3}) {
        b->SetModul(refused);
        EXPECT_EQ(b->Modul(), 1) << refused;
    }
    b->SetModul(49);
    EXPECT_EQ(b->Modul(), 49);

    // Each property gets a value other than its default, because a default would be left out and
    // its line could not be found.
    b->SetTyp(rgbctCode128B);
    b->SetModul(2);
    b->SetRatio(2.5);
    b->SetChecksum(true);
    b->SetCheckSumMethod(rgcsmNone);
    b->SetColor(clYellow);
    b->SetColorBar(clNavy);
    b->SetShowText(rgbcteCode);
    b->SetAlignment(taCenter);
    b->SetAngle(90);
    const QByteArray bytes = written(*f.form);
    const QStringList lines = propertyLines(text(bytes), QStringLiteral("CodeBarre1"));
    for (const char *line : {"Typ = rgbctCode128B", "Modul = 2", "Ratio = 2.5", "Checksum = True",
                             "CheckSumMethod = rgcsmNone", "Color = clYellow", "ColorBar = clNavy",
                             "ShowText = rgbcteCode", "Alignment = taCenter", "Angle = 90",
                             "CustomField = UCode"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(lines.join('\n'));

    // The components read belong to copy, so back is valid as long as copy lives.
    std::unique_ptr<TComponent> copy = read(bytes);
    auto *back = dynamic_cast<TRGBarCode *>(copy->FindComponent(QStringLiteral("CodeBarre1")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Typ(), rgbctCode128B);
    EXPECT_EQ(back->Ratio(), 2.5);
    EXPECT_TRUE(back->Checksum());
    EXPECT_EQ(back->CheckSumMethod(), rgcsmNone);
    EXPECT_EQ(back->Angle(), 90);
    // The stream holds just the name UCode, so a non-null field here shows that reading linked the
    // control to the field of the copied form.
    ASSERT_TRUE(back->CustomField());
    EXPECT_EQ(back->CustomField()->Name(), QStringLiteral("UCode"));
}

TEST(TRGBarCode, DesignWidthIsThatOfTheSample)
{
    BarCodeForm f;
    TRGBarCode *b = f.barCode();
    // Without a preview the text is a sample that suits the type, 13 zeros for EAN 13, even though
    // the bound field is empty.
    QString sample;
    b->GetExportText(sample);
    EXPECT_EQ(sample, QString(13, QLatin1Char('0')));
    // Guards of 3, 5 and 3 modules plus twelve drawn digits of 7 make 11 + 84 = 95.
    EXPECT_EQ(b->Width(), 95) << "EAN 13 at module 1: 95 modules";

    b->SetModul(2);
    b->Paint();
    EXPECT_EQ(b->Width(), 190);

    b->SetModul(1);
    b->SetTyp(rgbctCode39);
    // At ratio 2 a Code 39 character has six narrow and three wide elements, 6 + 3 * 2 = 12
    // modules. That gives 504 for 42 characters and 545 with the 41 gaps. Changing the type
    // resizes the control with no call to Paint.
    EXPECT_EQ(b->Width(), 42 * 12 + 41) << "40 zeros between two stars, 12 modules each, 1 between";

    b->SetTyp(rgbctCodeEAN13);
    // Asking for a check digit while naming no method makes the sample impossible to encode. Had
    // it been encoded, module 3 would have given 285 instead of 95.
    b->SetChecksum(true);
    b->SetCheckSumMethod(rgcsmNone);
    b->SetModul(3);
    b->Paint();
    EXPECT_EQ(b->Width(), 95) << "a sample that cannot be encoded keeps the size";

    // Earlier calls to Paint are in this recording too, so the checks look at its last three
    // entries. Without a canvas the list is empty and the size check stops the test before any
    // index is used.
    const QStringList ops = b->Canvas()->Canvas() ? dynamic_cast<RecordingCanvas *>(b->Canvas()->Canvas())->operations()
                                                  : QStringList();
    ASSERT_GE(ops.size(), 3);
    // The frame goes from 0 to size minus one: 95 wide gives 94 and 60 high gives 59. The second
    // text line is at 18, one line of 16 plus 2.
    EXPECT_TRUE(ops[ops.size() - 3].startsWith(QStringLiteral("Rectangle(0, 0, 94, 59) pen=0/1/1 brush=")))
        << qPrintable(ops.join('\n'));
    EXPECT_TRUE(ops[ops.size() - 2].startsWith(QStringLiteral("TextOut(0, 0, Code à barres)")));
    EXPECT_TRUE(ops[ops.size() - 1].startsWith(
        QStringLiteral("TextOut(0, 18, %1)").arg(b->CustomField()->GetReferenceName())))
        << "the field's reference name one line below";
}

TEST(TRGBarCode, LimitedRatioIsStored)
{
    BarCodeForm f;
    TRGBarCode *b = f.barCode();
    b->SetModul(2);
    b->SetTyp(rgbctCode39);
    b->SetRatio(1.5);
    // The widths are the module, the module times the ratio, then one and a half times and twice
    // that product. Ratio 1.5 is raised to 2 for Code 39, so module 2 gives 4, then 6 and 8.
    EXPECT_EQ(b->ComputeWidths(), (RGBarCodeWidths{{2, 4, 6, 8}}));
    EXPECT_EQ(b->Ratio(), 2.0) << "raised to the limit and kept";
    b->SetTyp(rgbctCode128C);
    // Set again because the property now holds the raised 2.0. Code 128 C does not limit it: 2 *
    // 1.5 = 3, one and a half times 3 is 4.5 and is cut to 4, and twice 3 is 6.
    b->SetRatio(1.5);
    EXPECT_EQ(b->ComputeWidths(), (RGBarCodeWidths{{2, 3, 4, 6}}));
    EXPECT_EQ(b->Ratio(), 1.5);
}

TEST(TRGBarCode, RefusesImageAndListBoxFields)
{
    BarCodeForm f;
    TRGBarCode *b = f.barCode();
    TRGCustomField *former = b->CustomField();
    // Both fields are complete and typed before they are offered, so the refusal comes from
    // SetCustomField. It must happen before the old link is touched, as the last check expects the
    // former field.
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { b->SetCustomField(f.field("UImage", rgdtImage)); }),
              QStringLiteral("Le champ choisi ne doit pas être du type image"));
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { b->SetCustomField(f.field("UListe", rgdtListBox)); }),
              QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    EXPECT_EQ(b->CustomField(), former);
}

TEST(TRGBarCode, ValueTextInAPreview)
{
    BarCodeForm f;
    // Switches the text from the design sample to the value of the bound field.
    f.report->SetShownInPreview(true);
    TRGBarCode *b = f.barCode(bcEan13Value);
    QString value;
    b->GetExportText(value);
    EXPECT_EQ(value, bcEan13Value);

    auto *number = f.field("UNombre", rgdtNumeric);
    b->SetCustomField(number);
    // The value is changed after binding, so the text has to be read from the field on each call.
    // The number comes out as bare digits, without separators or decimals, ready for the encoder.
    number->Value() = TRGData::numeric(123456789012.0L);
    b->GetExportText(value);
    EXPECT_EQ(value, QStringLiteral("123456789012"));
    number->Value() = TRGData::null(rgdtNumeric);
    b->GetExportText(value);
    EXPECT_EQ(value, QString()) << "a null number has no digits";
    // This field is given no value; the text must be cleared and not keep what an earlier call
    // left in it.
    b->SetCustomField(f.field("UDate", rgdtDateTime));
    b->GetExportText(value);
    EXPECT_EQ(value, QString());
}

TEST(TRGBarCode, BarsFollowTheModules)
{
    BarCodeForm f;
    f.report->SetShownInPreview(true);
    TRGBarCode *b = f.barCode(bcEan13Value);
    // False and rgcsmModulo10 repeat the control's own defaults, so the control must produce the
    // same string as a direct call to the encoder.
    const QString modules = RGBarCodeEncoder::Encode(rgbctCodeEAN13, bcEan13Value, false, rgcsmModulo10);
    QString fromControl;
    b->GetBarcodeModules(fromControl);
    ASSERT_EQ(fromControl, modules);

    BarCodeDrawing drawing(b);
    const QStringList polygons = drawing.operations(QStringLiteral("Polygon"));
    // One polygon is drawn for each character of the module string, white spaces included, so
    // index i means the same element in both lists.
    ASSERT_EQ(polygons.size(), 95);
    // Corners are inclusive: an element one pixel wide has the same left and right x. The last of
    // the 95 therefore stands at 10 + 94 = 104.
    EXPECT_EQ(polygons.first(), QStringLiteral("Polygon(10 20, 10 60, 10 60, 10 20) pen=0/1/0 brush=0/0"));
    EXPECT_EQ(polygons[1], QStringLiteral("Polygon(11 20, 11 60, 11 60, 11 20) pen=16777215/1/0 brush=16777215/0"));
    EXPECT_TRUE(polygons.last().startsWith(QStringLiteral("Polygon(104 20, 104 60, 104 60, 104 20) pen=0/")));
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const bool bar = modules[i] == QLatin1Char('5');
        // The space before pen and the slash after 0 make this match a black pen alone, not a
        // black brush nor a longer colour number.
        EXPECT_EQ(polygons[i].contains(QLatin1String(" pen=0/")), bar) << i;
    }
    EXPECT_TRUE(drawing.operations(QStringLiteral("TextOut")).isEmpty()) << "no text without ShowText";
    // The last element drawn is a black bar, so a brush that was not restored would show up here
    // as black.
    EXPECT_EQ(drawing.recording.Pen()->Color(), clBlack) << "the canvas's pen is put back";
    EXPECT_EQ(drawing.recording.Brush()->Style(), bsSolid);
    EXPECT_EQ(drawing.recording.Brush()->Color(), clWhite);

    b->SetModul(2);
    b->SetColorBar(clNavy);
    // Each element is 2 * 1.5 = 3 pixels, so the last starts at 10 + 94 * 3 = 292 and ends at 294.
    // The zoom widens the bars, but their bottom stays at 60 because the height is used as passed.
    BarCodeDrawing wider(b, 10, 20, 200, 60, 1.5L);
    const QStringList widePolygons = wider.operations(QStringLiteral("Polygon"));
    ASSERT_EQ(widePolygons.size(), 95);
    EXPECT_TRUE(widePolygons.first().startsWith(QStringLiteral("Polygon(10 20, 10 60, 12 60, 12 20) pen=8388608/")))
        << "module 2 at zoom 1.5: 3 pixels, in the bar colour";
    EXPECT_TRUE(widePolygons.last().startsWith(QStringLiteral("Polygon(292 20, 292 60, 294 60, 294 20)")));
}

TEST(TRGBarCode, TurnedBarsAndPrintedValue)
{
    BarCodeForm f;
    f.report->SetShownInPreview(true);
    TRGBarCode *b = f.barCode(bcEan13Value);
    b->SetAngle(90);
    BarCodeDrawing turned(b);
    const QStringList polygons = turned.operations(QStringLiteral("Polygon"));
    ASSERT_EQ(polygons.size(), 95);
    // Unturned, this element is at x 11 from y 20 to 60, that is (1, 0) and (1, 40) from the
    // corner. Turned, these become (0, -1) and (40, -1), hence 10 19 and 50 19.
    EXPECT_TRUE(polygons[1].startsWith(QStringLiteral("Polygon(10 19, 50 19, 50 19, 10 19)")))
        << "turned a quarter about the top-left corner: x goes up, y goes right\n" << qPrintable(polygons[1]);

    b->SetAngle(0);
    b->SetShowText(rgbcteCode);
    // The 13 digits are 13 * 7 = 91 wide. Right alignment starts at 119, and centring at 10 + 109
    // / 2 = 64 with integer division.
    struct Case {
        TAlignment alignment;
        int x;
    } cases[] = {{taLeftJustify, 10}, {taRightJustify, 10 + 200 - 91}, {taCenter, 10 + (200 - 91) / 2}};
    for (const Case &c : cases) {
        b->SetAlignment(c.alignment);
        BarCodeDrawing drawing(b);
        const QStringList texts = drawing.operations(QStringLiteral("TextOut"));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("TextOut(%1, 62, %2) pen=").arg(c.x).arg(bcEan13Value)))
            << "at Top + Height - 16 - 2\n" << qPrintable(texts[0]);
        EXPECT_TRUE(texts[0].endsWith(QStringLiteral("brush=16777215/0"))) << "on white";
    }
}

TEST(TRGBarCode, HalfBarsStandOnTheBaseLine)
{
    BarCodeForm f;
    f.report->SetShownInPreview(true);
    TRGBarCode *b = f.barCode(QStringLiteral("1"));
    b->SetTyp(rgbctCodePostNet);
    // Drawn at 0, 0 so that coordinates read as sizes. The start bar fills x 0, the wide space is
    // 2 pixels at ratio 2, and the first half bar is at x 3. Its top is 80 - 20 = 60.
    BarCodeDrawing drawing(b, 0, 0, 200, 100);
    const QStringList polygons = drawing.operations(QStringLiteral("Polygon"));
    // 1 is 00011: start bar and wide space, then three half bars.
    ASSERT_GE(polygons.size(), 4);
    EXPECT_TRUE(polygons[0].startsWith(QStringLiteral("Polygon(0 0, 0 80, 0 80, 0 0)")))
        << "full bars 100 - 16 - 4 high";
    EXPECT_TRUE(polygons[2].startsWith(QStringLiteral("Polygon(3 60, 3 80, 3 80, 3 60)")))
        << "half bars 40 - 16 - 4 = 20 high, ending with the full ones\n" << qPrintable(polygons[2]);
}

TEST(TRGBarCode, ValuesThatCannotBeEncodedShowTheErrorPlaceholder)
{
    BarCodeForm f;
    f.report->SetShownInPreview(true);
    // The length is right for EAN 13 but one character is a letter. The error must replace the
    // whole code, with no bars drawn before it is noticed.
    TRGBarCode *b = f.barCode(QStringLiteral("40063813339x1"));
    BarCodeDrawing drawing(b, 10, 20, 200, 120);
    EXPECT_TRUE(drawing.operations(QStringLiteral("Polygon")).isEmpty());
    const QStringList frames = drawing.operations(QStringLiteral("Rectangle"));
    ASSERT_EQ(frames.size(), 1);
    // The placeholder ignores the width of 200 passed in and is 80 wide, 10 + 80 - 1 = 89, but it
    // uses the full height, 20 + 120 - 1 = 139.
    EXPECT_EQ(frames[0], QStringLiteral("Rectangle(10, 20, 89, 139) pen=0/1/1 brush=16777215/0"))
        << "dashed, black on white, 80 wide";
    QString shown;
    // The text starts 2 pixels inside the frame, at x 12. The y of each line is matched but not
    // compared, and spaces are removed after joining, so the test does not depend on where the
    // words wrap.
    const QRegularExpression line(QStringLiteral("^TextRect\\(10, 20, 89, 139, 12, (\\d+), (.*)\\) pen="));
    for (const QString &op : drawing.operations(QStringLiteral("TextRect"))) {
        const QRegularExpressionMatch m = line.match(op);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(op);
        shown += m.captured(2);
    }
    EXPECT_EQ(shown.remove(QLatin1Char(' ')), QStringLiteral("Erreursurlavaleurducodeàbarres"))
        << "the error text alone, word-wrapped";
}

TEST(TRGBarCode, FieldNamesPlaceholderIsNotZoomed)
{
    BarCodeForm f;
    TRGBarCode *b = f.barCode(bcEan13Value);
    f.valueField->TRGCustomField::SetApplicationName(QStringLiteral("ARTICLE"));
    // The print comes from the generation, so field-name mode can be switched on only after this
    // call.
    PreviewPrint *print = f.generation.generate(f.report);
    ASSERT_TRUE(print);
    print->fieldNameMode = true;
    BarCodeDrawing drawing(b, 30, 40, 200, 60, 2.0L);
    EXPECT_TRUE(drawing.operations(QStringLiteral("Polygon")).isEmpty());
    const QStringList frames = drawing.operations(QStringLiteral("Rectangle"));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_TRUE(frames[0].startsWith(QStringLiteral("Rectangle(30, 40, 109, 99)"))) << "Left and Top as given";
    const QStringList texts = drawing.operations(QStringLiteral("TextRect"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("TextRect(30, 40, 109, 99, 32, 42, Code à barres)")));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("TextRect(30, 40, 109, 99, 32, 58, ARTICLE)")));
}

TEST(TRGBarCode, BadInputNeverBreaksTheDrawing)
{
    BarCodeForm f;
    f.report->SetShownInPreview(true);
    const QString longValue(10000, QLatin1Char('A'));
    TRGBarCode *b = f.barCode(longValue);

    // Counts the bars instead of writing each down.
    class PolygonCount : public RecordingCanvas
    {
    public:
        PolygonCount() : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()) {}
        // The base version is not called, so nothing is recorded for some sixty thousand polygons.
        void Polygon(const QList<QPoint> &) override { ++count; }
        int count = 0;
    } counted;
    TRGCustomCanvas countedCanvas(&counted, false);
    b->SetTyp(rgbctCode128B);
    b->Draw(&countedCanvas, nullptr, 10, 20, 200, 60, 1);
    // Code 128 has six elements a character and seven in the stop. Start, value and check make
    // 10,002 characters, so 60,019 polygons.
    EXPECT_EQ(counted.count, 6 * 10002 + 7) << "start, 10,000 characters, check and stop";

    // The field still holds the 10,000 letters, which EAN 13 cannot encode.
    b->SetTyp(rgbctCodeEAN13);
    BarCodeDrawing ean(b);
    EXPECT_TRUE(ean.operations(QStringLiteral("Polygon")).isEmpty());
    EXPECT_EQ(ean.operations(QStringLiteral("Rectangle")).size(), 1) << "the error placeholder";

    f.valueField->Value() = TRGData::alphanumeric(QStringLiteral("A"));
    b->SetTyp(rgbctCode39);
    b->SetModul(49);
    b->SetRatio(3);
    // 49 * 3 = 147; one and a half times that is 220.5, cut to 220, and twice is 294. The first
    // bar thus covers 10 to 58 and the wide space 59 to 205.
    EXPECT_EQ(b->ComputeWidths(), (RGBarCodeWidths{{49, 147, 220, 294}}));
    BarCodeDrawing wide(b);
    const QStringList polygons = wide.operations(QStringLiteral("Polygon"));
    ASSERT_FALSE(polygons.isEmpty());
    EXPECT_TRUE(polygons.first().startsWith(QStringLiteral("Polygon(10 20, 10 60, 58 60, 58 20)")));
    EXPECT_TRUE(polygons[1].startsWith(QStringLiteral("Polygon(59 20, 59 60, 205 60, 205 20)")))
        << "a wide space of 147 pixels";

    // 49 * 1e300 is far beyond any pixel coordinate. The check is that Draw returns and has drawn
    // something; no position is expected.
    b->SetRatio(1e300);
    b->SetTyp(rgbctCode128A);
    BarCodeDrawing absurd(b);
    EXPECT_FALSE(absurd.operations(QStringLiteral("Polygon")).isEmpty()) << "drawn, not crashed";
}

TEST(TRGBarCode, AssignAndCompare)
{
    BarCodeForm f;
    TRGBarCode *a = f.barCode();
    auto *b = f.add<TRGBarCode>("CodeBarre2");
    a->SetTyp(rgbctCode93);
    a->SetModul(3);
    a->SetRatio(2.5);
    a->SetColorBar(clRed);
    a->SetShowText(rgbcteCode);
    a->SetAngle(45);
    a->SetChecksum(true);
    // Brings the width of a up to date with its new type, module and ratio before the two widths
    // are compared.
    a->Paint();
    b->AssignPublishedProperties(a);
    EXPECT_EQ(b->Width(), a->Width()) << "sized from the same sample";
    EXPECT_EQ(b->Typ(), rgbctCode93);
    EXPECT_EQ(b->Modul(), 3);
    EXPECT_EQ(b->ColorBar(), clRed);
    EXPECT_EQ(b->Angle(), 0) << "the angle is not copied";
    EXPECT_FALSE(b->Checksum()) << "nor the check digit";
    // The two controls still differ in angle and check digit, so the comparison leaves out the
    // same properties as the copy. Ratio and ShowText were set on a and are checked through this
    // call alone.
    EXPECT_TRUE(b->IsEqualPublishedProperties(a));
    b->SetModul(4);
    EXPECT_FALSE(b->IsEqualPublishedProperties(a));
    auto *other = f.add<TRGNewPage>("Saut1");
    EXPECT_EQ(raisedMessage<ERGReportError>([&] { a->IsEqualPublishedProperties(other); }),
              QStringLiteral("L'égalité ne peut s'effectuer que sur deux objets de même classe"));
}

} // namespace
