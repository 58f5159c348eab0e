// Output files split at groups in export runs, and the array geometry kept
// on an array control between pages.
#include "support/EngineFixture.h"

#include "fixtures/reportg/TableHost.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "support/ScriptedReportUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

using SilentMessages = testsupport::ScriptedReportUi;

// A body iteration with a header and a footer that split the export; the
// host names the files.
struct SplitExport
{
    // The file name handler set here captures this, so the object has to stay where it was built
    // for as long as the host can call it.
    SplitExport()
    {
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        TRGIteration *lines = builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 200);
        header = group(QStringLiteral("GH"), rggtHighGroup, lines);
        footer = group(QStringLiteral("GL"), rggtLowGroup, lines);
        builder.report().Export()->FileName()->SetExpression(QStringLiteral("\"sortie.txt\""));
        host = new rgfixtures::TableHost(builder.report());
        // The name argument works both ways: it arrives holding the value of the group's
        // expression, which is logged, and leaves holding nextName. A test picks the next file
        // name by changing nextName before a call, and counts evaluations through the size of
        // evaluated.
        host->OnNeedGenerateFileName = [this](TRGInterfaceGenerating *, IRGPrint *, QString &name) {
            evaluated << name;
            name = nextName;
        };
    }
    TRGGroup *group(const QString &name, TRGGroupType type, TRGIteration *parent)
    {
        auto *g = new TRGGroup(&builder.form());
        g->SetName(name);
        g->SetParent(parent);
        g->SetGroupType(type);
        g->SetBounds(0, type == rggtHighGroup ? 0 : 150, parent->Width(), 20);
        g->SetGenerateNewFile(true);
        g->FileName()->SetExpression(QStringLiteral("\"groupe.txt\""));
        return g;
    }
    // Each call replaces the previous print, so a reference returned earlier dangles after the
    // next call. The scripted layout has to be in place before Start. The tests pass 2 as the run
    // mode for an export and 0 for a run that must not split.
    TRGPrint &start(quint8 runMode, TRGGenerateParams params = TRGGenerateParams())
    {
        print = std::make_unique<TRGPrint>(&builder.report(), params);
        print->SetLayoutControls(std::make_unique<ScriptedLayout>());
        print->Start(runMode);
        return *print;
    }

    SilentMessages messages;
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    TRGGroup *header = nullptr;
    TRGGroup *footer = nullptr;
    rgfixtures::TableHost *host = nullptr;
    QString nextName = QStringLiteral("Dupont.txt");
    QStringList evaluated;
    // Declared last so that it is destroyed first, while the report inside builder that it points
    // to still exists.
    std::unique_ptr<TRGPrint> print;
};

// A Wine prefix whose drive C: is a folder of a temporary folder.
struct GroupFileDriveC
{
    GroupFileDriveC()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("drive_c/Export"));
        root.mkpath(QStringLiteral("dosdevices"));
        // The link target is relative to the dosdevices folder, so ../drive_c leads to the drive_c
        // folder made above, wherever the temporary folder lies.
        QFile::link(QStringLiteral("../drive_c"), root.filePath(QStringLiteral("dosdevices/c:")));
    }
    // Must stay ahead of prefix, whose initialiser reads dir.path(); members are initialised in
    // the order of their declaration.
    QTemporaryDir dir;
    EnvironmentGuard prefix{"WINEPREFIX", dir.path().toUtf8()};
};

TEST(GroupFiles, AHeaderWhoseNameChangesAsksForANewFile)
{
    SplitExport s;
    TRGPrint &print = s.start(2);
    print.Exports().CheckGroupFile(s.header, false);
    // A header reports its change as 1, whereas the footer test below expects 2.
    EXPECT_EQ(print.Exports().FileChange, 1);
    EXPECT_EQ(print.Exports().CurrentFileName, QStringLiteral("Dupont.txt"));
    EXPECT_EQ(s.evaluated, QStringList{QStringLiteral("groupe.txt")}) << "the expression is evaluated first";

    // Cleared by hand so that a 1 left from the first call can't be mistaken for a new request.
    print.Exports().FileChange = 0;
    print.Exports().CheckGroupFile(s.header, false);
    EXPECT_EQ(print.Exports().FileChange, 0) << "the same name keeps the file";

    s.nextName = QStringLiteral("Martin.txt");
    print.Exports().CheckGroupFile(s.header, false);
    EXPECT_EQ(print.Exports().FileChange, 1);
    EXPECT_EQ(print.Exports().CurrentFileName, QStringLiteral("Martin.txt"));

    // FileChange is not cleared this time: it still holds 1 from Martin.txt, so the 0 expected
    // below shows that the call itself resets it when no change is needed.
    s.nextName.clear();
    print.Exports().CheckGroupFile(s.header, false);
    EXPECT_EQ(print.Exports().FileChange, 0) << "an empty name changes nothing";
    EXPECT_EQ(print.Exports().CurrentFileName, QStringLiteral("Martin.txt"));
}

