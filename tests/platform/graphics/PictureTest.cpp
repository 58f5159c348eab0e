// Pictures read from and written to their stream payload: raster kinds
// decoded, metafiles and icons kept byte for byte, bad payloads refused with
// the picture left as it was.
#include "PictureSamples.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TIcon.h"
#include "platform/graphics/TMetafile.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/TMemoryStream.h"
#include "support/MutationFuzzer.h"

#include <gtest/gtest.h>

using namespace picturetest;

namespace {

void readPicture(TPicture &picture, const QByteArray &data)
{
    TMemoryStream stream;
    stream.WriteBuffer(data.constData(), data.size());
    // Back to the start, so that ReadData meets the class name first and not the end of what was
    // just written.
    stream.SetPosition(0);
    picture.ReadData(stream);
}

QByteArray writtenPicture(const TPicture &picture)
{
    TMemoryStream stream;
    picture.WriteData(stream);
    return stream.Bytes();
}

// The two names differ only where the payload spells the class in another letter case: "tbitmap"
// is read, but "TBitmap" is what the graphic reports and what is written back.
struct DecodeCase
{
    const char *name;
    QByteArray streamName; // as the payload spells it
    QByteArray payload;
    const char *className;
    bool exactPixels; // JPEG is lossy
};

class PictureDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(PictureDecoding, GivesTheImageAndWritesThePayloadBack)
{
    const DecodeCase &c = GetParam();
    TPicture picture;
    int changes = 0;
    // Attached before the read, so that the one change counted is the load itself.
    picture.OnChange = [&changes](TPicture *) { ++changes; };
    readPicture(picture, pictureData(c.streamName, c.payload));
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), QString::fromLatin1(c.className));
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 16);
    // The cast is unchecked, so each case of this suite has to name a class that derives from
    // TImageGraphic; metafiles and icons have tests of their own.
    const QImage &image = static_cast<TImageGraphic *>(picture.Graphic())->Image();
    if (c.exactPixels) {
        // The mask drops the alpha byte, which may differ between decoded formats without the
        // colour being wrong.
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        EXPECT_EQ(image.pixel(16, 0) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
        // The one green pixel sits in the last column of the last row, so an image decoded upside
        // down or mirrored fails here even though its red and blue halves might look right.
        EXPECT_EQ(image.pixel(31, 15) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    } else {
        // Lossy coding shifts colours a little and blends them near edges, so the samples are
        // taken four pixels or more from the seam at x = 16 and need only be strongly red or blue.
        EXPECT_GT(qRed(image.pixel(4, 4)), 200);
        EXPECT_GT(qBlue(image.pixel(20, 4)), 200);
    }
    // The payload has to come back in the framing it was read in: PngCounted keeps its count and
    // Png gains none. The class name comes back in the class's own spelling.
    EXPECT_EQ(writtenPicture(picture), pictureData(c.className, c.payload));
}

// The lambda at the end names each test after its case, so the names have to be unique within the
// suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureDecoding,
    ::testing::Values(
        DecodeCase{"Bitmap", "TBitmap", counted(encoded(sampleImage(), "BMP")), "TBitmap", true},
        DecodeCase{"Jpeg", "TJPEGImage", counted(encoded(sampleImage(), "JPEG")), "TJPEGImage", false},
        DecodeCase{"Png", "TPNGObject", encoded(sampleImage(), "PNG"), "TPNGObject", true},
        DecodeCase{"PngCounted", "TPNGObject", counted(encoded(sampleImage(), "PNG")), "TPNGObject", true},
        // Class names are found without regard to case.
        DecodeCase{"LowerCaseName", "tbitmap", counted(encoded(sampleImage(), "BMP")), "TBitmap", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TPicture, KeepsAMetafileByteForByte)
{
    const QByteArray data = pictureData("TMetafile", counted(enhancedMetafile()));
    TPicture picture;
    readPicture(picture, data);
    ASSERT_NE(dynamic_cast<TMetafile *>(picture.Graphic()), nullptr);
    // The frame is 2540 hundredths of a millimetre wide, which is one inch, or 96 pixels at 96 to
    // the inch; half of that, 1270, gives the height of 48.
    EXPECT_EQ(picture.Width(), 96);
    EXPECT_EQ(picture.Height(), 48);
    EXPECT_EQ(static_cast<TMetafile *>(picture.Graphic())->Bytes(), enhancedMetafile());
    EXPECT_EQ(writtenPicture(picture), data);
}

TEST(TPicture, KeepsAnIconByteForByteInEitherFraming)
{
    // An icon may come with or without a count before it, and the picture has to remember which,
    // since the bytes written are compared with the framing that was read.
    for (const QByteArray &payload : {iconFile(), counted(iconFile())}) {
        const QByteArray data = pictureData("TIcon", payload);
        TPicture picture;
        readPicture(picture, data);
        ASSERT_NE(dynamic_cast<TIcon *>(picture.Graphic()), nullptr);
        EXPECT_EQ(picture.Width(), 16);
        EXPECT_EQ(picture.Height(), 16);
        EXPECT_EQ(writtenPicture(picture), data);
    }
}

TEST(TPicture, CopiesGoThroughAssignAndKeepTheBytes)
{
    const QByteArray data = pictureData("TIcon", counted(iconFile()));
    TPicture source;
    readPicture(source, data);
    TPicture copy;
    copy.Assign(&source);
    // The copy has to hold a graphic object of its own and not share the source's.
    ASSERT_NE(copy.Graphic(), source.Graphic());
    EXPECT_EQ(writtenPicture(copy), data);
    // Assigning null empties the picture, and an empty picture writes no bytes at all, not even a
    // name of length zero.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
    EXPECT_TRUE(writtenPicture(copy).isEmpty());
}

TEST(TPicture, AnUnknownGraphicClassGivesAnEmptyPicture)
{
    TPicture picture;
    // A good image is loaded first, so that the empty picture below can only come from the second
    // read. An unknown class thus replaces what was there without an exception, whereas a bad
    // payload of a known class throws and keeps it.
    readPicture(picture, pictureData("TPNGObject", encoded(sampleImage(), "PNG")));
    readPicture(picture, pictureData("TGIFImage", QByteArray("GIF89a...")));
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
}

struct BadCase
{
    const char *name;
    QByteArray data;
};

class PictureBadPayload : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(PictureBadPayload, IsRefusedAndThePictureStaysAsItWas)
{
    const QByteArray before = pictureData("TPNGObject", encoded(sampleImage(), "PNG"));
    TPicture picture;
    readPicture(picture, before);
    TGraphic *graphic = picture.Graphic();
    int changes = 0;
    // Attached only after the good picture is in, so the count stays at zero unless the refused
    // read itself reports a change.
    picture.OnChange = [&changes](TPicture *) { ++changes; };
    EXPECT_THROW(readPicture(picture, GetParam().data), EInvalidGraphic);
    // The same pointer shows that the graphic was not swapped for an equal one, and the bytes
    // compared at the end show that it was not altered in place.
    EXPECT_EQ(picture.Graphic(), graphic);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(writtenPicture(picture), before);
}

const QByteArray bmp = encoded(sampleImage(), "BMP");

// Each case breaks one layer. A length byte of 0x20 promises 32 letters where four follow. Cutting
// the counted bitmap to the bitmap's own size drops its last four bytes, so the count runs four
// past the end. Four ff bytes read as -1. Further on the framing holds but the content does not: a
// right signature with nonsense after it, a bitmap ending inside its headers, an icon directory of
// type 3 instead of 1, or one cut at 12 of its 22 bytes. Data with zero bytes needs its length
// given, or it would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Payloads, PictureBadPayload,
    ::testing::Values(
        BadCase{"Empty", QByteArray()},
        BadCase{"NameLongerThanPayload", QByteArray("\x20TBit", 5)},
        BadCase{"CountMissing", pictureData("TBitmap", "\x01\x02")},
        BadCase{"CountPastTheEnd", pictureData("TBitmap", counted(bmp).left(bmp.size()))},
        BadCase{"NegativeCount", pictureData("TBitmap", QByteArray("\xff\xff\xff\xff", 4) + bmp)},
        BadCase{"BitmapThatIsNot", pictureData("TBitmap", counted("BMxxxxxxxxxxxxxxxxxxxxxxxxxx"))},
        BadCase{"BitmapCutShort", pictureData("TBitmap", counted(bmp.left(40)))},
        BadCase{"JpegThatIsNot", pictureData("TJPEGImage", counted("\xff\xd8garbage"))},
        BadCase{"PngThatIsNot", pictureData("TPNGObject", "\x89PNG\r\n\x1a\nnot chunks")},
        BadCase{"MetafileThatIsNot", pictureData("TMetafile", counted("not a metafile at all, not at all"))},
        BadCase{"IconThatIsNot", pictureData("TIcon", QByteArray("\x00\x00\x03\x00\x01\x00", 6))},
        BadCase{"IconDirectoryCutShort", pictureData("TIcon", iconFile().left(12))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PictureFuzz, MutatedPayloadsGiveAPictureOrAClearRefusal)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("picture");
    target.seeds = {
        pictureData("TBitmap", counted(bmp)),
        pictureData("TJPEGImage", counted(encoded(sampleImage(), "JPEG"))),
        pictureData("TPNGObject", encoded(sampleImage(), "PNG")),
        pictureData("TMetafile", counted(enhancedMetafile())),
        pictureData("TIcon", iconFile()),
    };
    // Pieces that mean something in a payload: class names with their length byte, 0a for the ten
    // letters of TJPEGImage, the largest positive count, a count of zero, and format markers.
    target.tokens = {"\x07TBitmap", "\x0aTJPEGImage", "\x0aTPNGObject", "\x09TMetafile", "\x05TIcon",
                     QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\x00\x00\x00\x00", 4), "BM", "IHDR", "IDAT",
                     "IEND", "\xff\xd8", "\xff\xd9", " EMF"};
    target.defaultCases = 1500;
    // Only EInvalidGraphic counts as a refusal; another exception leaves the lambda. What was
    // accepted must also survive being written, so the result of that call is not needed.
    target.read = [](const QByteArray &data) {
        TPicture picture;
        try {
            readPicture(picture, data);
        } catch (const EInvalidGraphic &) {
            return;
        }
        writtenPicture(picture);
    };
    testsupport::runFuzzTarget(target);
}

} // namespace
