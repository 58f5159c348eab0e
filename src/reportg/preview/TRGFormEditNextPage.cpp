/*
 * Builds a small modal dialog with three buttons, each of which closes it with its own result; Ask
 * runs it and reduces the outcome to Yes, No or Cancel.
 */
#include "TRGFormEditNextPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRGFormEditNextPage::TRGFormEditNextPage(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Validation"));
    setFixedSize(349, 98);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Voulez vous enregistrer les modifications ?"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *buttons = new QHBoxLayout;
    auto add = [&](const QString &text, int result) {
        auto *button = new QPushButton(text, this);
        button->setFixedSize(75, 25);
        // The result is captured by value because the click comes long after the constructor's
        // locals are gone.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
        return button;
    };
    // The default button, so Enter saves.
    add(QStringLiteral("&Oui"), Yes)->setDefault(true);
    add(QStringLiteral("&Non"), No);
    add(QStringLiteral("&Annuler"), Cancel);
    layout->addLayout(buttons);
}

int TRGFormEditNextPage::Ask(QWidget *parent)
{
    TRGFormEditNextPage form(parent);
    const int result = form.exec();
    // Closing the window or pressing Escape ends exec with 0, which becomes Cancel.
    return result == Yes || result == No ? result : Cancel;
}
