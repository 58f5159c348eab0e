#pragma once
// The wizard's wait dialog: a component that shows a small window while the
// wizard works without running the event loop. Values can be set while no
// window exists; Show makes the window with them.
#include "TStWaitDialogForm.h"

#include <QString>
#include <memory>

class TStWaitDialog
{
public:
    TStWaitDialog();
    ~TStWaitDialog();
    TStWaitDialog(const TStWaitDialog &) = delete;
    TStWaitDialog &operator=(const TStWaitDialog &) = delete;

    void Show();
    // Nothing when no window exists.
    void Close();
    void StepBy(int N);
    void StepIt();
    // SetProgressText then StepIt, for a loop that reports every row: the
    // window is repainted at most once per IntervalleRepeinte.
    void StepItWithText(const QString &value);
    bool IsShowing() const { return m_form != nullptr; }
    // The window while shown, else nullptr.
    TStWaitDialogForm *Form() const { return m_form.get(); }

    TStWaitDialogMode Mode() const { return m_mode; }
    void SetMode(TStWaitDialogMode value);
    bool AllowCancel() const { return m_allowCancel; }
    void SetAllowCancel(bool value);
    const QString &ProgressText() const { return m_text; }
    void SetProgressText(const QString &value);
    const QString &ProgressTitle() const { return m_title; }
    void SetProgressTitle(const QString &value);
    int ProgressMin() const { return m_min; }
    void SetProgressMin(int value);
    int ProgressMax() const { return m_max; }
    void SetProgressMax(int value);
    int ProgressPas() const { return m_pas; }
    void SetProgressPas(int value);
    // The gauge's position while the window exists.
    int ProgressPos() const;
    void SetProgressPos(int value);
    int ProgressProporMax() const { return m_proporMax; }
    // Raise Exception "TStWaitDialog.SetProporMax Error" for a negative value.
    void SetProgressProporMax(int value);
    // Empty means "Annuler".
    const QString &CaptionButton() const { return m_captionButton; }
    void SetCaptionButton(const QString &value);
    bool DisableTaskWindowsWhenShowed() const { return m_disableOthers; }
    void SetDisableTaskWindowsWhenShowed(bool value) { m_disableOthers = value; }

private:
    void passerJauge();

    std::unique_ptr<TStWaitDialogForm> m_form;
    TStWaitDialogMode m_mode = mcbJauge;
    bool m_allowCancel = false;
    QString m_text;
    QString m_title;
    int m_min = 1;
    int m_max = 100;
    int m_pas = 1;
    int m_pos = 1;
    int m_proporMax = 10;
    QString m_captionButton;
    bool m_disableOthers = false;
};
