// Whole pages of a list and of a label sheet, compared with their golden
// page-record dumps.
#include "support/LayoutFixture.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

using layouttest::LayoutFixture;

namespace {

// An iteration over CLIENTS with the columns NOM, VILLE and CODE.
TRGIteration *goldenClients(LayoutFixture &f, TRGStructure *body, int top, int height, int rowCount)
{
    TRGIteration *clients = f.builder.addIteration(QStringLiteral("Clients"), QStringLiteral("CLIENTS"), body, top,
                                                   height);
    const QStringList columns{QStringLiteral("NOM"), QStringLiteral("VILLE"), QStringLiteral("CODE")};
    // Columns start at 10, 210 and 410 and are 180 wide, which leaves 20 pixels between them. The
    // same names serve as data columns here and as keys in the rows below, so the two must stay in
    // step.
    for (int c = 0; c < columns.size(); ++c) {
        TRGCustomField *field = f.builder.addIterateField(QStringLiteral("Champ") + columns[c], columns[c],
                                                          rgdtAlphanumeric, clients);
        f.builder.addFieldControl(QStringLiteral("Colonne") + columns[c], field, clients,
                                  QRect(10 + 200 * c, 2, 180, 18));
    }
    QList<rgfixtures::TableRow> rows;
    const QStringList towns{QStringLiteral("Brest"), QStringLiteral("Quimper"), QStringLiteral("Morlaix")};
    // Counting from 1, client 1 gets Quimper, client 2 Morlaix and client 3 Brest, as 3 modulo 3
    // is 0. Codes are padded to four digits: C0001, C0002. The data is fixed, so the dumps can be
    // compared from one run to the next.
    for (int r = 1; r <= rowCount; ++r)
        rows << rgfixtures::TableRow{{QStringLiteral("NOM"), QStringLiteral("Client %1").arg(r)},
                                     {QStringLiteral("VILLE"), towns[r % towns.size()]},
                                     {QStringLiteral("CODE"), QStringLiteral("C%1").arg(r, 4, 10, QLatin1Char('0'))}};
    f.host->setRows(QStringLiteral("CLIENTS"), rows);
    return clients;
}

} // namespace

TEST(LayoutGolden, AListOverTwoPages)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    f.builder.addFieldControl(QStringLiteral("Titre"), nullptr, body, QRect(10, 0, 300, 24))
        ->SetFixedText(QStringLiteral("Liste des clients"));
    // Room is designed for one row, from 30 to 52. Sixty rows of 22 make 1320 pixels, and the
    // closing line designed at 60 has to move below the last of them.
    goldenClients(f, body, 30, 22, 60);
    f.builder.addFieldControl(QStringLiteral("Fin"), nullptr, body, QRect(10, 60, 300, 20))
        ->SetFixedText(QStringLiteral("Fin de la liste"));
    // The page count is checked before the dump, so a changed page break shows up as a plain
    // number first.
    ASSERT_EQ(f.generate(), 2);
    const QByteArray dump = f.dumpPages();
    EXPECT_EQ(QString::fromUtf8(dump), LayoutFixture::golden(QStringLiteral("list.json"), dump));
}

TEST(LayoutGolden, ALabelSheet)
{
    LayoutFixture f;
    TRGReport &report = f.builder.report();
    report.SetKind(rgrkLabel);
    report.SetMarginTop(40);
    report.SetMarginLeft(20);
    TRGLabelLayout *labels = report.LabelLayout();
    // Two across and three down make 6 labels a sheet. With the gaps, a label starts every 320
    // pixels across and every 100 down.
    labels->SetHorizontalNumber(2);
    labels->SetVerticalNumber(3);
    labels->SetWidth(300);
    labels->SetHeight(90);
    labels->SetHorizontalGap(20);
    labels->SetVerticalGap(10);
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    // The occurrence is 90 high, the same as a label. The columns come side by side up to x 590,
    // too wide for a label of 300, hence the new bounds below.
    TRGIteration *clients = goldenClients(f, body, 0, 90, 8);
    // One column under the other inside a label.
    for (int i = 0; i < clients->ControlCount(); ++i) {
        TControl *control = clients->Controls(i);
        // Tops are 5, 30 and 55, so the last control ends at 73 of 90, and the right edge is at
        // 270 of 300.
        control->SetBounds(10, 5 + 25 * i, 260, 18);
    }
    TRGGenerateParams params;
    params.SkippedLabels = 1;
    // 1 skipped + 5 labels fill the first sheet; 3 go on the second.
    ASSERT_EQ(f.generate(params), 2);
    const QByteArray dump = f.dumpPages();
    EXPECT_EQ(QString::fromUtf8(dump), LayoutFixture::golden(QStringLiteral("label-sheet.json"), dump));
}
