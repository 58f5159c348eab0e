#pragma once
// The splash form the application object can show while the program starts:
// a borderless, stay-on-top picture centred on the screen. It closes, and
// frees itself, at the later of two events: the end of its two-second delay
// and the application's request (TKDAppli::CloseWelcomeForm).
#include "kdForm.h"
#include "kordan/app/IKDWelcomeForm.h"
#include "platform/ui/TTimer.h"

class QLabel;

class TKDWelcomeForm : public TKDForm, public IKDWelcomeForm
{
    Q_OBJECT

public:
    explicit TKDWelcomeForm(QWidget *parent = nullptr);
    // Takes itself off the application object.
    ~TKDWelcomeForm() override;

    // The resource bitmap of the background picture.
    static inline const QString ResourceName = QStringLiteral("VEL_WELCOME");

    QLabel *iBackGround;
    QLabel *lTitle;
    // Aligned to the bottom, at most as wide as the form.
    QLabel *lNotice;
    TTimer Timer1;

    // Called by the application object when the program is ready.
    void RequestClose() override;
    bool DelayElapsed() const { return m_delayElapsed; }
    bool CloseRequested() const { return m_closeRequested; }

    void Timer1Timer();
    void FormClose(QObject *Sender, TCloseAction &Action);

protected:
    // Fits the notice to the form and loads the background picture.
    virtual void Prepare();
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_delayElapsed = false;
    bool m_closeRequested = false;
};
