#include "platform/rtl/CaseInsensitivePath.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CaseInsensitivePath, FindsNamesWhateverTheirCase)
{
    QTemporaryDir dir;
    const QString root = QDir::cleanPath(dir.path());
    testsupport::writeAll(root + QStringLiteral("/SOCIETE.KPX/TVA.DB"), "x");
    testsupport::writeAll(root + QStringLiteral("/SOCIETE.KPX/Tarif.db"), "x");
    testsupport::writeAll(root + QStringLiteral("/SOCIETE.KPX/tarif.DB"), "x");

    struct Case { QString path; QString found; };
    const Case cases[] = {
        {root + QStringLiteral("/Societe.kpx/Tva.db"), root + QStringLiteral("/SOCIETE.KPX/TVA.DB")},
        {root + QStringLiteral("/SOCIETE.KPX/tarif.DB"), root + QStringLiteral("/SOCIETE.KPX/tarif.DB")}, // as written first
        {root + QStringLiteral("/societe.kpx/TARIF.DB"), root + QStringLiteral("/SOCIETE.KPX/Tarif.db")}, // then name order
        {root + QStringLiteral("/societe.kpx/./../Societe.KPX"), root + QStringLiteral("/SOCIETE.KPX")},
        {root + QStringLiteral("/Societe.kpx/Artic.db"), QString()},
        {root + QStringLiteral("/Autre.kpx/Tva.db"), QString()},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CaseInsensitivePath::resolve(c.path), c.found) << c.path.toStdString();

    EXPECT_EQ(CaseInsensitivePath::resolve(root + QStringLiteral("/SOCIETE.KPX"), QStringLiteral("tva.db")),
              root + QStringLiteral("/SOCIETE.KPX/TVA.DB"));
    EXPECT_EQ(CaseInsensitivePath::resolve(root, QStringLiteral("societe.kpx/tva.db")),
              root + QStringLiteral("/SOCIETE.KPX/TVA.DB"));
    EXPECT_EQ(CaseInsensitivePath::resolve(root + QStringLiteral("/absent"), QStringLiteral("tva.db")), QString());
    EXPECT_EQ(CaseInsensitivePath::resolveAsFarAsExists(root + QStringLiteral("/societe.kpx/Nouveau/x.xml")),
              root + QStringLiteral("/SOCIETE.KPX/Nouveau/x.xml"));
}
