#include "Cp1252Encoding.h"

#include "platform/rtl/CodePage.h"

#include <libxml/encoding.h>

#include <array>

namespace Cp1252Encoding {

namespace {

// Characters up to U+2122 ("™", the highest CP1252 holds) to their byte; 0
// for none (NUL itself is never written: XML cannot hold it).
constexpr char32_t highestCharacter = 0x2122;

const std::array<unsigned char, highestCharacter + 1> &bytesOfCharacters()
{
    static const std::array<unsigned char, highestCharacter + 1> table = [] {
        std::array<unsigned char, highestCharacter + 1> bytes{};
        for (int byte = 1; byte < 256; ++byte)
            bytes[CodePage::cp1252().decode(static_cast<unsigned char>(byte)).unicode()] = static_cast<unsigned char>(byte);
        return bytes;
    }();
    return table;
}

// libxml2's input conversion: CP1252 bytes to UTF-8, as many as fit.
int toUtf8(unsigned char *out, int *outLength, const unsigned char *in, int *inLength)
{
    const CodePage &codePage = CodePage::cp1252();
    int read = 0;
    int written = 0;
    while (read < *inLength) {
        const char16_t c = codePage.decode(in[read]).unicode();
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (written + size > *outLength)
            break;
        if (size == 1) {
            out[written] = static_cast<unsigned char>(c);
        } else if (size == 2) {
            out[written] = static_cast<unsigned char>(0xC0 | (c >> 6));
            out[written + 1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            out[written] = static_cast<unsigned char>(0xE0 | (c >> 12));
            out[written + 1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[written + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        written += size;
        ++read;
    }
    *inLength = read;
    *outLength = written;
    return written;
}

// libxml2's output conversion: UTF-8 to CP1252. At a character CP1252 lacks
// it answers -2 with what went before converted; libxml2 then writes that
// character as a reference and calls again after it.
int fromUtf8(unsigned char *out, int *outLength, const unsigned char *in, int *inLength)
{
    const auto &bytes = bytesOfCharacters();
    int read = 0;
    int written = 0;
    int result = 0;
    while (read < *inLength && written < *outLength) {
        const unsigned char lead = in[read];
        int size = 1;
        char32_t c = lead;
        if (lead >= 0xF0) {
            size = 4;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            size = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            size = 2;
            c = lead & 0x1F;
        }
        if (read + size > *inLength)
            break; // the rest of the character comes with the next call
        for (int i = 1; i < size; ++i)
            c = (c << 6) | (in[read + i] & 0x3F);
        const unsigned char byte = c < 0x80 ? static_cast<unsigned char>(c) : c <= highestCharacter ? bytes[c] : 0;
        if (byte == 0 && c != 0) {
            result = -2;
            break;
        }
        out[written++] = byte;
        read += size;
    }
    *inLength = read;
    *outLength = written;
    return result == -2 ? -2 : written;
}

} // namespace

void registerWithLibxml2()
{
    // Made and registered in one call; libxml2 keeps it for the process.
    xmlNewCharEncodingHandler("windows-1252", toUtf8, fromUtf8);
    xmlAddEncodingAlias("windows-1252", "cp1252");
}

} // namespace Cp1252Encoding
