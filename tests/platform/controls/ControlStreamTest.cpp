// Headless controls through component streams: a form holding a windowed
// control that holds graphic ones reads back with the same parents,
// z-order, alignment and fonts; "TForm" makes the headless form; pictures
// travel as their Data entry.
#include "ControlTestTree.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/ObjectText.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "support/ComponentStreamBytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

using controltest::childNames;
using controltest::make;

namespace {

// A graphic control that holds a picture, as report images do.
class TPictureHolder : public TGraphicControl
{
    DECLARE_CLASS(TPictureHolder, TGraphicControl)
public:
    static void PublishProperties(TPropertyPublisher<TPictureHolder> &p)
    {
        p.object("Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture);
    }
    using TGraphicControl::TGraphicControl;
    // Returns the holder's own picture, which exists from construction on, so it can be filled in
    // place even while it is empty.
    TPicture *Picture() const { return m_picture.get(); }
    // Copies the content into the held picture; the caller keeps its own object.
    void SetPicture(const TPicture *value) { m_picture->Assign(value); }

private:
    std::unique_ptr<TPicture> m_picture = std::make_unique<TPicture>();
};

class ControlStream : public ::testing::Test
{
protected:
    // Reading makes components from the class names in the stream, so both the controls and the
    // test's own class must be registered first. This runs before each test, and registering again
    // does no harm.
    void SetUp() override
    {
        RegisterControlClasses();
        RegisterClass<TPictureHolder>();
    }

