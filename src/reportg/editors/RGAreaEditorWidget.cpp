/*
 * Wraps an editor widget behind IRGAreaEditor, for reading edited text, scaling, and taking the
 * widget off its page or deleting it. The widget is watched, not owned: destroying the wrapper
 * leaves it alive, and once it is gone the methods do nothing or return an empty result. The
 * release hooks are one set shared by all wrappers.
 */
#include "RGAreaEditorWidget.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

RGEditorReleaseHooks &installedReleaseHooks()
{
    static RGEditorReleaseHooks hooks;
    return hooks;
}

class RGAreaEditorWidget final : public IRGAreaEditor
{
public:
    explicit RGAreaEditorWidget(QWidget *widget) : m_widget(widget) {}

    QWidget *Widget() const override { return m_widget.data(); }

    std::optional<QString> ModifiedText() const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(m_widget))
            return line->isModified() ? std::optional<QString>(line->text()) : std::nullopt;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(m_widget))
            return plain->document()->isModified() ? std::optional<QString>(plain->toPlainText()) : std::nullopt;
        if (auto *rich = qobject_cast<QTextEdit *>(m_widget))
            return rich->document()->isModified() ? std::optional<QString>(rich->toPlainText()) : std::nullopt;
        // Reached for another kind of widget, and for one already destroyed.
        return std::nullopt;
    }

    void SetFocus() override
    {
        if (m_widget)
            m_widget->setFocus();
    }

    void ScaleBy(int m, int d) override
    {
        if (!m_widget)
            return;
        const QRect g = m_widget->geometry();
        // Multiplied in 64 bits so that large coordinates do not overflow, then cut toward zero:
        // 101 scaled by 3/2 gives 151. d must not be 0.
        auto scale = [m, d](int v) { return int((qint64(v) * m) / d); };
        m_widget->setGeometry(scale(g.left()), scale(g.top()), std::max(0, scale(g.width())),
                              std::max(0, scale(g.height())));
    }

    std::function<void()> HoldPageUpdates() override
    {
        QWidget *page = m_widget ? m_widget->parentWidget() : nullptr;
        // The returned function is empty without a page, so test it before calling.
        if (!page)
            return {};
        const bool wasEnabled = page->updatesEnabled();
        page->setUpdatesEnabled(false);
        // Watched: releasing an editor may end its page too.
        return [held = QPointer<QWidget>(page), wasEnabled] {
            // With nested holds the inner one found updates already off and leaves them off; the
            // outer one turns them on.
            if (held && wasEnabled)
                held->setUpdatesEnabled(true);
        };
    }

    void Detach() override
    {
        if (!m_widget)
            return;
        // The hook runs while the widget still has its parent. Afterwards no parent will delete
        // the widget, so Free or the caller must.
        if (const auto &detach = installedReleaseHooks().detach)
            detach(m_widget);
        m_widget->setParent(nullptr);
    }

    void Free() override
    {
        if (!m_widget)
            return;
        if (const auto &free = installedReleaseHooks().free)
            free(m_widget);
        // If the hook deleted the widget, the pointer is null by now and this does nothing.
        delete m_widget.data();
    }

private:
    QPointer<QWidget> m_widget;
};

} // namespace

std::unique_ptr<IRGAreaEditor> rgAreaEditor(QWidget *widget)
{
    if (!widget)
        return nullptr;
    return std::make_unique<RGAreaEditorWidget>(widget);
}

void rgSetEditorReleaseHooks(RGEditorReleaseHooks hooks)
{
    installedReleaseHooks() = std::move(hooks);
}

const RGEditorReleaseHooks &rgEditorReleaseHooks()
{
    return installedReleaseHooks();
}
