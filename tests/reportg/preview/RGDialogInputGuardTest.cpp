#include "reportg/preview/RGDialogInputGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Counts the keys that reach it.
class KeyCounter : public QWidget
{
public:
    explicit KeyCounter(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags) {}
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

int keysReaching(KeyCounter &widget)
{
    const int before = widget.keys;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&widget, &press);
    return widget.keys - before;
}

} // namespace

// While a progress dialog works, the windows behind it get no input; the
// dialog, a window the print opens above it (the save dialog), and a pop-up
// opened from that window (its file name's completions) get theirs.
TEST(RGDialogInputGuard, OnlyTheDialogAndWhatOpensAboveItTakeInput)
{
    KeyCounter behind;
    behind.show();
    QDialog progress;
    auto *progressField = new KeyCounter(&progress);
    progress.show();
    RGDialogInputGuard guard(&progress);

    EXPECT_EQ(keysReaching(behind), 0);
    EXPECT_EQ(keysReaching(*progressField), 1);

    QDialog save;
    save.setWindowModality(Qt::ApplicationModal);
    auto *nameField = new KeyCounter(&save);
    save.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &save);
    EXPECT_EQ(keysReaching(*nameField), 1);

    KeyCounter completions(nullptr, Qt::Popup);
    completions.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &completions);
    EXPECT_EQ(keysReaching(completions), 1);
    EXPECT_EQ(keysReaching(behind), 0);
    completions.close();
    save.close();
}
