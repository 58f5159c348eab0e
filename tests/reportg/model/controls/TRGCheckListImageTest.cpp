// Check boxes, list boxes and images: what counts as checked, the texts a
// list box shows and exports, where a picture lands, the fields each one
// refuses, and pictures that do not decode.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TPNGObject.h"
#include "platform/rtl/TMemoryStream.h"
#include "kordan/QStringPrint.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "reportg/model/support/PreviewGeneration.h"
#include "support/RaisedMessage.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Records what a control draws, at 96 pixels per inch, 7 pixels a
// character and 16 a line.
struct ControlCanvas
{
    // recording is declared before canvas, so it exists when the canvas is built on it. Nothing
    // here deletes it: true is passed along with the heap object to hand it over to the canvas.
    ControlCanvas() : recording(new RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>())), canvas(recording, true)
    {
    }

    // Cuts each operation before its pen and brush, so the tests compare shapes, places and texts
    // alone. The recording is cleared, so a second call returns just what was drawn since the
    // first.
    QStringList drawn()
    {
        QStringList ops;
        for (const QString &op : recording->operations())
            ops << op.section(QLatin1String(" pen="), 0, 0);
        recording->clear();
        return ops;
    }

    RecordingCanvas *recording;
    TRGCustomCanvas canvas;
};

