// Menu descriptions as the host reads them: parsed and compared as trees.
#include "XmlTree.h"

#include "interop/kdMenuXml.h"

#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdMenu.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using interoptest::xmlTree;

namespace {

// The id as it appears in the description. Asking again for the same object gives the same number,
// so expected texts can be built before or after the menu is described.
QString id(QObject *object)
{
    return QString::number(TKDInteropIds::Instance().IdOf(object));
}

// Returns the description as one line, attributes in braces and children in parentheses, so that
// tests do not depend on layout. BuildMenuXml also updates the menu's separators as it goes.
QString describe(QWidget *control, QWidget *menu)
{
    QString s;
    BuildMenuXml(control, menu, s);
    return xmlTree(s);
}

TEST(MenuXml, NestedMenuWithEveryAttributeInOrder)
{
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("&Fichier"));
    QAction *open = file->addAction(QStringLiteral("&Ouvrir…"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    // The two attached texts come out as BitmapName and ActionId; an action without them gets both
    // attributes empty.
    kdSetAttachedProperties(open, QStringLiteral("I_OUVRIR"), QStringLiteral("Fichier.Ouvrir"));
    QAction *check = file->addAction(QStringLiteral("Barre d'état"));
    check->setCheckable(true);
    check->setChecked(true);
    check->setEnabled(false);

    // The menu bar itself is the root item, with its own id and no caption.
    const QString root = QStringLiteral(
        "MenuItem{Caption=,AdressOfMenuItem=%1,Enabled=true,Visible=true,Checked=false,BitmapName=,ActionId=,"
        "KeyGestureText=,KeyGestureTextUI=}").arg(id(&bar));
    // A submenu is known by the id of its menuAction(), not of the QMenu.
    const QString fileItem = QStringLiteral(
        "MenuItem{Caption=&Fichier,AdressOfMenuItem=%1,Enabled=true,Visible=true,Checked=false,BitmapName=,"
        "ActionId=,KeyGestureText=,KeyGestureTextUI=}").arg(id(file->menuAction()));
    // KeyGestureText has a fixed form with SHIFT before CONTROL, whereas KeyGestureTextUI is Qt's
    // native text. That one differs between platforms, so it is taken from the shortcut.
    const QString openItem = QStringLiteral(
        "MenuItem{Caption=&Ouvrir…,AdressOfMenuItem=%1,Enabled=true,Visible=true,Checked=false,"
        "BitmapName=I_OUVRIR,ActionId=Fichier.Ouvrir,KeyGestureText=SHIFT+CONTROL+F5,KeyGestureTextUI=%2}")
                                 .arg(id(open), open->shortcut().toString(QKeySequence::NativeText));
    const QString checkItem = QStringLiteral(
        "MenuItem{Caption=Barre d'état,AdressOfMenuItem=%1,Enabled=false,Visible=true,Checked=true,BitmapName=,"
        "ActionId=,KeyGestureText=,KeyGestureTextUI=}").arg(id(check));
    // A leaf still carries its (empty) Items.
    EXPECT_EQ(describe(nullptr, &bar),
              QStringLiteral("Menu(%1(Items(%2(Items(%3(Items) %4(Items))))))").arg(root, fileItem, openItem, checkItem));
}

TEST(MenuXml, PopupMenuNamesItsControl)
{
    QLineEdit edit;
    QMenu popup;
    QAction *copy = popup.addAction(QStringLiteral("Copier"));
    const QString tree = describe(&edit, &popup);
    // With a control given, its id goes on the Menu element itself, before the root item.
    EXPECT_TRUE(tree.startsWith(QStringLiteral("Menu{AdressOfControl=%1}(MenuItem{").arg(id(&edit)))) << tree.toStdString();
    EXPECT_TRUE(tree.contains(QStringLiteral("AdressOfMenuItem=%1,").arg(id(copy))));
}

TEST(MenuXml, NoMenuAndNoControl)
{
    QLineEdit edit;
    // Without a menu there is no root item, only the Menu element, with the control's id if there
    // is one.
    EXPECT_EQ(describe(nullptr, nullptr), QStringLiteral("Menu"));
    EXPECT_EQ(describe(&edit, nullptr), QStringLiteral("Menu{AdressOfControl=%1}").arg(id(&edit)));
    QString s;
    BuildMenuXml(nullptr, nullptr, s);
    EXPECT_FALSE(s.startsWith(QStringLiteral("<?xml"))) << "the host reads the text in its own code page";
}

// Separators are re-evaluated before the menu is described: "-" a separator,
// a letter an item, "h" a hidden item; the expected visibility of each entry.
TEST(MenuXml, SeparatorsThatLeadTrailOrDoubleUpAreHidden)
{
    // One digit of `visible` stands for each character of `layout`. In "a-h-b" the hidden h does
    // not count, so the two separators meet: the first stays, the second goes, and with h itself
    // at 0 the result is 11001.
    struct Case
    {
        const char *layout;
        const char *visible;
        const char *why;
    } const cases[] = {
        {"-a-b-", "01110", "leading and trailing"},
        {"a--b", "1101", "doubled"},
        {"a-h-b", "11001", "doubled once the hidden item is left out"},
        {"a-h", "100", "trailing once the hidden item is left out"},
        {"a-b", "111", "a separator between items comes back"},
    };
    for (const Case &c : cases) {
        QMenu menu;
        const QString layout = QString::fromLatin1(c.layout);
        for (QChar ch : layout) {
            QAction *a = ch == u'-' ? menu.addSeparator() : menu.addAction(QString(ch));
            if (ch == u'h')
                a->setVisible(false);
        }
        // A separator hidden earlier is shown again when it separates.
        for (QAction *a : menu.actions())
            if (a->isSeparator())
                a->setVisible(false);
        // Called for its effect on the separators. All of them were hidden just above, so each 1
        // at a separator's place was set by this call.
        describe(nullptr, &menu);
        QString visible;
        for (QAction *a : menu.actions())
            visible += a->isVisible() ? u'1' : u'0';
        EXPECT_EQ(visible, QString::fromLatin1(c.visible)) << c.layout << ": " << c.why;
    }
}

TEST(MenuXml, SeparatorCaptionIsADash)
{
    QMenu menu;
    menu.addAction(QStringLiteral("a"));
    QAction *line = menu.addSeparator();
    menu.addAction(QStringLiteral("b"));
    // Qt gives a separator no text of its own here; the dash is how the host tells it from an
    // item.
    EXPECT_TRUE(describe(nullptr, &menu).contains(QStringLiteral("MenuItem{Caption=-,AdressOfMenuItem=%1,").arg(id(line))));
}

} // namespace
