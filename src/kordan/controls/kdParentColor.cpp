#include "kdParentColor.h"

#include "platform/rtl/StringList.h"
#include "platform/ui/ControlLook.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <vector>

namespace {

struct Registry {
    TStringList names;
    std::vector<std::function<bool(const QWidget *)>> tests;

    Registry()
    {
        names.SetSorted(true);
        names.SetCaseSensitive(true);
        names.SetDuplicates(dupError);
        for (const char *name : {"TGroupBox", "TPageControl", "TTabSheet", "TKDPageControl", "TKDTabSheet",
                                 "TKDRadioGroup", "TLabel", "TCheckBox", "TKDCheckBox", "TKDMemo", "TMemo",
                                 "TKDRichEdit", "TRichEdit", "TKDEdit", "TKDLookup", "TChart", "TKDNavigator",
                                 "TF1Book", "TTabSet"})
            names.Add(QString::fromLatin1(name));
        // Panels: plain containers and the framework's panels.
        tests.emplace_back([](const QWidget *c) {
            const char *cls = c->metaObject()->className();
            return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || c->inherits("TKDCustomAlignPanel");
        });
        // Frames.
        tests.emplace_back([](const QWidget *c) { return c->inherits("TKDFrame"); });
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The controls a control holds: a page control's pages, otherwise the child
// widgets.
QList<QWidget *> controlChildren(QWidget *control)
{
    QList<QWidget *> list;
    if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            list.append(tabs->widget(i));
        return list;
    }
    for (QObject *child : control->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            list.append(w);
    return list;
}

} // namespace

QString kdControlClassName(const QWidget *control)
{
    const QString cls = QString::fromLatin1(control->metaObject()->className());
    if (cls.startsWith(QLatin1Char('T')))
        return cls;
    if (qobject_cast<const QLabel *>(control))
        return QStringLiteral("TLabel");
    if (qobject_cast<const QGroupBox *>(control))
        return QStringLiteral("TGroupBox");
    if (qobject_cast<const QCheckBox *>(control))
        return QStringLiteral("TCheckBox");
    if (qobject_cast<const QTabWidget *>(control))
        return QStringLiteral("TPageControl");
    if (qobject_cast<const QPlainTextEdit *>(control))
        return QStringLiteral("TMemo");
    if (qobject_cast<const QTextEdit *>(control))
        return QStringLiteral("TRichEdit");
    return cls;
}

void kdRegisterParentColorClass(const QString &className)
{
    registry().names.Add(className);
}

void kdRegisterParentColorTest(std::function<bool(const QWidget *)> test)
{
    registry().tests.push_back(std::move(test));
}

bool kdMatchesParentColorTest(const QWidget *control)
{
    for (const auto &test : registry().tests)
        if (test(control))
            return true;
    return false;
}

void ApplyParentColor(QWidget *control)
{
    int index = 0;
    for (QWidget *child : controlChildren(control)) {
        const bool listed =
            registry().names.Find(kdControlClassName(child), index) || kdMatchesParentColorTest(child);
        if (!listed || !(ControlLook::Color(child) == clBtnFace || ControlLook::ParentColor(child)))
            continue;
        // A page sits in the page control's stack, which must follow too.
        if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget());
            stack && qobject_cast<QTabWidget *>(control))
            ControlLook::SetParentColor(stack, true);
        ControlLook::SetParentColor(child, true);
        ApplyParentColor(child);
    }
}