// Makes real encoded bytes in memory, so the tests need no picture files. The buffer writes
// straight into bytes, which therefore must outlive it.
QByteArray encodedImage(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture holding a bitmap (or a PNG) of that size.
std::unique_ptr<TPicture> pictureOf(int width, int height, bool bitmap = true)
{
    auto picture = std::make_unique<TPicture>();
    if (bitmap) {
        TBitmap graphic;
        TMemoryStream stream;
        const QByteArray bytes = encodedImage(width, height, "BMP");
        stream.WriteBuffer(bytes.constData(), bytes.size());
        // Writing leaves the stream at its end; without going back to 0 the bitmap would find
        // nothing to read.
        stream.SetPosition(0);
        graphic.LoadFromStream(stream);
        // The graphic is local to this block while the picture is returned, so this relies on
        // SetGraphic keeping a copy of its own.
        picture->SetGraphic(&graphic);
    } else {
        TPNGObject graphic;
        graphic.loadPayload(encodedImage(width, height, "PNG"));
        picture->SetGraphic(&graphic);
    }
    return picture;
}

// A form whose fields are unique fields of the types the tests need, and a
// preview generation on demand.
struct ControlForm : ReportForm
{
    // The factory is set through a free function and would otherwise outlast the form. This body
    // runs before the members are destroyed, so it is cleared while run, preview and printer still
    // exist.
    ~ControlForm() { rgSetPrintFactory(nullptr); }

    // The application name is the field's name in capitals, so Pays is shown as PAYS. The texts
    // expected in placeholders and field-name mode rest on this.
    TRGUniqueField *field(const char *name, TRGDataType type)
    {
        auto *f = new TRGUniqueField(form.get());
        f->SetName(QString::fromLatin1(name));
        f->TRGCustomField::SetApplicationName(QString::fromLatin1(name).toUpper());
        f->SetDataType(type);
        return f;
    }

    // Before this call the controls behave as at design time, afterwards they read their fields.
    // Tests check the result for null before they use print.
    rgtest::PreviewPrint *generate()
    {
        print = rgtest::generateInSilentPreview(report, &run, &preview);
        return print;
    }

    // Declared before run and preview, so the fake printer is in place before them and is removed
    // after them.
    FakeRGPrinterScope printer{{}, {QStringLiteral("PDF")}};
    rgtest::StyleListRun run;
    rgtest::SilentPreview preview;
    // Null until generate has run; it is what tests use to switch to field-name mode.
    rgtest::PreviewPrint *print = nullptr;
};

TEST(TRGCheckBox, WhatCountsAsChecked)
{
    ControlForm f;
    auto *text = f.field("Texte", rgdtAlphanumeric);
    auto *number = f.field("Nombre", rgdtNumeric);
    auto *date = f.field("Date", rgdtDateTime);
    auto *amount = f.field("Montant", rgdtCurrency);
    auto *box = f.add<TRGCheckBox>("Case");
    EXPECT_EQ(QSize(box->Width(), box->Height()), QSize(13, 13));
    EXPECT_TRUE(box->IsChecked()) << "at design time";
    ASSERT_NE(f.generate(), nullptr);
    // The same unbound box turns from checked to unchecked once a preview exists, so the
    // design-time answer must not leak into a generation.
    EXPECT_FALSE(box->IsChecked()) << "without a field";

    // Text is unchecked when empty or a word for no or false, in French or English and in the
    // cases tried here; numbers, dates and amounts when they are 0. A null number is not 0 and so
    // counts as checked.
    const struct
    {
        const char *what;
        TRGUniqueField *field;
        TRGData value;
        const char *exported;
    } cases[] = {
        {"non", text, TRGData::alphanumeric(QStringLiteral("non")), "0"},
        {"Oui", text, TRGData::alphanumeric(QStringLiteral("Oui")), "1"},
        {"empty text", text, TRGData::alphanumeric(QString()), "0"},
        {"Faux", text, TRGData::alphanumeric(QStringLiteral("Faux")), "0"},
        {"false", text, TRGData::alphanumeric(QStringLiteral("false")), "0"},
        {"1", text, TRGData::alphanumeric(QStringLiteral("1")), "1"},
        {"zero", number, TRGData::numeric(0), "0"},
        {"a number", number, TRGData::numeric(-2.5L), "1"},
        {"a null number is not 0", number, TRGData::null(rgdtNumeric), "1"},
        {"the base date", date, TRGData::dateTime(0), "0"},
        {"a date", date, TRGData::dateTime(46000), "1"},
        {"no amount", amount, TRGData::currency(0), "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // One box is bound to a new field and value for each case, so the state must be worked out
        // again and not kept from the case before.
        box->SetCustomField(c.field);
        c.field->Value() = c.value;
        QString exported;
        box->GetExportText(exported);
        EXPECT_EQ(exported, QLatin1String(c.exported));
        // Formatting for export must give the same 0 or 1 as the plain text.
        box->FormatExportText(f.report->Export(), exported);
        EXPECT_EQ(exported, QLatin1String(c.exported));
    }
    // The box is still bound to the amount of 0, which has just been exported as unchecked, so the
    // mode must win over the value.
    f.print->fieldNameMode = true;
    EXPECT_TRUE(box->IsChecked()) << "field-name mode";
}

TEST(TRGCheckBox, RefusesImagesAndListBoxes)
{
    ControlForm f;
    auto *box = f.add<TRGCheckBox>("Case");
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { box->SetCustomField(f.field("Photo", rgdtImage)); }),
              QStringLiteral("Le champ choisi ne doit pas être du type image"));
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { box->SetCustomField(f.field("Liste", rgdtListBox)); }),
              QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    // Neither refused field may stay linked.
    EXPECT_EQ(box->CustomField(), nullptr);
    // raisedMessage returns an empty string when nothing is thrown, which is how an accepted field
    // is told from a refused one.
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { box->SetCustomField(f.field("Ok", rgdtAlphanumeric)); }), QString());
    EXPECT_NE(box->CustomField(), nullptr);
}

TEST(TRGCheckBox, DrawsAnOddSquareCrossedWhenChecked)
{
    ControlForm f;
    auto *flag = f.field("Drapeau", rgdtNumeric);
    auto *box = new TRGCheckBox(f.form.get());
    box->SetBounds(0, 0, 14, 20);
    box->SetCustomField(flag);
    ASSERT_NE(f.generate(), nullptr);
    ControlCanvas c;
    // Set to a known style first, so that the check after drawing can tell whether Draw put the
    // brush back.
    c.canvas.Brush()->SetStyle(bsSolid);

    flag->Value() = TRGData::numeric(1);
    // The square takes the shorter side, 14, made odd: 15. From Left 100 its far edge is 100 + 15
    // - 1 = 114, and the diagonals join those same corners. It stays at the top of the box, 20
    // high, and is not centred.
    box->Draw(&c.canvas, nullptr, 100, 200, 14, 20, 1.0L);
    EXPECT_EQ(c.drawn(), QStringList({"Rectangle(100, 200, 114, 214)", "Line(100, 214, 114, 200)",
                                      "Line(100, 200, 114, 214)"}))
        << "14 is even: a box 15 pixels wide";
    EXPECT_EQ(c.canvas.Brush()->Style(), bsSolid) << "the canvas brush is restored";

    flag->Value() = TRGData::numeric(0);
    // Rounding to odd comes before the zoom: 15 * 2 - 1 = 29, hence 129 and 229. Unchecked, the
    // frame is drawn without diagonals.
    box->Draw(&c.canvas, nullptr, 100, 200, 14, 20, 2.0L);
    EXPECT_EQ(c.drawn(), QStringList({"Rectangle(100, 200, 129, 229)"}));
}

