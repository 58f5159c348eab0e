/*
 * Checks how a PDF's file name is chosen, first the default built from the title, then the answer
 * of an installed callback. The callback receives the default already filled in and may replace it
 * or return false to cancel. It stays installed between calls until it is reset with nullptr, so a
 * test that installs one has to remove it.
 */
#include "platform/print/PdfFileNameRequest.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(PdfFileNameRequestTest, TheDefaultIsTheTitleInTheDocumentsFolder)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const struct
    {
        const char *title;
        const char *stem;
    } cases[] = {
        {"Tarifs", "Tarifs"},
        {"", "document"},
        {"..", "document"},
        {"a/../b", "a_.._b"}, // never a folder of its own
        {"ligne\n2", "ligne_2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(defaultPdfFileName(QString::fromUtf8(c.title)),
                  QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QString::fromUtf8(c.stem) + ".pdf"))
            << c.title;
}

TEST(PdfFileNameRequestTest, TheInstalledAnswerSeesTheDefaultAndMayCancel)
{
    QString seen;
    // Captures seen by reference, so it must be uninstalled before this test returns.
    setPdfFileNameRequest([&](const QString &title, QString &fileName) {
        seen = fileName;
        if (title == QLatin1String("non"))
            return false;
        fileName = QStringLiteral("/tmp/choisi.pdf");
        return true;
    });
    QString fileName;
    EXPECT_TRUE(requestPdfFileName(QStringLiteral("oui"), fileName));
    EXPECT_EQ(fileName, QStringLiteral("/tmp/choisi.pdf"));
    EXPECT_EQ(seen, defaultPdfFileName(QStringLiteral("oui")));
    EXPECT_FALSE(requestPdfFileName(QStringLiteral("non"), fileName));
    // With no callback, the request succeeds with the default, even for the title that was refused
    // just above.
    setPdfFileNameRequest(nullptr);
    EXPECT_TRUE(requestPdfFileName(QStringLiteral("non"), fileName));
    EXPECT_EQ(fileName, defaultPdfFileName(QStringLiteral("non")));
}

} // namespace
