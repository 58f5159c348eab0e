#pragma once
// Small makers shared by the chart property pages: every control gets the
// name the pages and their tests know it by.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

template <class T>
T *rgNamed(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Told of the user's clicks only, so that filling a page writes nothing.
template <class Handler>
QCheckBox *rgCheckBox(QWidget *parent, const char *name, const QString &text, Handler handler)
{
    auto *box = rgNamed(new QCheckBox(text, parent), name);
    QObject::connect(box, &QCheckBox::clicked, parent, handler);
    return box;
}

template <class Handler>
QPushButton *rgButton(QWidget *parent, const char *name, const QString &text, Handler handler)
{
    auto *button = rgNamed(new QPushButton(text, parent), name);
    QObject::connect(button, &QPushButton::clicked, parent, handler);
    return button;
}