    static QByteArray written(TComponent &root) { return testsupport::writeStream(&root); }
    // Takes ownership of the tree that was read. If reading throws, there is nothing to own.
    static std::unique_ptr<TComponent> read(const QByteArray &bytes)
    {
        return std::unique_ptr<TComponent>(testsupport::readStream(bytes));
    }
    static QString text(const QByteArray &bytes) { return testsupport::toText(bytes); }
    static QByteArray binary(const QString &text) { return testsupport::fromText(text); }
};

TEST_F(ControlStream, AFormOfNestedControlsReadsBackTheSame)
{
    // The form owns every control, whatever its parent: make gets the owner first and the parent
    // second. That is why FindComponent on the root finds even the nested ones.
    THeadlessForm form(nullptr);
    form.SetName(QStringLiteral("Etat"));
    form.SetBounds(0, 0, 600, 400);
    form.Font()->SetName(QStringLiteral("Arial"));
    auto *band = make<TWinControl>(form, &form, "Bande");
    band->SetBounds(0, 0, 10, 40);
    // Aligning to the top stretches the band to the form's 600 and keeps its height of 40.
    band->SetAlign(alTop);
    auto *foot = make<TWinControl>(form, &form, "Pied");
    foot->SetBounds(0, 0, 10, 30);
    // At the bottom the top edge becomes 400 - 30 = 370, checked on the copy below.
    foot->SetAlign(alBottom);
    auto *title = make<TGraphicControl>(form, band, "Titre");
    title->SetBounds(8, 4, 120, 16);
    // The title has taken Arial from the form by now. Setting its style detaches the font but
    // keeps the name.
    title->Font()->SetStyle(FontStyleBit(fsBold));
    title->SetHint(QStringLiteral("Titre de l'état"));
    title->SetShowHint(true);
    title->SetTag(7);
    auto *line = make<TGraphicControl>(form, band, "Trait");
    line->SetBounds(0, 38, 600, 1);
    auto *inner = make<TWinControl>(form, band, "Cadre");
    inner->SetBounds(200, 2, 100, 30);
    // The back is the start of the child list: Titre, Trait, Cadre becomes Trait, Titre, Cadre.
    line->SendToBack();
    // Puts Pied ahead of Bande, so the copy must follow the z-order and not the order of creation.
    foot->SendToBack();

    // The original stays alive beside the copy, and the checks below look at the copy alone.
    const std::unique_ptr<TComponent> copy = read(written(form));
    auto *root = dynamic_cast<THeadlessForm *>(copy.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childNames(*root), (QStringList{"Pied", "Bande"}));
    const auto *band2 = static_cast<TWinControl *>(root->FindComponent(QStringLiteral("Bande")));
    EXPECT_EQ(childNames(*band2), (QStringList{"Trait", "Titre", "Cadre"}));
    EXPECT_EQ(band2->Align(), alTop);
    EXPECT_EQ(band2->Top(), 0);
    // Created 10 wide; the 600 comes from the alignment.
    EXPECT_EQ(band2->Width(), 600);
    const auto *foot2 = static_cast<TWinControl *>(root->FindComponent(QStringLiteral("Pied")));
    EXPECT_EQ(foot2->Align(), alBottom);
    EXPECT_EQ(foot2->Top(), 370);

    const auto *title2 = static_cast<TGraphicControl *>(root->FindComponent(QStringLiteral("Titre")));
    EXPECT_EQ(title2->Parent(), band2);
    EXPECT_EQ(title2->Left(), 8);
    EXPECT_EQ(title2->Height(), 16);
    EXPECT_EQ(title2->Tag(), 7);
    EXPECT_EQ(title2->Hint(), QStringLiteral("Titre de l'état"));
    EXPECT_TRUE(title2->ShowHint());
    // The bold style made the font the title's own, and that state must survive the stream.
    EXPECT_FALSE(title2->ParentFont());
    EXPECT_EQ(title2->Font()->Style(), FontStyleBit(fsBold));
    EXPECT_EQ(title2->Font()->Name(), QStringLiteral("Arial"));
    // The line follows its parent's font, which follows the form's.
    const auto *line2 = static_cast<TGraphicControl *>(root->FindComponent(QStringLiteral("Trait")));
    EXPECT_TRUE(line2->ParentFont());
    EXPECT_EQ(line2->Font()->Name(), QStringLiteral("Arial"));
    // A change to the form's font made after reading shows whether the link to the parent still
    // works: the line follows to -15, while the title keeps its -11.
    root->Font()->SetHeight(-15);
    EXPECT_EQ(line2->Font()->Height(), -15);
    EXPECT_EQ(title2->Font()->Height(), -11);
}

TEST_F(ControlStream, TheWrittenFormShowsOnlyWhatDiffersFromTheDefaults)
{
    THeadlessForm form(nullptr);
    form.SetName(QStringLiteral("Etat"));
    form.SetBounds(0, 0, 300, 200);
    auto *band = make<TWinControl>(form, &form, "Bande");
    band->SetBounds(0, 0, 10, 40);
    band->SetAlign(alTop);
    auto *label = make<TGraphicControl>(form, band, "Libelle");
    label->SetBounds(4, 5, 50, 13);
    // Once the label stops following its parent, its ShowHint is stored too, even though it is
    // False.
    label->SetParentShowHint(false);

    // The whole text is compared, so the order of the properties counts as well as their values.
    // Bande and Libelle have no Font lines because they follow the form's font, and Bande shows a
    // width of 300 because of its alignment.
    EXPECT_EQ(text(written(form)),
              QStringLiteral("object Etat: TForm\n"
                             "  Left = 0\n"
                             "  Top = 0\n"
                             "  Width = 300\n"
                             "  Height = 200\n"
                             "  Font.Charset = DEFAULT_CHARSET\n"
                             "  Font.Color = clWindowText\n"
                             "  Font.Height = -11\n"
                             "  Font.Name = 'MS Sans Serif'\n"
                             "  Font.Style = []\n"
                             "  ClientHeight = 200\n"
                             "  ClientWidth = 300\n"
                             "  OldCreateOrder = False\n"
                             "  PixelsPerInch = 96\n"
                             "  TextHeight = 13\n"
                             "  object Bande: TWinControl\n"
                             "    Left = 0\n"
                             "    Top = 0\n"
                             "    Width = 300\n"
                             "    Height = 40\n"
                             "    Align = alTop\n"
                             "    object Libelle: TGraphicControl\n"
                             "      Left = 4\n"
                             "      Top = 5\n"
                             "      Width = 50\n"
                             "      Height = 13\n"
                             "      ParentShowHint = False\n"
                             "      ShowHint = False\n"
                             "    end\n"
                             "  end\n"
                             "end\n"));
}

TEST_F(ControlStream, TFormInAStreamMakesTheHeadlessForm)
{
    // Corps gives neither a position nor a width, so its 500 can only come from the alignment to
    // the form.
    const QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                                   "  Width = 500\n"
                                                   "  Height = 300\n"
                                                   "  PixelsPerInch = 120\n"
                                                   "  object Corps: TWinControl\n"
                                                   "    Height = 60\n"
                                                   "    Align = alTop\n"
                                                   "  end\n"
                                                   "end\n"));
    const std::unique_ptr<TComponent> root = read(bytes);
    auto *form = dynamic_cast<THeadlessForm *>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PixelsPerInch(), 120);
    const auto *body = static_cast<TWinControl *>(form->FindComponent(QStringLiteral("Corps")));
    // Laid out at design pixels: no rescaling by 120 / 96.
    EXPECT_EQ(body->Width(), 500);
    // Rescaling would have made this 60 * 120 / 96 = 75.
    EXPECT_EQ(body->Height(), 60);
}

// Builds picture data as ReadData takes it: one byte for the length of the class name, the name,
// then the graphic's own bytes. "TIcon" is thus preceded by a 5. A single length byte limits the
// name to 255 characters.
QByteArray pictureData(const QByteArray &className, const QByteArray &payload)
{
    return QByteArray(1, char(className.size())) + className + payload;
}

