#include "kordan/QStringPrint.h"
#include "kordan/controls/KdObject.h"
#include "kordan/app/kdAppli.h"
#include "platform/ui/DialogCodes.h"
#include "kordan/TestAppli.h"

#include <gtest/gtest.h>

TEST(KdObject, MessObjectTextComesFromTheMessageOnceTheApplicationExists)
{
    TKDMessObject mess(nullptr);
    EXPECT_EQ(mess.Dll(), kdrAppli);
    mess.SetText(QStringLiteral("texte"));
    mess.SetMess(2121);
    EXPECT_EQ(mess.GetText(), QStringLiteral("texte")) << "no application object: Text";

    const kdtest::BareAppli application;
    EXPECT_EQ(mess.GetText(), QStringLiteral("Annuler"));
    mess.SetMess(0);
    EXPECT_EQ(mess.GetText(), QStringLiteral("texte"));
}

TEST(KdObject, BitmapObjectNamesItsCacheKeyAndLoadsByName)
{
    TKDBitmapObject bitmap(nullptr);
    EXPECT_EQ(bitmap.Dll(), kdrKordan);
    EXPECT_TRUE(bitmap.LoadBitmapHandle().isNull()) << "no name, no bitmap";
    bitmap.SetBitmapName(QStringLiteral("I_OK"));
    EXPECT_EQ(bitmap.GetText(), QStringLiteral("KDRKORDAN|I_OK"));
    EXPECT_FALSE(bitmap.LoadBitmapHandle().isNull());
    bitmap.SetDll(kdrAppli);
    EXPECT_EQ(bitmap.GetText(), QStringLiteral("KDRAPPLI|I_OK"));

    QImage image;
    bitmap.LoadBitmap(image);
    EXPECT_TRUE(image.isNull()) << "without the application object the bitmap stays empty";

    TKDGlyphObject copy(nullptr);
    copy.Assign(bitmap);
    EXPECT_EQ(copy.GetText(), QStringLiteral("KDRAPPLI|I_OK"));
    EXPECT_EQ(copy.NumGlyphs(), 2);
}

TEST(KdObject, WantKeysReplaceTheArrowAndTabBitsOfTheDialogCode)
{
    struct Case {
        bool arrows, tab;
        int platform, mask, code;
    } cases[] = {
        {true, false, DLGC_WANTCHARS, DLGC_WANTARROWS, DLGC_WANTCHARS | DLGC_WANTARROWS},
        {false, false, DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS, 0, DLGC_WANTCHARS},
        {true, true, DLGC_BUTTON, DLGC_WANTARROWS | DLGC_WANTTAB, DLGC_BUTTON | DLGC_WANTARROWS | DLGC_WANTTAB},
        {false, true, DLGC_WANTARROWS, DLGC_WANTTAB, DLGC_WANTTAB},
    };
    for (const Case &c : cases) {
        TKDWantKeysObject keys(nullptr);
        keys.SetArrows(c.arrows);
        keys.SetTab(c.tab);
        EXPECT_EQ(keys.GetKeysMask(), c.mask);
        EXPECT_EQ(keys.DialogCode(c.platform), c.code);
    }
}