TEST(GroupFiles, AFooterUsesTheNameComputedAheadOnce)
{
    SplitExport s;
    TRGPrint &print = s.start(2);
    print.Exports().CheckGroupFile(s.footer, true);
    EXPECT_EQ(print.Exports().FileChange, 0) << "looking ahead only keeps the name";
    EXPECT_EQ(print.Exports().NextFileName(s.footer), QStringLiteral("Dupont.txt"));

    // The host would now answer Martin.txt, so getting Dupont.txt below proves that the stored
    // name is used. Using it also removes it, which leaves NextFileName empty.
    s.nextName = QStringLiteral("Martin.txt");
    print.Exports().CheckGroupFile(s.footer, false);
    EXPECT_EQ(print.Exports().FileChange, 2);
    EXPECT_EQ(print.Exports().CurrentFileName, QStringLiteral("Dupont.txt"));
    EXPECT_TRUE(print.Exports().NextFileName(s.footer).isEmpty());
    EXPECT_EQ(s.evaluated.size(), 1) << "a footer does not evaluate its name when it prints";
}

TEST(GroupFiles, OnlyExportsAndPDFPrintsSplit)
{
    SplitExport s;
    TRGGenerateParams noSplit;
    noSplit.NoFileSplit = true;
    for (int run = 0; run < 2; ++run) {
        // Run 0 has the default parameters but is no export; run 1 is an export with NoFileSplit
        // set. Either condition alone is enough to prevent a split.
        TRGPrint &print = run == 0 ? s.start(0) : s.start(2, noSplit);
        print.Exports().CheckGroupFile(s.header, false);
        EXPECT_EQ(print.Exports().FileChange, 0);
        EXPECT_TRUE(print.Exports().CurrentFileName.isEmpty());
    }
    s.header->SetGenerateNewFile(false);
    TRGPrint &print = s.start(2);
    print.Exports().CheckGroupFile(s.header, false);
    EXPECT_EQ(print.Exports().FileChange, 0);
    // The list gathers the calls of all three prints, so its being empty shows that the conditions
    // are tested before the name is evaluated.
    EXPECT_TRUE(s.evaluated.isEmpty());
}

TEST(GroupFiles, NamesFromDataFollowTheFileNameRule)
{
    // Built before the print so that WINEPREFIX already points to the temporary folder when a name
    // on C: is resolved.
    GroupFileDriveC c;
    SplitExport s;
    TRGPrint &print = s.start(2);
    // The three names climb out of drive C:, climb out through a relative path, and contain a line
    // break. One print serves them all, so the checks in the loop also show that a refused name
    // leaves no trace in its state.
    for (const QString &refused : {QStringLiteral("C:\\Export\\..\\..\\etc\\passwd"), QStringLiteral("../sortie.txt"),
                                   QStringLiteral("Dupont\nSA.txt")}) {
        s.nextName = refused;
        EXPECT_THROW(print.Exports().CheckGroupFile(s.header, false), ERGReportError) << refused.toStdString();
        EXPECT_TRUE(print.Exports().CurrentFileName.isEmpty());
        EXPECT_EQ(print.Exports().FileChange, 0);
    }
    s.nextName = QStringLiteral("C:\\Export\\") + QStringLiteral("Dupont SA.txt");
    print.Exports().CheckGroupFile(s.header, false);
    EXPECT_EQ(print.Exports().FileChange, 1);
    const QFileInfo taken(print.Exports().CurrentFileName);
    EXPECT_EQ(taken.fileName(), QStringLiteral("Dupont SA.txt"));
    // Canonical paths are compared because the same folder can be reached through the
    // dosdevices/c: link or directly through drive_c. The folder has to exist, since
    // canonicalFilePath returns an empty string otherwise.
    EXPECT_EQ(QFileInfo(taken.path()).canonicalFilePath(),
              QFileInfo(QDir(c.dir.path()).filePath(QStringLiteral("drive_c/Export"))).canonicalFilePath());
}

TEST(ArrayGeometry, StoreThenLoadGivesTheFiveValuesBack)
{
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    auto *array = new TRGFieldArray(&builder.form());
    TRGPrint print(&builder.report(), TRGGenerateParams());
    // The four numbers differ from one another, so two fields swapped between storing and loading
    // would show. The row height is 17 + 4 = 21.
    print.ArrayRowCount = 4;
    print.ArrayGridWidth = 233;
    print.ArrayGridRowHeight = 19;
    print.ArrayTitleHidden = true;
    print.ArrayRowHeight = 17 + 4;
    print.StoreArrayGeometry(array);
    EXPECT_TRUE(array->GetArrayProperty()->HideGridTitle());

    // Every field gets a value other than the stored one, so the checks after loading can't pass
    // on leftovers.
    print.ArrayRowCount = 0;
    print.ArrayGridWidth = 0;
    print.ArrayGridRowHeight = 1;
    print.ArrayTitleHidden = false;
    print.ArrayRowHeight = 0;
    print.LoadArrayGeometry(array);
    EXPECT_EQ(print.ArrayRowCount, 4);
    EXPECT_EQ(print.ArrayGridWidth, 233);
    EXPECT_EQ(print.ArrayGridRowHeight, 19);
    EXPECT_TRUE(print.ArrayTitleHidden);
    EXPECT_EQ(print.ArrayRowHeight, 21);

    auto *plain = builder.addFieldControl(QStringLiteral("F1"), nullptr, &builder.form(), QRect(0, 0, 10, 10));
    print.LoadArrayGeometry(plain);
    EXPECT_EQ(print.ArrayRowCount, 4) << "a control without array property is left alone";
}

} // namespace
