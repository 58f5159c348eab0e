#pragma once
// Small makers shared by the chart property pages: every control gets the
// name the pages and their tests know it by.
#include "reportg/charts/ui/RGNamedWidget.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <functional>

// Told of the user's clicks only, so that filling a page writes nothing.
template <class Handler>
QCheckBox *rgCheckBox(QWidget *parent, const char *name, const QString &text, Handler handler)
{
    auto *box = rgNamed(new QCheckBox(text, parent), name);
    QObject::connect(box, &QCheckBox::clicked, parent, handler);
    return box;
}

// The colour dialog opened on current; store gets the colour chosen, nothing
// when it is cancelled.
template <class Store>
void rgChooseColor(TColor current, Store store)
{
    if (rgUserInterface().ChooseColor(current))
        store(current);
}

// A caption whose mnemonic moves the focus to its control (the letter
// shows underlined, never as a literal "&").
inline QLabel *rgCaption(QWidget *parent, const QString &text, QWidget *control)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(control);
    return label;
}

class QHBoxLayout;
class TKDButton;

// The screen cursor back to the default, whatever was set over it: a chart
// editor shows ready for input.
void rgRestoreDefaultCursor();

// "&Ok" (default, runs onOk, which sets the modal result when the input
// reads) and "&Annuler" (cancel) of a small dialog, right-aligned.
QHBoxLayout *rgOkCancelButtons(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel, std::function<void()> onOk);

// "OK" (default, closes with mrOk) and "Annuler" of the pen, brush and gallery dialogs.
QHBoxLayout *rgModalOkCancelButtons(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel);

template <class Handler>
QPushButton *rgButton(QWidget *parent, const char *name, const QString &text, Handler handler)
{
    auto *button = rgNamed(new QPushButton(text, parent), name);
    QObject::connect(button, &QPushButton::clicked, parent, handler);
    return button;
}
