// The program's printer list over a scripted backend: where the built-in
// PDF printer goes, what it is called and when it is the default.
#include "platform/print/PrinterListing.h"
#include "platform/print/support/ScriptedPrinterBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterListingTest, TheBuiltInPdfPrinterIsListedAndDefaultsAsTheRulesSay)
{
    const struct
    {
        const char *what;
        QStringList queues;
        QString systemDefault;
        bool withPdf;
        QStringList names;
        QString defaultName;
        QString pdfName;
    } cases[] = {
        {"no CUPS printer", {}, "", true, {"PDF"}, "PDF", "PDF"},
        {"CUPS printers, no default", {"Laser", "Jet"}, "", true, {"Laser", "Jet", "PDF"}, "PDF", "PDF"},
        {"CUPS default wins", {"Laser", "Jet"}, "Jet", true, {"Laser", "Jet", "PDF"}, "Jet", "PDF"},
        {"a queue named PDF", {"PDF"}, "PDF", true, {"PDF", "PDF (2)"}, "PDF", "PDF (2)"},
        {"queues named pdf and PDF (2)", {"pdf", "PDF (2)"}, "", true, {"pdf", "PDF (2)", "PDF (3)"}, "PDF (3)",
         "PDF (3)"},
        // A default CUPS no longer lists is no default.
        {"stale default", {"Laser"}, "Gone", true, {"Laser", "PDF"}, "PDF", "PDF"},
        {"left out, no printer", {}, "", false, {}, "", ""},
        {"left out, no default", {"Laser"}, "", false, {"Laser"}, "", ""},
    };
    for (const auto &c : cases) {
        const PrinterListing listing =
            PrinterListing::build(ScriptedPrinterBackend(c.queues, c.systemDefault), c.withPdf);
        EXPECT_EQ(listing.names, c.names) << c.what;
        EXPECT_EQ(listing.defaultName, c.defaultName) << c.what;
        EXPECT_EQ(listing.pdfPrinterName, c.pdfName) << c.what;
        EXPECT_EQ(listing.isPdfPrinter(QStringLiteral("PDF")), c.pdfName == QLatin1String("PDF")) << c.what;
    }
}

} // namespace
