#include "kordan/controls/ResBitmap.h"
#include "kordan/Look9xOn.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdColor.h"
#include "platform/rtl/Exceptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage filled(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(kdBitmap, FrameworkBitmapsAreInTheProgramModule)
{
    struct Case { const char *name; int states; int size; };
    const Case cases[] = {
        {"I_OK", 2, 16}, {"I_ANNULER", 2, 16}, {"I_AIDE", 2, 16}, {"I_OUI", 2, 16},
        {"I_NON", 2, 16}, {"I_VIDEO", 2, 16}, {"I_FERMER", 2, 16}, {"I_IMPRIMER", 2, 16},
        {"I_DEBUT", 2, 16}, {"I_PREC", 2, 16}, {"I_SUIV", 2, 16}, {"I_FIN", 2, 16},
        {"I_AJOUTLIG", 2, 16}, {"I_SUPPRLIG", 2, 16}, {"I_MODEDIT", 2, 16}, {"I_ENREG", 2, 16},
        {"I_RETABLIR", 2, 16}, {"I_RAFRAICH", 2, 16}, {"I_LISTE", 2, 16}, {"I_PLISTE", 2, 16},
        {"I_PDETAIL", 2, 16}, {"I_WIZARD", 2, 16}, {"I_WIZARD_CLINK", 2, 16}, {"I_FILTRER", 2, 16},
        {"I_NOSELECT", 2, 16}, {"I_COPIER", 2, 16}, {"I_APPLIQUE", 2, 16},
        {"I_SPIN_UP", 2, 8}, {"I_SPIN_DOWN", 2, 8},
        {"G_INDIC_ARROW", 1, 12}, {"G_INDIC_EDIT", 1, 12}, {"G_INDIC_INSERT", 1, 12},
        {"G_INDIC_SELECT", 1, 12}, {"VEL_DANGER", 1, 32},
    };
    for (const Case &c : cases) {
        QImage bitmap;
        ASSERT_NO_THROW(kdLoadResBitmap(bitmap, kdProgramModule(), c.name)) << c.name;
        EXPECT_EQ(bitmap.size(), QSize(c.size * c.states, c.size)) << c.name;
        Look9xOn old;
        const QImage variant = kdLoadResBitmapHandle(kdProgramModule(), c.name);
        EXPECT_EQ(variant.size(), bitmap.size()) << c.name;
    }
}

TEST(kdBitmap, OldLookPrefersTheSixteenColourVariant)
{
    QTemporaryDir module;
    ASSERT_TRUE(module.isValid());
    filled(4, qRgb(10, 20, 30)).save(module.filePath("I_OK.png"));
    filled(4, qRgb(0, 0, 128)).save(module.filePath("I_OK_16C.png"));
    filled(4, qRgb(1, 2, 3)).save(module.filePath("I_PLAIN.png"));

    struct Case { bool look9x; const char *name; QRgb pixel; };
    const Case cases[] = {
        {false, "I_OK", qRgb(10, 20, 30)},
        {true, "I_OK", qRgb(0, 0, 128)},
        {true, "i_ok", qRgb(0, 0, 128)},   // resource names ignore case
        {true, "I_PLAIN", qRgb(1, 2, 3)}, // no variant: the bitmap itself
    };
    for (const Case &c : cases) {
        kdSetLook9x(c.look9x);
        QImage bitmap;
        kdLoadResBitmap(bitmap, module.path(), c.name);
        EXPECT_EQ(bitmap.pixel(0, 0), c.pixel) << c.name << c.look9x;
    }
    kdSetLook9x(false);
}

TEST(kdBitmap, MissingResourceIsNotFound)
{
    EXPECT_TRUE(kdLoadResBitmapHandle(kdProgramModule(), "I_NOPE").isNull());
    QImage bitmap = filled(2, qRgb(1, 1, 1));
    try {
        kdLoadResBitmap(bitmap, kdProgramModule(), "I_NOPE");
        FAIL();
    } catch (const EResNotFound &e) {
        EXPECT_EQ(e.Message(), "Ressource I_NOPE non trouvée");
    }
    EXPECT_EQ(bitmap.size(), QSize(2, 2)); // left as it was
    Look9xOn old;
    EXPECT_THROW(kdLoadResBitmap(bitmap, kdProgramModule(), "I_NOPE"), EResNotFound);
}

TEST(kdBitmap, TraceRoutinesAreHandedOverAndWithdrawn)
{
    QStringList calls;
    kdSetTraceRoutines([&] { calls << "suspend"; }, [&] { calls << "resume"; });
    kdSuspendTrace();
    kdResumeTrace();
    kdSetTraceRoutines({}, {});
    kdSuspendTrace();
    kdResumeTrace();
    EXPECT_EQ(calls, QStringList({"suspend", "resume"}));
}

TEST(ResBitmap, CacheKnowsEachBitmapWhileItLives)
{
    auto *bitmap = new TResBitmap("M1", "I_OK", filled(2, qRgb(5, 5, 5)));
    TResBitmap other("M2", "I_OK", QImage());
    EXPECT_EQ(TResBitmap::Find("M1", "I_OK"), bitmap);
    EXPECT_EQ(TResBitmap::Find("M2", "I_OK"), &other);
    EXPECT_EQ(TResBitmap::Find("M1", "i_ok"), nullptr); // exact name only
    delete bitmap;
    EXPECT_EQ(TResBitmap::Find("M1", "I_OK"), nullptr);
}
