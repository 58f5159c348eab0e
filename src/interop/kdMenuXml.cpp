#include "kdMenuXml.h"

#include "kdNetClass.h"
#include "kdShortCutText.h"

#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdMenu.h"
#include "platform/xml/XmlDocument.h"

#include <QAction>
#include <QMenu>

namespace {

QString idText(QObject *object)
{
    return QString::number(TKDInteropIds::Instance().IdOf(object));
}

// Hides the separators that would lead, trail or double up; shows the others.
void rethinkLines(const QList<QAction *> &items)
{
    bool itemSinceLine = false;
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items[i];
        if (!item->isSeparator()) {
            itemSinceLine = itemSinceLine || item->isVisible();
            continue;
        }
        bool itemAfter = false;
        for (int j = i + 1; j < items.size() && !itemAfter; ++j)
            itemAfter = !items[j]->isSeparator() && items[j]->isVisible();
        const bool show = itemSinceLine && itemAfter;
        if (item->isVisible() != show)
            item->setVisible(show);
        if (show)
            itemSinceLine = false;
    }
}

struct TItemAttributes
{
    QString caption;
    QObject *item = nullptr;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    QKeySequence shortcut;
};

// A "MenuItem" with its attributes in the host's order, its "Items" filled
// from subItems (null: none).
void appendItem(TNetClass &parent, const TItemAttributes &a, QWidget *subItems)
{
    TNetClass *element = parent.AddItem(QStringLiteral("MenuItem"));
    QString bitmapName;
    QString actionId;
    kdGetAttachedBitmapName(a.item, bitmapName);
    kdGetAttachedActionId(a.item, actionId);
    element->WriteValue(QStringLiteral("Caption"), a.caption);
    element->WriteValue(QStringLiteral("AdressOfMenuItem"), idText(a.item));
    element->WriteValue(QStringLiteral("Enabled"), NetBoolText(a.enabled));
    element->WriteValue(QStringLiteral("Visible"), NetBoolText(a.visible));
    element->WriteValue(QStringLiteral("Checked"), NetBoolText(a.checked));
    element->WriteValue(QStringLiteral("BitmapName"), bitmapName);
    element->WriteValue(QStringLiteral("ActionId"), actionId);
    element->WriteValue(QStringLiteral("KeyGestureText"), ShortCutKeyText(ShortCutOf(a.shortcut)));
    element->WriteValue(QStringLiteral("KeyGestureTextUI"), KeyGestureTextUI(a.shortcut));
    TNetClass *items = element->AddItem(QStringLiteral("Items"));
    if (!subItems)
        return;
    const QList<QAction *> actions = subItems->actions();
    rethinkLines(actions);
    for (QAction *action : actions)
        AddMenuItemXml(*items, action);
}

// The document's root element as a writer of attributes.
class TMenuRoot : public TNetClass
{
public:
    explicit TMenuRoot(XmlNode node) : TNetClass(true), m_node(node) {}

protected:
    XmlNode element() const override { return m_node; }

private:
    XmlNode m_node;
};

} // namespace

void AddMenuItemXml(TNetClass &parent, QAction *item)
{
    TItemAttributes a;
    // The platform stores a separator as the caption "-".
    a.caption = item->isSeparator() ? QStringLiteral("-") : item->text();
    a.item = item;
    a.enabled = item->isEnabled();
    a.visible = item->isVisible();
    a.checked = item->isChecked();
    a.shortcut = item->shortcut();
    appendItem(parent, a, item->menu());
}

void BuildMenuXml(QWidget *control, QWidget *menu, QString &s)
{
    // The platform's document of "<Menu/>": no declaration, the text goes to
    // the host in its single-byte code page.
    XmlDocument document;
    TMenuRoot root(document.createDocumentElement(QStringLiteral("Menu")));
    if (control)
        root.WriteValue(QStringLiteral("AdressOfControl"), idText(control));
    if (menu) {
        // The root item: no caption, no shortcut, always visible.
        TItemAttributes a;
        a.item = menu;
        a.enabled = menu->isEnabled();
        appendItem(root, a, menu);
    }
    s = document.toText();
}
