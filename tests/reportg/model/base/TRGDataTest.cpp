// Report values: deep copies, nulls by bit pattern, the comparison that sets
// a field's changed indicator, and the description lists.
#include "reportg/model/base/TRGData.h"
#include "reportg/model/design/TRGInterfaceFields.h"
#include "platform/graphics/TPNGObject.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Extended.h"
#include "support/RaisedMessage.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <limits>

using testsupport::raisedMessage;

namespace {

// Checks the life of a report value: how it is recognised as null, copied, freed and compared, and
// how the description lists hold their entries. The comparison tests drive the changed indicator,
// and a separate check covers dates that look different only through their display format.
// Pictures are built here by encoding a red image as PNG and loading it back, so that copies work
// on a real graphic whose size can be checked. Refusals are checked by the text of the exception
// raised.
std::unique_ptr<TPicture> pictureOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TPNGObject png;
    png.loadPayload(bytes);
    auto picture = std::make_unique<TPicture>();
    picture->SetGraphic(&png);
    return picture;
}

// Every time falls on the same day, so two results differ only in their time part unless a case
// adds whole days.
TDateTime at(int hour, int min, int sec, int msec)
{
    return EncodeDateTime(2026, 3, 14, hour, min, sec, msec);
}

TEST(TRGDataNull, SentinelsHaveTheExactBytes)
{
    // Nulls are recognised by bit pattern, so the sentinel is pinned byte by byte; a value one
    // unit away would look the same when printed.
    const ExtendedBytes expected{0xCB, 0xC6, 0x9A, 0xC7, 0x17, 0xFE, 0x70, 0xAB, 0x19, 0x3C};
    EXPECT_EQ(ExtendedToBytes(rgNullExtended()), expected);
    EXPECT_EQ(rgNullDateTime(), 5e-301);
}

TEST(TRGDataNull, NullsAreJudgedByBitPatternAndByTheFieldsType)
{
    const long double literal = 5e-301L; // one unit below the sentinel
    struct Case {
        const char *name;
        // Kept apart from the type inside the data, because the question is asked for a field and
        // a value may carry another type.
        TRGDataType fieldType;
        TRGData data;
        bool null;
    } cases[] = {
        {"numeric sentinel", rgdtNumeric, TRGData::numeric(rgNullExtended()), true},
        {"currency sentinel", rgdtCurrency, TRGData::currency(rgNullExtended()), true},
        {"extended literal 5e-301", rgdtNumeric, TRGData::numeric(literal), false},
        {"5.0000001e-301", rgdtNumeric, TRGData::numeric(5.0000001e-301L), false},
        {"zero", rgdtNumeric, TRGData::numeric(0), false},
        {"NaN", rgdtNumeric, TRGData::numeric(std::numeric_limits<long double>::quiet_NaN()), false},
        {"date sentinel", rgdtDateTime, TRGData::dateTime(rgNullDateTime()), true},
        {"date 5.0000001e-301", rgdtDateTime, TRGData::dateTime(5.0000001e-301), false},
        {"missing text", rgdtAlphanumeric, TRGData::alphanumeric(std::nullopt), true},
        {"empty text", rgdtAlphanumeric, TRGData::alphanumeric(QString()), false},
        {"image without picture", rgdtImage, TRGData::image(nullptr), false},
        {"list box without code", rgdtListBox, TRGData::listBox(std::nullopt, std::nullopt), false},
        // The field's type rules, not the value's.
        {"numeric null read as a date", rgdtDateTime, TRGData::numeric(rgNullExtended()), false},
        {"null of each type", rgdtCurrency, TRGData::null(rgdtCurrency), true},
    };
    // The expectations show three rules: a number or date is null only when it is exactly the
    // sentinel, a text only when missing rather than empty, and an image or list box never, even
    // with nothing in it.
    for (const Case &c : cases)
        EXPECT_EQ(rgIsNullData(c.fieldType, c.data), c.null) << c.name;
    // Guards the table's premise: if the literal had the sentinel's bytes, the case that expects
    // it not to be null would prove nothing.
    EXPECT_NE(ExtendedToBytes(literal), ExtendedToBytes(rgNullExtended()));
}

