// "Panneau" offscreen: each control writes the chart's panel, the gradient
// controls follow the gradient, and the back image comes from a file
// through the report's user interface, refused when it is no image.
#include "reportg/charts/ui/TRGGraPanelEditorForm.h"
#include "ChartPageFixture.h"
#include "platform/graphics/TPicture.h"
#include "reportg/charts/ui/TRGColorSwatch.h"
#include "support/ScriptedReportUi.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include "platform/ui/testing/UiTesting.h"
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Exercises the panel page: bevels and borders, the gradient, colours picked by button or swatch,
// and the back image. The fixture shows the page first and then counts the chart's change
// notifications, so a test can also prove that an action wrote nothing. Image tests write real
// files to a temporary directory and pass their path through the scripted user interface, which
// also records the dialogs opened and the messages shown.
struct PanelPage : ChartFixture
{
    PanelPage()
    {
        page = std::make_unique<TRGGraPanelEditorForm>(nullptr, chart);
        page->show();
        // Installed after show(), so that notifications raised while the page opens are not
        // counted. The lambda holds the address of this fixture, which therefore must not be
        // copied or moved.
        chart->OnChartChange = [this](TCustomChart *) { ++changes; };
    }
    std::unique_ptr<TRGGraPanelEditorForm> page;
    int changes = 0;
};

// Encodes a small image in memory with Qt's writer for the given format. Its width of 8 is what
// the loading test later expects from the back image.
QByteArray imageBytes(const char *format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    // QImage leaves the pixels of a new image uninitialised, so they are filled before encoding.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns the full path to hand to the file dialog. The QFile is local, so it is closed and its
// data flushed on return, before the page tries to read the file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(TRGGraPanelEditorForm, ControlsWriteThePanel)
{
    struct Case
    {
        const char *what;
        std::function<void(TRGGraPanelEditorForm &)> action;
        std::function<bool(const TCustomChart &)> written;
    };
    // Item numbers map to enumeration values: bevel item 1 is bvLowered, item 2 is bvRaised, and
    // gradient item 4 is gdFromCenter. The border width of 400 must come back as 100.
    const Case cases[] = {
        {"inner bevel", [](auto &p) { pick(p.RGBevelIn, 1); }, [](auto &c) { return c.BevelInner() == bvLowered; }},
        {"outer bevel", [](auto &p) { pick(p.RGBevelOut, 2); }, [](auto &c) { return c.BevelOuter() == bvRaised; }},
        {"border", [](auto &p) { p.CBPanelBorder->click(); }, [](auto &c) { return c.BorderStyle() == bsSingle; }},
        {"bevel width", [](auto &p) { typeInto(p.SEPanelWi, QStringLiteral("4")); },
         [](auto &c) { return c.BevelWidth() == 4; }},
        {"border width beyond 100 clamped", [](auto &p) { typeInto(p.SEPanelBor, QStringLiteral("400")); },
         [](auto &c) { return c.BorderWidth() == 100; }},
        {"gradient visible", [](auto &p) { p.CBGradVisible->click(); },
         [](auto &c) { return c.Gradient()->Visible(); }},
        {"gradient direction", [](auto &p) { pick(p.ComboBox1, 4); },
         [](auto &c) { return c.Gradient()->Direction() == gdFromCenter; }},
    };
    for (const Case &c : cases) {
        PanelPage t;
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart)) << c.what;
    }
}

TEST(TRGGraPanelEditorForm, SameValuesWriteNothing)
{
    PanelPage t;
    // These are the values the panel already has: first bevel item twice, bevel width 1, border
    // width 0. Entering them again must not raise a single change notification.
    pick(t.page->RGBevelIn, 0);
    pick(t.page->RGBevelOut, 0);
    typeInto(t.page->SEPanelWi, QStringLiteral("1"));
    typeInto(t.page->SEPanelBor, QStringLiteral("0"));
    EXPECT_EQ(t.changes, 0);
}