TEST(TRGCheckBox, ArrayFormIsEditableAndCopiesItsArrayProperty)
{
    ControlForm f;
    auto *a = f.add<TRGCheckBoxArray>("CasesA");
    auto *b = f.add<TRGCheckBoxArray>("CasesB");
    EXPECT_TRUE(a->Edit());
    // The title of the array property is the one thing changed on a, so the comparison must look
    // inside that property to find a difference, and the copy must carry it over.
    a->GetArrayProperty()->SetTitle(QStringLiteral("Cases"));
    EXPECT_FALSE(b->IsEqualPublishedProperties(a));
    b->AssignPublishedProperties(a);
    EXPECT_TRUE(b->IsEqualPublishedProperties(a));
    auto *plain = f.add<TRGCheckBox>("Case");
    // A single check box and its array form count as different classes: comparing them raises
    // instead of returning false.
    EXPECT_EQ(raisedMessage<ERGReportError>([&] { a->IsEqualPublishedProperties(plain); }),
              QStringLiteral("L'égalité ne peut s'effectuer que sur deux objets de même classe"));
    auto *values = new TRGArrayField(f.form.get());
    values->SetName(QStringLiteral("Valeurs"));
    values->SetDataType(rgdtNumeric);
    // The same numeric array field is accepted by the array form and then refused by the single
    // one, so what decides is the kind of field and not its data type.
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { a->SetCustomField(values); }), QString()) << "an array field is welcome";
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { plain->SetCustomField(values); }),
              QStringLiteral("La propriété CustomField ne doit pas être liée à un champ tableau"));
}

TEST(TRGListBox, DisplayAndExportTexts)
{
    ControlForm f;
    auto *list = f.field("Pays", rgdtListBox);
    auto *box = f.add<TRGListBox>("Liste");
    box->SetCustomField(list);
    EXPECT_EQ(QSize(box->Width(), box->Height()), QSize(40, 13));
    QString text;
    box->GetExportText(text);
    // The sample stands for both halves, code and wording, although the bound field holds nothing
    // yet.
    EXPECT_EQ(text, QStringLiteral("Code Libellé")) << "at design time";
    ASSERT_NE(f.generate(), nullptr);

    // On screen the halves are joined by a space, in exports by a bar. A missing code keeps its
    // separator, giving " France" and "|France"; with both missing the screen text is empty but
    // the export is still "|". Null texts mark the case that checks just the export.
    const struct
    {
        const char *what;
        TRGDisplayGeneration display;
        std::optional<QString> code, wording;
        const char *shown;
        const char *exported;
    } cases[] = {
        {"both", rgdgAll, QStringLiteral("FR"), QStringLiteral("France"), "FR France", "FR|France"},
        {"neither", rgdgAll, std::nullopt, std::nullopt, "", "|"},
        {"wording only", rgdgAll, std::nullopt, QStringLiteral("France"), " France", "|France"},
        {"code", rgdgCode, QStringLiteral("FR"), QStringLiteral("France"), "FR", "FR"},
        {"wording", rgdgWording, QStringLiteral("FR"), QStringLiteral("France"), "France", "France"},
        {"a long code is cut in exports", rgdgAll, QString(300, QLatin1Char('C')), QStringLiteral("x"), nullptr,
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        box->SetDisplayGeneration(c.display);
        list->Value() = TRGData::listBox(c.code, c.wording);
        QString shown;
        box->GetExportText(shown);
        // Starts empty, so the exported text must come from the field and not from the string
        // passed in.
        QString exported;
        box->FormatExportText(f.report->Export(), exported);
        if (c.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown));
            EXPECT_EQ(exported, QString::fromUtf8(c.exported));
        } else {
            // The code of 300 characters is cut to 255 and the wording still follows after the
            // bar, so the limit applies to the code and not to the joined text.
            EXPECT_EQ(exported, QString(255, QLatin1Char('C')) + QStringLiteral("|x"));
        }
    }
    // text still holds the design sample and the field the long code; both must give way to the
    // application name.
    f.print->fieldNameMode = true;
    box->FormatExportText(f.report->Export(), text);
    EXPECT_EQ(text, QStringLiteral("PAYS"));
}

