#include "TRGComponentInfo.h"

#include "RGEditorRelease.h"
#include "RGReleasedControls.h"
#include "kordan/utils/kdDateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/controls/IRGFieldAreaControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace {

// The editor's text when the user changed it; none otherwise.
std::optional<QString> modifiedText(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->isModified() ? std::optional<QString>(line->text()) : std::nullopt;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->document()->isModified() ? std::optional<QString>(plain->toPlainText()) : std::nullopt;
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->document()->isModified() ? std::optional<QString>(rich->toPlainText()) : std::nullopt;
    return std::nullopt;
}

} // namespace

TRGComponentInfo::TRGComponentInfo() = default;

TRGComponentInfo::~TRGComponentInfo() = default;

void TRGComponentInfo::SwapData(TRGData &data)
{
    std::swap(Data, data);
}

TRGInterfaceIteration TRGComponentInfo::GetInterfaceIteration() const
{
    if (FieldControl) {
        if (auto iteration = FieldControl->IterateInterfaceIteration())
            return *iteration;
    }
    return TRGInterfaceIteration();
}

void TRGComponentInfo::ScaleBy(int m, int d)
{
    QWidget *editor = GetEditControl();
    if (!editor || d == 0)
        return;
    const QRect g = editor->geometry();
    auto scale = [m, d](int v) { return int((qint64(v) * m) / d); };
    editor->setGeometry(scale(g.left()), scale(g.top()), std::max(0, scale(g.width())),
                        std::max(0, scale(g.height())));
}

void TRGComponentInfo::ReleaseControl()
{
    QWidget *editor = GetEditControl();
    if (!editor)
        return;
    if (const auto &detach = rgEditorReleaseHooks().detach)
        detach(editor);
    rgQueueReleasedControl(editor);
    editor->setParent(nullptr);
    m_editControl = nullptr;
}

void TRGComponentInfo::Validate()
{
    QWidget *editor = GetEditControl();
    if (!FieldControl || !FieldControl->IsField() || !editor)
        return;
    const std::optional<QString> text = modifiedText(editor);
    if (!text || text->isEmpty())
        return;
    try {
        switch (FieldControl->FieldDataType()) {
        case rgdtNumeric:
            StrToFloat(*text);
            break;
        case rgdtDateTime:
            kdStrToDateTime(*text, FieldControl->FieldDisplayFormat());
            break;
        case rgdtCurrency:
            FieldControl->TextToCurrencyValue(*text);
            break;
        default:
            break;
        }
    } catch (...) {
        editor->setFocus();
        throw;
    }
}
