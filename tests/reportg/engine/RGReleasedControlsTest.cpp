// The release queue: editors detached from a page are freed later, in order.
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGComponentInfos.h"

#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The name is written when the editor is really destroyed, which tells deletion apart from mere
// detaching. The lambda keeps the raw log pointer, so the log must outlive the editor.
QLineEdit *watchedEdit(const QString &name, QStringList *log, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    QObject::connect(edit, &QObject::destroyed, [log, name] { *log << name; });
    return edit;
}

// Notes each hook call with the editor's name; removes the hooks when done.
struct RecordedHooks
{
    explicit RecordedHooks(QStringList *log)
    {
        RGEditorReleaseHooks hooks;
        // Noting whether a parent is still there proves that the hook runs before the editor
        // leaves its page.
        hooks.detach = [log](QWidget *editor) {
            *log << QStringLiteral("detach %1 from %2")
                        .arg(editor->objectName(), editor->parentWidget() ? QStringLiteral("page") : QStringLiteral("none"));
        };
        hooks.free = [log](QWidget *editor) { *log << QStringLiteral("free %1").arg(editor->objectName()); };
        rgSetEditorReleaseHooks(std::move(hooks));
    }
    // The hooks are shared by the whole process and hold a pointer to this test's log, so they
    // must not stay installed after the test.
    ~RecordedHooks() { rgSetEditorReleaseHooks({}); }
};

} // namespace

TEST(RGReleasedControls, ControlsAreFreedInOrderEachAfterItsHooks)
{
    // Declared first so that it is destroyed last: the hooks and any editor still owned by the
    // page write to it.
    QStringList log;
    RecordedHooks hooks(&log);
    QWidget page;
    TRGComponentInfos infos;
    infos.Add(1, 1, 1, 1)->SetEditControl(rgAreaEditor(watchedEdit(QStringLiteral("first"), &log, &page)));
    infos.Add(1, 1, 1, 1)->SetEditControl(rgAreaEditor(watchedEdit(QStringLiteral("last"), &log, &page)));
    infos.ReleaseControls();

    EXPECT_TRUE(page.findChildren<QLineEdit *>().isEmpty()) << "detached from the page";
    EXPECT_TRUE(page.updatesEnabled()) << "updates come back";
    EXPECT_EQ(infos.FirstWithControl(), nullptr);
    EXPECT_EQ(rgReleasedControlCount(), 2);
    EXPECT_EQ(log, QStringList({"detach first from page", "detach last from page"}))
        << "the hook sees the editor still on its page; nothing is freed before the queue is emptied";
    // Cleared so that the next comparison holds only what emptying the queue does.
    log.clear();
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"free first", "first", "free last", "last"}));
    EXPECT_EQ(rgReleasedControlCount(), 0);
}

// Three calls queue two editors and a null. The null is not counted, and deleting one editor takes
// it out of the queue, so one remains and is freed just once.
TEST(RGReleasedControls, AControlDeletedMeanwhileLeavesTheQueue)
{
    QStringList log;
    // Without a parent, no page can delete these editors; the test deletes one and leaves the
    // other to the queue.
    QLineEdit *gone = watchedEdit(QStringLiteral("gone"), &log, nullptr);
    QLineEdit *kept = watchedEdit(QStringLiteral("kept"), &log, nullptr);
    rgQueueReleasedControl(rgAreaEditor(gone));
    rgQueueReleasedControl(rgAreaEditor(kept));
    rgQueueReleasedControl(nullptr);
    delete gone;
    EXPECT_EQ(rgReleasedControlCount(), 1);
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"gone", "kept"}));
    // Emptying an already empty queue must do no harm.
    rgFreeReleasedControls();
}

TEST(RGReleasedControls, DestroyingAPageQueuesItsEditors)
{
    QStringList log;
    QWidget page;
    {
        // The inner scope destroys the infos without a call to ReleaseControls, while the page
        // lives on. The empty log afterwards shows that the editor was queued, not deleted.
        TRGComponentInfos infos;
        infos.Add(1, 1, 1, 1)->SetEditControl(rgAreaEditor(watchedEdit(QStringLiteral("editor"), &log, &page)));
    }
    EXPECT_EQ(rgReleasedControlCount(), 1);
    EXPECT_TRUE(log.isEmpty());
    // The queue is shared between tests and their counts are absolute, so each test must leave it
    // empty.
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"editor"}));
}
