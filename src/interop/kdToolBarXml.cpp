#include "kdToolBarXml.h"

#include "kdNetClass.h"

#include "kordan/forms/kdNavigateBtn.h"
#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdToolBar.h"

#include <QToolButton>

namespace {

struct TNavigatorButtonName
{
    const char *name;
    const char *bitmapName;
};

// In button index order.
constexpr TNavigatorButtonName NavigatorButtons[NavigateBtnCount] = {
    {"nbFirst", "I_DEBUT"},     {"nbPrior", "I_PREC"},      {"nbNext", "I_SUIV"},      {"nbLast", "I_FIN"},
    {"nbInsert", "I_AJOUTLIG"}, {"nbDelete", "I_SUPPRLIG"}, {"nbEdit", "I_MODEDIT"},   {"nbPost", "I_ENREG"},
    {"nbCancel", "I_RETABLIR"}, {"nbRefresh", "I_RAFRAICH"},
};

// The part of a hint before the first "|".
QString shortHint(const QWidget *control)
{
    return control->toolTip().section(QLatin1Char('|'), 0, 0);
}

// The control's own Visible and Enabled, whatever its parents'.
bool isShown(const QWidget *control)
{
    return !control->isHidden();
}

bool isEnabled(const QWidget *control)
{
    return control->isEnabledTo(control->parentWidget());
}

QWidget *innerBar(QWidget *toolBar, const QString &name)
{
    for (QWidget *child : toolBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

QString newReference(QObject *watched, TToolBarReferences &references)
{
    references.push_back(std::make_unique<TSafeReference>(nullptr));
    references.back()->SetComponent(watched);
    return QString::number(TKDInteropIds::Instance().IdOf(references.back().get()));
}

void writeCommon(TNetClass &element, const QString &name, const QWidget *control)
{
    element.WriteValue(QStringLiteral("Name"), name);
    element.WriteValue(QStringLiteral("Enabled"), NetBoolText(isEnabled(control)));
    element.WriteValue(QStringLiteral("Visible"), NetBoolText(isShown(control)));
    element.WriteValue(QStringLiteral("Hint"), shortHint(control));
}

} // namespace

bool IsToolBarItemSelected(std::uint8_t applicationModel, std::uint8_t currentFormType, bool contextual)
{
    if (currentFormType == 1)
        return applicationModel == 0 || (applicationModel == 1 && contextual);
    if (currentFormType == 0)
        return applicationModel == 0 && !contextual;
    return false;
}

void BuildToolBarXml(QWidget *toolBar, const QString &toolBarName, std::uint8_t applicationModel,
                     std::uint8_t currentFormType, TToolBarReferences &references, QString &s)
{
    references.clear();
    QWidget *inner = toolBar ? innerBar(toolBar, toolBarName + QStringLiteral("bis")) : nullptr;
    if (!inner)
        return;
    TNetRootClass writer(QStringLiteral("ToolBar"), QStringLiteral("windows-1252"));
    writer.SetMode(true);
    TNetClass *items = writer.AddItem(QStringLiteral("Items"));
    const auto selected = [&](bool contextual) {
        return IsToolBarItemSelected(applicationModel, currentFormType, contextual);
    };
    for (QWidget *control : inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QLatin1String className(control->metaObject()->className());
        if (className == QLatin1String("TKDToolBarSpace")) {
            auto *space = static_cast<TKDToolBarSpace *>(control);
            if (!isShown(space) || !selected(space->Contextual))
                continue;
            TNetClass *element = items->AddItem(QStringLiteral("ToolBarSpace"));
            writeCommon(*element, space->objectName(), space);
            element->WriteValue(QStringLiteral("AddressOfControl"),
                                QString::number(TKDInteropIds::Instance().IdOf(space)));
        } else if (className == QLatin1String("TKDToolBarButton")) {
            auto *button = static_cast<TKDToolBarButton *>(control);
            if (!isShown(button) || !selected(button->Contextual))
                continue;
            TNetClass *element = items->AddItem(QStringLiteral("ToolBarButton"));
            writeCommon(*element, button->objectName(), button);
            element->WriteValue(QStringLiteral("AddressOfControl"), newReference(button, references));
            element->WriteValue(QStringLiteral("BitmapName"), button->BitmapName);
            element->WriteValue(QStringLiteral("Command"), QStringLiteral("-1"));
        } else if (className == QLatin1String("TKDToolBarNavigator")) {
            auto *navigator = static_cast<TKDToolBarNavigator *>(control);
            if (!selected(navigator->Contextual) || !isShown(navigator))
                continue;
            for (int index = 0; index < NavigateBtnCount; ++index) {
                QToolButton *navButton = navigator->Button(TNavigateBtn(index));
                if (!isShown(navButton))
                    continue;
                TNetClass *element = items->AddItem(QStringLiteral("ToolBarButton"));
                writeCommon(*element, QLatin1String(NavigatorButtons[index].name), navButton);
                element->WriteValue(QStringLiteral("AddressOfControl"), newReference(navigator, references));
                element->WriteValue(QStringLiteral("BitmapName"), QLatin1String(NavigatorButtons[index].bitmapName));
                element->WriteValue(QStringLiteral("Command"), QString::number(index));
            }
        }
    }
    s = writer.SaveToXML();
}
