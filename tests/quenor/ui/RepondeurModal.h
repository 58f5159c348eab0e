#pragma once
// The operator in front of real modal windows: each window that opens is
// answered by a click on the button whose text comes next in the script
// ("&" ignored), and its text (a message box's message, else its caption)
// is recorded. A window met with the script empty is left open.
#include "platform/ui/MessageDialog.h"
#include "platform/ui/testing/UiTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <deque>

class RepondeurModal
{
public:
    std::deque<QString> boutons;
    QStringList fenetres;

    RepondeurModal()
    {
        m_minuterie.setInterval(10);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] { repondre(); });
        m_minuterie.start();
    }

private:
    void repondre()
    {
        QWidget *fenetre = QApplication::activeModalWidget();
        if (!fenetre || !fenetre->isVisible() || boutons.empty())
            return;
        for (QAbstractButton *b : fenetre->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || QString(b->text()).remove(QLatin1Char('&')) != boutons.front())
                continue;
            auto *boite = qobject_cast<QMessageBox *>(fenetre);
            auto *message = qobject_cast<TMessageForm *>(fenetre);
            fenetres << (boite ? boite->text() : message ? message->Message() : fenetre->windowTitle());
            boutons.pop_front();
            UiTesting::mouseClick(b);
            return;
        }
    }

    QTimer m_minuterie;
};
