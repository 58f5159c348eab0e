// The last text a field read from stored rows: handed back shared for the
// same bytes, read again for any other bytes or code page.
#include "platform/data/StoredText.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A code page of the test's own: every byte its own character but 0x80 ("€")
// and, when shifted, the capital letters read as the next one.
struct CodePage
{
    std::array<char16_t, 256> characters{};
    explicit CodePage(bool shifted)
    {
        for (int b = 0; b < 256; ++b)
            characters[size_t(b)] = char16_t(shifted && b >= 'A' && b < 'Z' ? b + 1 : b);
        characters[0x80] = u'€';
    }
    QString decode(const unsigned char *bytes, int size) const
    {
        QString text;
        for (int i = 0; i < size && bytes[i] != 0; ++i)
            text.append(QChar(characters[bytes[i]]));
        return text;
    }
};

} // namespace

// Every size of column, a byte changed at every place: never the text of
// the bytes before (the comparison covers every byte, words overlapping).
TEST(StoredText, AnyChangedByteReadsAgain)
{
    const CodePage page(false);
    StoredText last;
    for (int size = 1; size <= 24; ++size) {
        std::array<unsigned char, 24> bytes{};
        for (int i = 0; i < size; ++i)
            bytes[size_t(i)] = static_cast<unsigned char>('a' + i);
        const QString whole = page.decode(bytes.data(), size);
        EXPECT_EQ(last.read(bytes.data(), size, page.characters.data()), whole);
        for (int at = 0; at < size; ++at) {
            SCOPED_TRACE(testing::Message() << "size " << size << " byte " << at);
            bytes[size_t(at)] = 'Z';
            EXPECT_EQ(last.read(bytes.data(), size, page.characters.data()), page.decode(bytes.data(), size));
            bytes[size_t(at)] = static_cast<unsigned char>('a' + at);
            EXPECT_EQ(last.read(bytes.data(), size, page.characters.data()), whole);
        }
    }
}

// The same bytes give the same text, shared; a text the caller holds keeps
// its value when the next bytes differ; nulls and texts cut at a zero byte.
TEST(StoredText, SameBytesShareTheTextTheCallerMayKeep)
{
    const CodePage page(false);
    StoredText last;
    const unsigned char code[8] = {'A', '0', '0', '1', 0x80, 0, 'x', 'y'};
    const QString first = last.read(code, 8, page.characters.data());
    EXPECT_EQ(first, QStringLiteral("A001€"));
    EXPECT_EQ(last.read(code, 8, page.characters.data()).constData(), first.constData());

    const unsigned char other[8] = {'B', '0', '0', '2', 'e', 'u', 'r', 'o'};
    EXPECT_EQ(last.read(other, 8, page.characters.data()), QStringLiteral("B002euro"));
    EXPECT_EQ(first, QStringLiteral("A001€"));
    // Read in its own memory again once nothing else holds it.
    const QChar *memory = last.read(other, 8, page.characters.data()).constData();
    EXPECT_EQ(last.read(code, 8, page.characters.data()), QStringLiteral("A001€"));
    EXPECT_EQ(last.read(code, 8, page.characters.data()).constData(), memory);

    const unsigned char null[8] = {0, 'A', '0', '0', '1', 0, 0, 0};
    EXPECT_TRUE(last.read(null, 8, page.characters.data()).isNull());
    EXPECT_EQ(last.read(code, 8, page.characters.data()), QStringLiteral("A001€"));

    last.clear();
    EXPECT_EQ(last.read(code, 8, page.characters.data()), QStringLiteral("A001€"));
}

// Bytes read before with one code page read again with another, whether
// the page keeps plain ASCII as it is or not.
TEST(StoredText, AnotherCodePageReadsAgain)
{
    const CodePage plain(false);
    const CodePage shifted(true);
    StoredText last;
    const unsigned char bytes[5] = {'A', 'B', 'c', 0x80, 'Y'};
    EXPECT_EQ(last.read(bytes, 5, plain.characters.data()), QStringLiteral("ABc€Y"));
    EXPECT_EQ(last.read(bytes, 5, shifted.characters.data()), QStringLiteral("BCc€Z"));
    EXPECT_EQ(last.read(bytes, 4, shifted.characters.data()), QStringLiteral("BCc€"));
    const unsigned char ascii[3] = {'A', 'B', 'C'};
    EXPECT_EQ(last.read(ascii, 3, shifted.characters.data()), QStringLiteral("BCD"));
    EXPECT_EQ(last.read(ascii, 3, plain.characters.data()), QStringLiteral("ABC"));
    // Long texts too, plain ASCII or not.
    unsigned char label[20] = {'A', 'r', 't', 'i', 'c', 'l', 'e', ' ', 'D', 'E', 'M', 'O', ' ', 'n', 'o', ' ', '1', '2', 0x80, 0};
    EXPECT_EQ(last.read(label, 20, plain.characters.data()), QStringLiteral("Article DEMO no 12€"));
    label[18] = '3';
    EXPECT_EQ(last.read(label, 20, plain.characters.data()), QStringLiteral("Article DEMO no 123"));
    EXPECT_EQ(last.read(label, 20, shifted.characters.data()), QStringLiteral("Brticle EFNP no 123"));
}