TEST(TRGListBox, RefusesAnyOtherFieldType)
{
    ControlForm f;
    auto *box = f.add<TRGListBox>("Liste");
    // The reverse of the check box rule: a text field, which a check box accepts, is refused here
    // and the control stays unbound.
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { box->SetCustomField(f.field("Texte", rgdtAlphanumeric)); }),
              QStringLiteral("Le champ choisi doit être du type boîte de liste"));
    EXPECT_EQ(box->CustomField(), nullptr);
}

TEST(TRGListBox, DrawsItsTextPlacedByAlignment)
{
    ControlForm f;
    auto *list = f.field("Pays", rgdtListBox);
    auto *box = new TRGListBox(f.form.get());
    box->SetCustomField(list);
    ASSERT_NE(f.generate(), nullptr);
    list->Value() = TRGData::listBox(QStringLiteral("FR"), QStringLiteral("France"));
    box->SetDisplayGeneration(rgdgCode);
    // FR is 14 pixels wide, so x is 10, then 10 + 100 - 14 - 4 = 92, then 10 + 43 = 53. Right
    // alignment keeps 4 pixels free at the edge, left alignment none.
    const struct
    {
        TAlignment alignment;
        int x;
    } cases[] = {
        {taLeftJustify, 10},
        {taRightJustify, 10 + 100 - 14 - 4},
        {taCenter, 10 + (100 - 14) / 2},
    };
    for (const auto &c : cases) {
        box->SetAlignment(c.alignment);
        ControlCanvas canvas;
        box->Draw(&canvas.canvas, nullptr, 10, 20, 100, 30, 1.0L);
        // "W" is 16 high in the control's own measurer: (30 - 16) / 2 = 7.
        EXPECT_EQ(canvas.drawn(), QStringList{QStringLiteral("TextRect(10, 20, 109, 49, %1, 27, FR)").arg(c.x)});
    }
}

