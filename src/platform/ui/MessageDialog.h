#pragma once
// The platform's message dialog: a form with the type's caption and icon, the
// message, and one button per member of Buttons, each ending the form with its
// modal result. It is made, not shown: the caller places it, picks the default
// button and shows it modally.
#include "platform/ui/TForm.h"

#include <initializer_list>
#include <memory>

class TButton;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// In the platform's order, which is also the order of the buttons on the dialog.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

class TMsgDlgButtons
{
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            m_bits |= 1u << b;
    }
    bool contains(TMsgDlgBtn button) const { return m_bits & (1u << button); }
    bool isEmpty() const { return m_bits == 0; }

private:
    unsigned m_bits = 0;
};

class TMessageForm : public TForm
{
    Q_OBJECT

public:
    TMessageForm(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons);

    const QString &Message() const { return m_message; }
    TMsgDlgType DlgType() const { return m_type; }
    // Null when the dialog has no such button.
    TButton *Button(TMsgDlgBtn button) const;
    // The dialog's buttons, left to right.
    const QList<TButton *> &Buttons() const { return m_buttons; }

private:
    QString m_message;
    TMsgDlgType m_type;
    QList<TButton *> m_buttons;
};

// The first of OK and Yes is the default button; Cancel, else No, else OK
// is the cancel button (Escape). No buttons at all gives OK.
std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