TEST(TRGGraPanelEditorForm, GradientControlsWhileTheGradientIsVisible)
{
    PanelPage t;
    // The same five widgets are checked before and after the click, through their common base
    // class. The two shapes belong here because they react to clicks just as the buttons do.
    QWidget *const controls[] = {t.page->ComboBox1, t.page->BGradientStart, t.page->BGradientEnd, t.page->Shape1,
                                 t.page->Shape2};
    for (QWidget *control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    t.page->CBGradVisible->click();
    for (QWidget *control : controls)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST(TRGGraPanelEditorForm, BackImageFromAFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QString name;
        QByteArray bytes;
        bool loaded;
    };
    const QByteArray png = imageBytes("PNG");
    // The content decides, not the name: text called notes.png is refused. The truncated PNG still
    // begins like a real one, so looking at the first bytes is not enough to reject it; the image
    // has to be decoded.
    const Case cases[] = {
        {"a PNG", QStringLiteral("fond.png"), png, true},
        {"a bitmap", QStringLiteral("fond.bmp"), imageBytes("BMP"), true},
        {"a JPEG", QStringLiteral("fond.jpg"), imageBytes("JPEG"), true},
        {"a text file", QStringLiteral("notes.png"), QByteArray("ceci n'est pas une image"), false},
        {"a truncated PNG", QStringLiteral("coupe.png"), png.left(png.size() / 2), false},
        {"an empty file", QStringLiteral("vide.bmp"), QByteArray(), false},
        {"a file that does not exist", QStringLiteral("absent.png"), QByteArray(), false},
    };
    for (const Case &c : cases) {
        PanelPage t;
        testsupport::ScriptedReportUi ui;
        EXPECT_EQ(t.page->BBrowseImage->text(), QStringLiteral("&Parcourir...")) << c.what;
        EXPECT_FALSE(t.page->RGBitmap->isEnabled()) << c.what;
        // For absent.png the path is built but nothing is written, so the page receives the name
        // of a missing file. The empty file, by contrast, does exist with zero bytes.
        ui.openFileName = c.name == QStringLiteral("absent.png") ? dir.filePath(c.name) : writeFile(dir, c.name, c.bytes);
        t.page->BBrowseImage->click();
        // An assertion and not an expectation, because the next lines read the first recorded
        // dialog.
        ASSERT_EQ(ui.openDialogs.size(), 1) << c.what;
        EXPECT_EQ(ui.openDialogs.at(0).DefaultExtension, QStringLiteral("BMP"));
        EXPECT_TRUE(ui.openDialogs.at(0).Filter.contains(QStringLiteral("*.png"))) << c.what;
        // The button text and the two image options must agree with the presence of a graphic:
        // loaded gives "&Effacer" and enabled options, refused leaves everything as it was before
        // the click.
        EXPECT_EQ(t.chart->BackImage()->Graphic() != nullptr, c.loaded) << c.what;
        EXPECT_EQ(t.page->BBrowseImage->text(), c.loaded ? QStringLiteral("&Effacer") : QStringLiteral("&Parcourir..."))
            << c.what;
        EXPECT_EQ(t.page->RGBitmap->isEnabled(), c.loaded) << c.what;
        EXPECT_EQ(t.page->CBImageInside->isEnabled(), c.loaded) << c.what;
        if (c.loaded) {
            EXPECT_TRUE(ui.messages.isEmpty()) << c.what;
            EXPECT_EQ(t.chart->BackImage()->Width(), 8) << c.what;
            // These controls can be operated only now, since they are disabled without an image.
            pick(t.page->RGBitmap, 1);
            EXPECT_EQ(t.chart->BackImageMode(), pbmTile) << c.what;
            t.page->CBImageInside->click();
            EXPECT_TRUE(t.chart->BackImageInside()) << c.what;
        } else {
            // A refusal shows exactly one message, and it names the file so that the user knows
            // which one failed.
            ASSERT_EQ(ui.messages.size(), 1) << c.what;
            EXPECT_TRUE(ui.messages.at(0).contains(c.name)) << c.what;
        }
    }
}

TEST(TRGGraPanelEditorForm, ImageKeptWhenTheDialogIsCancelledAndClearedByEffacer)
{
    QTemporaryDir dir;
    PanelPage t;
    testsupport::ScriptedReportUi ui;
    // No file name has been scripted yet, so the dialog returns without a choice, as if cancelled.
    // The chart must neither gain an image nor report a change.
    t.page->BBrowseImage->click();
    EXPECT_EQ(t.chart->BackImage()->Graphic(), nullptr);
    EXPECT_EQ(t.changes, 0);

    // PNG data under a .gif name must still load, which shows that the format is taken from the
    // bytes and not from the extension.
    ui.openFileName = writeFile(dir, QStringLiteral("fond.gif"), imageBytes("PNG"));
    t.page->BBrowseImage->click();
    ASSERT_NE(t.chart->BackImage()->Graphic(), nullptr);
    // The same button now clears the image. The dialog count stays at 2: one for the cancelled
    // attempt and one for the load.
    t.page->BBrowseImage->click();
    EXPECT_EQ(t.chart->BackImage()->Graphic(), nullptr);
    EXPECT_EQ(ui.openDialogs.size(), 2) << "\"&Effacer\" asks for no file";
    EXPECT_EQ(t.page->BBrowseImage->text(), QStringLiteral("&Parcourir..."));
}

} // namespace

namespace {

TEST(TRGGraPanelEditorForm, ColourButtonsAndSwatches)
{
    // The offered colour is the one the dialog must open with, namely the property's value before
    // the change.
    struct Case
    {
        const char *what;
        std::function<void(TRGGraPanelEditorForm &)> action;
        TColor offered;
        std::function<bool(const TRGGraPanelEditorForm &, const TCustomChart &)> written;
    };
    // The answer is red in each row, unlike the initial white and yellow, so a missing write shows
    // up. For the gradient, the swatch on the page must take the new colour along with the chart.
    const Case cases[] = {
        {"panel colour", [](auto &p) { p.BPanelColor->click(); }, clWhite,
         [](auto &, auto &c) { return c.Color() == clRed; }},
        {"gradient start", [](auto &p) { p.BGradientStart->click(); }, clWhite,
         [](auto &p, auto &c) { return c.Gradient()->StartColor() == clRed && p.Shape1->Color() == clRed; }},
        {"a click on the end swatch", [](auto &p) { UiTesting::mouseClick(p.Shape2); }, clYellow,
         [](auto &p, auto &c) { return c.Gradient()->EndColor() == clRed && p.Shape2->Color() == clRed; }},
    };
    for (const Case &c : cases) {
        PanelPage t;
        testsupport::ScriptedReportUi ui;
        ui.colorAnswer = clRed;
        // The gradient buttons and swatches are disabled until the gradient is visible, and a
        // click on them would open no dialog. The panel colour row does not depend on this step.
        t.page->CBGradVisible->click();
        c.action(*t.page);
        // Exactly one dialog per click; a swatch whose click was handled twice would be caught
        // here.
        ASSERT_EQ(ui.colorsOffered.size(), 1) << c.what;
        EXPECT_EQ(ui.colorsOffered.at(0), c.offered) << c.what;
        EXPECT_TRUE(c.written(*t.page, *t.chart)) << c.what;
    }
}

} // namespace
