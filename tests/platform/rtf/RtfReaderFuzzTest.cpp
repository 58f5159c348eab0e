// The RTF reader under the mutation fuzzer: any bytes give a document or ERtfError.
#include "RtfTestSupport.h"

#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"
#include "support/MutationFuzzer.h"

#include <QTextDocument>

#include <gtest/gtest.h>

TEST(RtfReaderFuzz, MutatedDocumentsGiveADocumentOrAClearRefusal)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("rtf");
    target.seeds = {
        rtftest::sample(QStringLiteral("editor.rtf")),
        rtftest::sample(QStringLiteral("processor.rtf")),
        "{\\rtf1\\pn}",
        "{\\rtf1 a{\\*\\bkmkstart B1}b{\\*\\bkmkend B1}{\\*\\bkmkstart P}{\\*\\bkmkend P}\\par}",
        "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\intbl c\\cell\\row\\pard d\\par}",
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 x"
        "{\\field{\\*\\fldinst MERGEFIELD A}{\\fldrslt y}}\\par}",
        "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\ls1 a\\par{\\*\\pn\\pnlvlblt}b\\par}",
    };
    target.tokens = {"{", "}", "\\", "\\par", "\\cell", "\\row", "\\intbl", "\\pard", "\\trowd\\cellx500",
                     "\\u-1", "\\'", "\\'e9", "\\bin9", "{\\*", "\\field", "\\fldinst", "\\fldrslt", "99999999999",
                     "\\uc5", "\\pn", "{\\pn}", "\\fonttbl", "\\colortbl", "\\listtable", "\\listoverridetable",
                     "{\\*\\bkmkstart a}", "{\\*\\bkmkend a}", "\\bkmkstart", "\\page", "\\ls1", "\\tx100"};
    target.read = [](const QByteArray &rtf) {
        QTextDocument document;
        try {
            RtfReader::read(rtf, document);
        } catch (const ERtfError &) {
            return; // a clear refusal is a good answer too
        }
        RtfPlainText::fromDocument(document);
    };
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}