TEST(TRGImage, DestinationRectangles)
{
    // Centring halves the space left: 200 + (100 - 40) / 2 = 230 and 300 + (100 - 20) / 2 = 340.
    // Proportional stretch takes the tighter ratio, so 200 by 100 in a box of 100 is halved to 100
    // by 50, and centring then moves it down 25.
    const struct
    {
        const char *what;
        QSize picture;
        bool autoSize, stretch, center, proportional;
        QRect box;
        QRect expected;
    } cases[] = {
        {"centred", {40, 20}, false, false, true, false, {200, 300, 100, 100}, {230, 340, 40, 20}},
        {"plain, at the top left", {40, 20}, false, false, false, false, {200, 300, 100, 100}, {200, 300, 40, 20}},
        {"auto-sized fills the box", {40, 20}, true, false, false, false, {200, 300, 100, 100}, {200, 300, 100, 100}},
        {"stretched fills the box", {40, 20}, false, true, false, false, {200, 300, 100, 100}, {200, 300, 100, 100}},
        {"proportional: the width fills", {200, 100}, false, false, false, true, {0, 0, 100, 100}, {0, 0, 100, 50}},
        {"proportional and centred", {200, 100}, false, false, true, true, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {"proportional: the height fills", {50, 100}, false, false, true, true, {0, 0, 100, 100}, {25, 0, 50, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        auto *image = f.add<TRGImage>("Image");
        image->SetAutoSize(c.autoSize);
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        image->SetProportionalStretch(c.proportional);
        // The picture is a temporary that is gone after this statement, so the control has to take
        // a copy.
        image->SetPicture(pictureOf(c.picture.width(), c.picture.height()).get());
        // The box is passed in, so the result does not depend on the size auto-sizing may have
        // given the control.
        EXPECT_EQ(image->DestinationRect(c.box.x(), c.box.y(), c.box.width(), c.box.height(), 1.0L), c.expected);
    }
}

TEST(TRGImage, TakesThePictureSizeWhenAutoSized)
{
    ReportForm f;
    auto *image = f.add<TRGImage>("Image");
    image->SetAutoSize(false);
    EXPECT_EQ(QSize(image->Width(), image->Height()), QSize(60, 60));
    image->SetPicture(pictureOf(40, 20).get());
    EXPECT_EQ(QSize(image->Width(), image->Height()), QSize(60, 60));
    // Turning auto-size on applies the size of the picture already held; there is no need to set
    // the picture again.
    image->SetAutoSize(true);
    EXPECT_EQ(QSize(image->Width(), image->Height()), QSize(40, 20));
}

TEST(TRGImage, DrawsThePictureStretchedIntoItsDestination)
{
    // The 40 by 20 picture is centred at 230, 340, and StretchDraw is recorded with inclusive
    // corners, 269 and 359. The placeholder frame ends at 270 and 360 instead. In field-name mode
    // a bitmap is still drawn, and just the compressed picture gives way to the placeholder.
    const struct
    {
        const char *what;
        bool bitmap;
        bool fieldNameMode;
        QStringList expected;
    } cases[] = {
        {"a bitmap", true, false, {"StretchDraw(230, 340, 269, 359)"}},
        {"a compressed picture", false, false, {"StretchDraw(230, 340, 269, 359)"}},
        {"a bitmap in field-name mode", true, true, {"StretchDraw(230, 340, 269, 359)"}},
        {"a compressed picture in field-name mode: the placeholder",
         false,
         true,
         {"Rectangle(230, 340, 270, 360)", "TextOut(230, 340, Image)", "TextOut(230, 358, PHOTO)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ControlForm f;
        auto *photo = f.field("Photo", rgdtImage);
        auto *image = new TRGImage(f.form.get());
        image->SetAutoSize(false);
        image->SetCenter(true);
        image->SetCustomField(photo);
        ASSERT_NE(f.generate(), nullptr);
        // Set after generate, which creates the print, and before AdjustBounds and Draw, so that
        // both run in the mode under test.
        f.print->fieldNameMode = c.fieldNameMode;
        // Held in a variable so that it stays alive until the control has been sized and drawn.
        std::unique_ptr<TPicture> picture = pictureOf(40, 20, c.bitmap);
        photo->Value() = TRGData::image(picture.get());
        ControlCanvas canvas;
        // The layout engine sizes the image before drawing it, which takes
        // the field's picture.
        image->AdjustBounds(&canvas.canvas);
        image->Draw(&canvas.canvas, nullptr, 200, 300, 100, 100, 1.0L);
        EXPECT_EQ(canvas.drawn(), c.expected);
    }
}

TEST(TRGImage, RefusesAFieldOfAnotherType)
{
    ControlForm f;
    auto *image = f.add<TRGImage>("Image");
    image->SetPicture(pictureOf(10, 10).get());
    EXPECT_EQ(raisedMessage<ERGFieldError>([&] { image->SetCustomField(f.field("Texte", rgdtAlphanumeric)); }),
              QStringLiteral("Le champ choisi doit être du type image"));
    EXPECT_EQ(image->CustomField(), nullptr);
    // The refusal must come before anything is changed: the control keeps its own picture and
    // remains unbound.
    EXPECT_EQ(image->Picture()->Width(), 10);
    image->SetCustomField(f.field("Photo", rgdtImage));
    // From here the picture is the field's business, so the one set by hand must not linger.
    EXPECT_EQ(image->Picture()->Graphic(), nullptr) << "a bound image drops its own picture";
}

TEST(TRGImage, AtDesignTimeABoundImageShowsItsPlaceholder)
{
    ControlForm f;
    auto *image = f.add<TRGImage>("Image");
    image->SetCustomField(f.field("Photo", rgdtImage));
    ControlCanvas canvas;
    // No preview is generated, so the control shows its name and the field's application name, 16
    // + 2 = 18 pixels apart, within its default size of 60 by 60.
    image->Draw(&canvas.canvas, nullptr, 0, 0, image->Width(), image->Height(), 1.0L);
    EXPECT_EQ(canvas.drawn(), QStringList({"Rectangle(0, 0, 60, 60)", "TextOut(0, 0, Image)", "TextOut(0, 18, PHOTO)"}));
}

TEST(TRGImage, BadPictures)
{
    ControlForm f;
    auto *photo = f.field("Photo", rgdtImage);
    auto *image = f.add<TRGImage>("Image");
    image->SetAutoSize(false);
    image->SetCustomField(photo);

    // Bytes that are no picture are refused where they are read, with the
    // platform's message; the control stays empty and draws nothing.
    TPNGObject png;
    // The bytes begin like a PNG but are wrong before its signature is complete. The explicit
    // length of 12 covers exactly the characters written.
    const QString refused = raisedMessage<EInvalidGraphic>([&] { png.loadPayload(QByteArray("\x89PNG garbage", 12)); });
    EXPECT_FALSE(refused.isEmpty());
    ASSERT_NE(f.generate(), nullptr);
    // A field of the right type without a picture. During a preview this draws nothing at all, not
    // even the placeholder, and AdjustBounds reports that there is nothing to size, even without a
    // canvas.
    photo->Value() = TRGData::image(nullptr);
    ControlCanvas canvas;
    image->Draw(&canvas.canvas, nullptr, 0, 0, 60, 60, 1.0L);
    EXPECT_TRUE(canvas.drawn().isEmpty());
    EXPECT_FALSE(image->AdjustBounds(nullptr));

    // A report stream whose picture does not decode fails to load with a
    // message, never a crash.
    ReportForm source;
    auto *stored = source.add<TRGImage>("Image");
    stored->SetPicture(pictureOf(8, 8, false).get());
    QByteArray bytes = written(*source.form);
    const QByteArray signature("\x89PNG");
    // The test damages the picture inside a real stream, so it first has to find it. If the
    // signature were missing, the damage would hit other data, hence the assertion.
    const qsizetype at = bytes.indexOf(signature);
    ASSERT_GE(at, 0);
    // The PNG signature is 8 bytes long and is left whole, so the data is still taken for a PNG.
    // The 32 bytes after it, where the image header lies, are overwritten, and the second
    // condition keeps the loop inside the array.
    for (qsizetype i = at + 8; i < at + 40 && i < bytes.size(); ++i)
        bytes[i] = char(0x5A);
    std::unique_ptr<TComponent> copy;
    const QString message = raisedMessage<Exception>([&] { copy = read(bytes); });
    // Two outcomes are accepted. If loading raised, copy was not assigned and must not be used; if
    // it succeeded, the image must exist but hold no graphic.
    if (message.isEmpty()) {
        auto *readImage = dynamic_cast<TRGImage *>(copy->FindComponent(QStringLiteral("Image")));
        ASSERT_NE(readImage, nullptr);
        EXPECT_EQ(readImage->Picture()->Graphic(), nullptr);
    }
}

TEST(TRGImage, StreamRoundTrip)
{
    ReportForm f;
    auto *image = f.add<TRGImage>("Image");
    image->SetAutoSize(false);
    image->SetCenter(true);
    image->SetProportionalStretch(true);
    // A PNG, so the compressed form of a picture goes through the stream, and its width below
    // shows that it was decoded again.
    image->SetPicture(pictureOf(40, 20, false).get());
    auto *list = f.add<TRGListBoxArray>("Listes");
    list->SetAlignment(taCenter);
    std::unique_ptr<TComponent> copy = read(written(*f.form));
    auto *readImage = dynamic_cast<TRGImage *>(copy->FindComponent(QStringLiteral("Image")));
    ASSERT_NE(readImage, nullptr);
    EXPECT_FALSE(readImage->AutoSize());
    EXPECT_TRUE(readImage->Center());
    EXPECT_TRUE(readImage->ProportionalStretch());
    // Stretch was not touched, so it must come back false and not be confused with the
    // proportional stretch that was set.
    EXPECT_FALSE(readImage->Stretch());
    EXPECT_EQ(readImage->Picture()->Width(), 40);
    auto *readList = dynamic_cast<TRGListBoxArray *>(copy->FindComponent(QStringLiteral("Listes")));
    ASSERT_NE(readList, nullptr);
    EXPECT_EQ(readList->Alignment(), taCenter);
    // Edit was not set on the original, so this checks that a list box array is editable again
    // once it has been read.
    EXPECT_TRUE(readList->Edit());
}

} // namespace