TEST(TRGDataCopy, CopiesAreDeepAndOutliveTheirSource)
{
    auto source = std::make_unique<TRGData>(TRGData::alphanumeric(QStringLiteral("Libellé")));
    TRGData text = *source;
    // The source is destroyed before the copy is read, so a copy sharing its storage could not
    // pass.
    source.reset();
    EXPECT_EQ(text.Text, QStringLiteral("Libellé"));

    auto picture = pictureOfSize(3, 2);
    auto imageSource = std::make_unique<TRGData>(TRGData::image(picture.get()));
    // The value made its own copy of the picture, so the caller's can go before the value is
    // copied in turn.
    picture.reset();
    TRGData image;
    rgDataCopy(*imageSource, image);
    ASSERT_TRUE(image.Picture);
    // Compared while both pictures are alive; after the reset below, the source's address would
    // mean nothing.
    EXPECT_NE(image.Picture.get(), imageSource->Picture.get());
    imageSource.reset();
    EXPECT_EQ(image.Picture->Width(), 3);
    EXPECT_EQ(image.Picture->Height(), 2);

    TRGData listSource = TRGData::listBox(QStringLiteral("C1"), QStringLiteral("Code un"));
    // The destination starts with another type and its own text, so the copy must replace the type
    // and also clear members the new type does not use.
    TRGData list = TRGData::alphanumeric(QStringLiteral("remplacé"));
    rgDataCopy(listSource, list);
    // Changing the source afterwards must not reach the copy, which still holds C1.
    listSource.Code = QStringLiteral("C2");
    EXPECT_EQ(list.DataType, rgdtListBox);
    EXPECT_EQ(list.Code, QStringLiteral("C1"));
    EXPECT_EQ(list.Wording, QStringLiteral("Code un"));
    EXPECT_FALSE(list.Text); // the destination's own text was freed
}

TEST(TRGDataCopy, MissingTextAndMissingPictureStayMissing)
{
    TRGData dest = TRGData::alphanumeric(QStringLiteral("x"));
    // Copying a missing text must clear the old one, not skip the assignment.
    rgDataCopy(TRGData::alphanumeric(std::nullopt), dest);
    EXPECT_FALSE(dest.Text.has_value());

    // An empty text is a value of its own: it arrives present and empty, since only a missing one
    // counts as null.
    rgDataCopy(TRGData::alphanumeric(QString()), dest);
    ASSERT_TRUE(dest.Text.has_value());
    EXPECT_TRUE(dest.Text->isEmpty());

    auto picture = pictureOfSize(1, 1);
    dest = TRGData::image(picture.get());
    rgDataCopy(TRGData::image(nullptr), dest);
    EXPECT_FALSE(dest.Picture);
}

TEST(TRGDataCopy, TypeAboveSixIsRefusedAndChangesNothing)
{
    TRGData bad = TRGData::alphanumeric(QStringLiteral("source"));
    // 7 is the first number past the list box type, forced in by a cast because the factories
    // cannot produce it.
    bad.DataType = static_cast<TRGDataType>(7);
    TRGData dest = TRGData::alphanumeric(QStringLiteral("gardé"));
    EXPECT_EQ(raisedMessage<Exception>([&] { rgDataCopy(bad, dest); }), QStringLiteral("rgDataCopy error"));
    // The type is checked before the destination is touched, so a refused copy leaves the old
    // value whole.
    EXPECT_EQ(dest.Text, QStringLiteral("gardé"));
    // Destroying checks the type first as well, and the text is still there after the refusal.
    EXPECT_EQ(raisedMessage<Exception>([&] { rgDataDestroy(bad); }), QStringLiteral("rgDataDestroy error"));
    EXPECT_EQ(bad.Text, QStringLiteral("source"));

    // The conversion from a stored byte has the same limit but names the bad number in its
    // message; 6 is the last one accepted.
    EXPECT_EQ(raisedMessage<Exception>([] { rgDataTypeFromByte(7); }),
              QStringLiteral("Type de donnée inconnu (7)"));
    EXPECT_EQ(rgDataTypeFromByte(6), rgdtListBox);
}

