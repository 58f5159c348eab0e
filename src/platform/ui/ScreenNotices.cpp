#include "ScreenNotices.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

ScreenNotices::THandler g_onActiveControlChange;
ScreenNotices::THandler g_onActiveFormChange;
// The application the focus signal is followed on: one may end and another
// start in the same process.
QPointer<QApplication> g_followed;

void focusChanged(QWidget *old, QWidget *now)
{
    // A handler may replace itself: call a copy.
    if (const ScreenNotices::THandler handler = g_onActiveControlChange)
        handler();
    const QWidget *oldForm = old ? old->window() : nullptr;
    const QWidget *newForm = now ? now->window() : nullptr;
    if (oldForm != newForm)
        if (const ScreenNotices::THandler handler = g_onActiveFormChange)
            handler();
}

void follow()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || g_followed == app)
        return;
    QObject::connect(app, &QApplication::focusChanged, app, &focusChanged);
    g_followed = app;
}

} // namespace

namespace ScreenNotices {

void setOnActiveControlChange(THandler handler)
{
    g_onActiveControlChange = std::move(handler);
    follow();
}

void setOnActiveFormChange(THandler handler)
{
    g_onActiveFormChange = std::move(handler);
    follow();
}

const THandler &onActiveControlChange()
{
    return g_onActiveControlChange;
}

const THandler &onActiveFormChange()
{
    return g_onActiveFormChange;
}

void clear()
{
    g_onActiveControlChange = nullptr;
    g_onActiveFormChange = nullptr;
}

} // namespace ScreenNotices
