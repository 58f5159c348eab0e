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

namespace {

// Whether copies of text count references (false for a permanent text).
bool countsReferences(const QString &text)
{
    return const_cast<QString &>(text).data_ptr().isMutable();
}

} // namespace

// A short text read again and again, in a row or taking turns with others
// and nulls, is handed out as a permanent text: the same memory each time,
// no reference counted, its value kept after the reader is gone; the others
// are read again as before, and a changed byte never reads as a kept text.
TEST(StoredText, TextsMetAgainAndAgainAreKeptWithNoReferenceCount)
{
    const CodePage page(false);
    QString held;
    {
        StoredText last;
        const unsigned char unit[5] = {'U', 0, 0, 0, 0};
        EXPECT_TRUE(countsReferences(last.read(unit, 5, page.characters.data())));
        for (int i = 0; i < 8; ++i)
            held = last.read(unit, 5, page.characters.data());
        EXPECT_EQ(held, QStringLiteral("U"));
        EXPECT_FALSE(countsReferences(held));

        // Categories in turn, nulls between them.
        const unsigned char gros[5] = {'G', 'R', 'O', 'S', 0};
        const unsigned char pub[5] = {'P', 'U', 'B', 0, 'x'};
        const unsigned char rev[5] = {'R', 'E', 'V', 0, 0};
        const unsigned char none[5] = {0, 'R', 'E', 'V', 0};
        const unsigned char *turns[] = {none, gros, pub, rev};
        for (int round = 0; round < 5; ++round)
            for (const unsigned char *bytes : turns) {
                SCOPED_TRACE(round);
                const QString &text = last.read(bytes, 5, page.characters.data());
                EXPECT_EQ(text, page.decode(bytes, 5));
                EXPECT_EQ(text.isNull(), bytes == none);
                if (bytes != none) {
                    EXPECT_EQ(countsReferences(text), round < 2);
                }
            }
        const QChar *kept = last.read(gros, 5, page.characters.data()).constData();
        last.read(pub, 5, page.characters.data());
        EXPECT_EQ(last.read(gros, 5, page.characters.data()).constData(), kept);

        // One byte off a kept text, at any place, even past the first zero.
        for (int at = 0; at < 5; ++at) {
            unsigned char near[5];
            std::copy(pub, pub + 5, near);
            near[at] = 'Q';
            EXPECT_EQ(last.read(near, 5, page.characters.data()), page.decode(near, 5));
            EXPECT_EQ(last.read(pub, 5, page.characters.data()), QStringLiteral("PUB"));
        }
        // Another code page reads the same bytes with its own characters.
        const CodePage shifted(true);
        EXPECT_EQ(last.read(pub, 5, shifted.characters.data()), QStringLiteral("QVC"));
        EXPECT_EQ(last.read(pub, 5, page.characters.data()), QStringLiteral("PUB"));
    }
    EXPECT_EQ(held, QStringLiteral("U"));
}

// A column keeps a few texts, and only short ones: past them, texts are
// read and shared as before, right all the same.
TEST(StoredText, KeepsAFewShortTextsOnly)
{
    const CodePage page(false);
    StoredText last;
    for (int code = 0; code < 12; ++code) {
        const unsigned char bytes[6] = {'C', 'O', 'D', static_cast<unsigned char>('A' + code), 0, 0};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(last.read(bytes, 6, page.characters.data()), page.decode(bytes, 6));
        EXPECT_EQ(countsReferences(last.read(bytes, 6, page.characters.data())), code >= 8) << code;
    }
    unsigned char label[17] = {'A', 'r', 't', 'i', 'c', 'l', 'e', ' ', 'l', 'o', 'n', 'g', ' ', 'c', 'o', 'd', 'e'};
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(countsReferences(last.read(label, 17, page.characters.data())));
    EXPECT_EQ(last.read(label, 17, page.characters.data()), QStringLiteral("Article long code"));
}