TEST(TRGDataCopy, DestroyFreesWhatTheValueOwns)
{
    TRGData data = TRGData::listBox(QStringLiteral("C"), QStringLiteral("W"));
    // Text and picture do not belong to a list box. They are set to show that everything owned is
    // freed, whatever the type says.
    data.Text = QStringLiteral("t");
    data.Picture = std::make_unique<TPicture>();
    rgDataDestroy(data);
    // Freeing keeps the type, so the value remains an empty list box.
    EXPECT_EQ(data.DataType, rgdtListBox);
    EXPECT_FALSE(data.Text || data.Picture || data.Code || data.Wording);
}

TEST(TRGDataDiffer, TableOfCases)
{
    auto red = pictureOfSize(2, 2);
    auto other = pictureOfSize(5, 5);
    const std::optional<QString> none;
    // The order matters: the new value's type selects the comparison, so a text replaced by a
    // value of type none does not differ.
    struct Case {
        const char *name;
        TRGData oldValue;
        TRGData newValue;
        bool differ;
    } cases[] = {
        {"same text", TRGData::alphanumeric(QStringLiteral("a")), TRGData::alphanumeric(QStringLiteral("a")), false},
        {"text case counts", TRGData::alphanumeric(QStringLiteral("a")), TRGData::alphanumeric(QStringLiteral("A")), true},
        {"missing and empty", TRGData::alphanumeric(none), TRGData::alphanumeric(QString()), true},
        {"two missing texts", TRGData::alphanumeric(none), TRGData::alphanumeric(none), false},
        {"equal numbers", TRGData::numeric(1.5L), TRGData::numeric(1.5L), false},
        {"numbers one unit apart", TRGData::numeric(0.1L), TRGData::numeric(std::nextafter(0.1L, 1.0L)), true},
        {"currency", TRGData::currency(2), TRGData::currency(3), true},
        {"midnight and 14:30", TRGData::dateTime(at(0, 0, 0, 0)), TRGData::dateTime(at(14, 30, 0, 0)), false},
        {"14:30 and midnight", TRGData::dateTime(at(14, 30, 0, 0)), TRGData::dateTime(at(0, 0, 0, 0)), false},
        {"milliseconds ignored", TRGData::dateTime(at(10, 0, 0, 100)), TRGData::dateTime(at(10, 0, 0, 900)), false},
        {"one second", TRGData::dateTime(at(10, 0, 0, 0)), TRGData::dateTime(at(10, 0, 1, 0)), true},
        {"another day", TRGData::dateTime(at(0, 0, 0, 0)), TRGData::dateTime(at(0, 0, 0, 0) + 1), true},
        {"NaN date and a date", TRGData::dateTime(std::nan("")), TRGData::dateTime(at(1, 0, 0, 0)), true},
        {"huge date and itself", TRGData::dateTime(1e300), TRGData::dateTime(1e300), false},
        {"same list entry", TRGData::listBox(QStringLiteral("A"), QStringLiteral("x")),
         TRGData::listBox(QStringLiteral("A"), QStringLiteral("x")), false},
        {"other code", TRGData::listBox(QStringLiteral("A"), QStringLiteral("x")),
         TRGData::listBox(QStringLiteral("B"), QStringLiteral("x")), true},
        {"other wording", TRGData::listBox(QStringLiteral("A"), QStringLiteral("x")),
         TRGData::listBox(QStringLiteral("A"), QStringLiteral("y")), true},
        {"one wording missing", TRGData::listBox(QStringLiteral("A"), none),
         TRGData::listBox(QStringLiteral("A"), QStringLiteral("x")), true},
        {"same code, both wordings missing", TRGData::listBox(QStringLiteral("A"), none),
         TRGData::listBox(QStringLiteral("A"), none), true},
        {"all four missing", TRGData::listBox(none, none), TRGData::listBox(none, none), false},
        {"images never differ", TRGData::image(red.get()), TRGData::image(other.get()), false},
        {"image and none", TRGData::image(nullptr), TRGData::image(red.get()), false},
        // The new value's type decides.
        {"text old, none new", TRGData::alphanumeric(QStringLiteral("a")), TRGData(), false},
    };
    // For dates, a time of midnight on either side reduces the comparison to the day, so midnight
    // against 14:30 is no change. Otherwise whole seconds count: 10:00:00.100 equals 10:00:00.900
    // but not 10:00:01. Numbers are compared exactly, with no tolerance. List entries with the
    // same code and no wording on either side do differ, while entries with all four parts missing
    // do not.
    for (const Case &c : cases)
        EXPECT_EQ(rgDataDiffer(c.oldValue, c.newValue), c.differ) << c.name;
}