TEST_F(ControlStream, PicturesTravelByteForByte)
{
    // An icon directory with one 32 x 32 entry, bits left as they are.
    QByteArray icon(6 + 16, '\0');
    // The header takes 6 bytes: a reserved word, then the type, 1 for an icon, and the number of
    // images. Both are little-endian, so setting the low byte is enough.
    icon[2] = 1;
    icon[4] = 1;
    // The entry starts at offset 6 with the width and the height, one byte each.
    icon[6] = 32;
    icon[7] = 32;
    // Filler in place of an image: the test needs bytes it can recognise again, not something that
    // can be drawn.
    icon += QByteArray(300, '\x11');
    // The entry holds the size of the image at 6 + 8 = 14 and its offset at 6 + 12 = 18. The image
    // starts right after the directory, at 6 + 16 = 22.
    qToLittleEndian<quint32>(300, icon.data() + 14);
    qToLittleEndian<quint32>(22, icon.data() + 18);
    const QByteArray data = pictureData("TIcon", icon);

    THeadlessForm form(nullptr);
    form.SetName(QStringLiteral("Etat"));
    auto *holder = make<TPictureHolder>(form, &form, "Logo");
    TMemoryStream payload;
    payload.WriteBuffer(data.constData(), data.size());
    // ReadData reads from the current position, which writing left at the end.
    payload.SetPosition(0);
    holder->Picture()->ReadData(payload);
    make<TPictureHolder>(form, &form, "Vide"); // an empty picture writes nothing

    const QByteArray bytes = written(form);
    EXPECT_TRUE(text(bytes).contains(QStringLiteral("Picture.Data = {")));
    const std::unique_ptr<TComponent> copy = read(bytes);
    const auto *logo = static_cast<TPictureHolder *>(copy->FindComponent(QStringLiteral("Logo")));
    TMemoryStream again;
    logo->Picture()->WriteData(again);
    // The class name in front is compared too, so the copy must hold the same kind of graphic and
    // the same bytes.
    EXPECT_EQ(again.Bytes(), data);
    // The width comes from the directory entry, as the filler holds no usable image.
    EXPECT_EQ(logo->Picture()->Width(), 32);
    // An empty picture must come back with no graphic at all, not with an empty one.
    EXPECT_EQ(static_cast<TPictureHolder *>(copy->FindComponent(QStringLiteral("Vide")))->Picture()->Graphic(), nullptr);
}

TEST_F(ControlStream, ABadPictureInAStreamIsRefusedWithoutLeaks)
{
    // The exception leaves read before a unique_ptr holds the tree, so what was built up to then
    // is for the reader to free.
    const QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                                   "  object Logo: TPictureHolder\n"
                                                   "    Picture.Data = {\n"
                                                   "      07544269746D61700400000042410000}\n"
                                                   "  end\n"
                                                   "end\n"));
    // The setter's refusal reaches the reader as a read error naming the property.
    EXPECT_THROW(read(bytes), EReadError);
}

TEST_F(ControlStream, AControlInsideAGraphicControlIsRefusedWithoutLeaks)
{
    const QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                                   "  object Trait: TGraphicControl\n"
                                                   "    object Dedans: TGraphicControl\n"
                                                   "    end\n"
                                                   "  end\n"
                                                   "end\n"));
    // The parent refuses the child here, not a property setter, so the exception arrives as it was
    // thrown and not as a read error.
    EXPECT_THROW(read(bytes), EInvalidOperation);
}

// A string whose length byte is one too large takes the byte that closes
// its record: the next control would be read inside a graphic control,
// which refuses it. The reader refuses the stream first, with its own
// reason, the record it reached and the last property it read, and makes
// nothing of it.
TEST_F(ControlStream, AStringOneByteTooLongIsRefusedAsADamagedStream)
{
    QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                             "  object Bande: TWinControl\n"
                                             "    object Libelle: TGraphicControl\n"
                                             "      Hint = 'abc'\n"
                                             "    end\n"
                                             "    object Champ1: TGraphicControl\n"
                                             "      Hint = 'valeur'\n"
                                             "    end\n"
                                             "  end\n"
                                             "end\n"));
    // The two bytes in front are the string's type and its length. They stand in a literal of
    // their own, because in "\x03abc" the letters would be read as further hex digits.
    const QByteArray hint = QByteArray("\x06\x03") + "abc";
    // Makes sure the replacement below hits this one string and nothing else.
    ASSERT_EQ(bytes.count(hint), 1);
    // The string now takes "abc" and the closing byte after it. The closing bytes that follow then
    // each close a level deeper than they were meant to, so the form is still open when the stream
    // ends.
    bytes.replace(hint, QByteArray("\x06\x04") + "abc");
    try {
        read(bytes);
        // Reached only if the damaged stream was accepted.
        ADD_FAILURE() << "read";
    } catch (const EReadError &e) {
        // Champ1 was walked as Libelle's child: the stream ran out after it.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Erreur de lecture de Etat après Etat.Bande.Libelle.Champ1.Hint : Fin du flux atteinte"));
    }
}

} // namespace