TEST(TRGDataDiffer, DisplayDifferOnlyForDatesWithAFormat)
{
    const TRGData morning = TRGData::dateTime(at(9, 0, 0, 0));
    const TRGData evening = TRGData::dateTime(at(21, 0, 0, 0));
    // Both times fall on the same day, so a format without hours shows the same text for each.
    EXPECT_FALSE(rgDataDisplayDiffer(evening, morning, QStringLiteral("dd/mm/yyyy")));
    EXPECT_TRUE(rgDataDisplayDiffer(evening, morning, QStringLiteral("dd/mm/yyyy hh:nn")));
    // With no format there is no display to compare, and the answer is no difference.
    EXPECT_FALSE(rgDataDisplayDiffer(evening, morning, QString()));
    EXPECT_FALSE(rgDataDisplayDiffer(TRGData::numeric(1), TRGData::numeric(2), QStringLiteral("0")));
    // A NaN date gives no display difference, although the value comparison does report one.
    EXPECT_FALSE(rgDataDisplayDiffer(TRGData::dateTime(std::nan("")), morning, QStringLiteral("dd")));
}

TEST(TRGInterfaceLists, CopiesInAndOutAndFindsIgnoringCase)
{
    TRGInterfaceFields fields;
    TRGInterfaceField field;
    field.Name = QStringLiteral("Montant");
    field.DataType = rgdtCurrency;
    fields.Add(field);
    // The same variable is changed and added again; entry 0 still reads Montant below, so the list
    // stores copies.
    field.Name = QStringLiteral("Libellé");
    fields.Add(field);
    EXPECT_EQ(fields.IndexOf(QStringLiteral("montant")), 0);
    // Ignoring case must cover accented letters too, here é against É.
    EXPECT_EQ(fields.IndexOf(QStringLiteral("LIBELLÉ")), 1);
    EXPECT_EQ(fields.IndexOf(QStringLiteral("Autre")), -1);
    TRGInterfaceField read;
    fields.GetItem(0, read);
    EXPECT_EQ(read.Name, QStringLiteral("Montant"));
    // Two kinds of bad index: one at or past the count raises the list's own message, a negative
    // one raises EListError.
    EXPECT_EQ(raisedMessage<Exception>([&] { fields.GetItem(2, read); }),
              QStringLiteral("TRGInterfaceFields.GetItem error"));
    EXPECT_THROW(fields.GetItem(-1, read), EListError);
    fields.Clear();
    EXPECT_EQ(fields.Count(), 0);

    TRGInterfaceIterations iterations;
    TRGInterfaceIteration iteration;
    iteration.IterationName = QStringLiteral("Lignes");
    iterations.Add(iteration);
    EXPECT_EQ(iterations.IndexOf(QStringLiteral("LIGNES")), 0);
    TRGInterfaceIteration readIteration;
    EXPECT_EQ(raisedMessage<Exception>([&] { iterations.GetItem(1, readIteration); }),
              QStringLiteral("TRGInterfaceIterations.GetItem error"));
    EXPECT_THROW(iterations.GetItem(-1, readIteration), EListError);
}

TEST(TRGInterfaceLists, RichTextKindText)
{
    EXPECT_EQ(rgRichTextKindFromText(QStringLiteral("1")), 1);
    // Only the exact text "1" gives kind 1. Nothing is trimmed or parsed as a number, so " 1" and
    // "01" both give 0.
    for (const char *text : {"0", "", "2", " 1", "01"})
        EXPECT_EQ(rgRichTextKindFromText(QString::fromLatin1(text)), 0) << text;
    EXPECT_EQ(rgRichTextKindToText(1), QStringLiteral("1"));
    EXPECT_EQ(rgRichTextKindToText(0), QStringLiteral("0"));
}

} // namespace
