#pragma once
// The wait dialog's window: a title, a line (or block) of text, a gauge or an
// animation, and a Cancel button the wizard never shows. The wizard works on
// the one thread without running the event loop, so every change repaints
// the window at once and lets pending paint events through (never user input).
#include "platform/ui/TForm.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TKDButton;

enum TStWaitDialogMode { mcbJauge, mcbMessage, mcbAnimate, mcbAnimateAuto };

// The animation: a turning hourglass drawn in code. In the self-running mode
// the frame follows the time elapsed since Play, so each repaint moves it on.
class TStWaitAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit TStWaitAnimation(QWidget *parent = nullptr);

    static constexpr int FrameCount = 8;
    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    // Shows one frame (1 to FrameCount) and stays on it.
    void ShowFrame(int frame);
    int CurrentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QElapsedTimer m_clock;
    bool m_playing = false;
    int m_frame = 1;
};

class TStWaitDialogForm : public TForm
{
    Q_OBJECT

public:
    explicit TStWaitDialogForm(QWidget *parent = nullptr);
    ~TStWaitDialogForm() override;

    TStWaitDialogMode Mode() const { return m_mode; }
    void SetMode(TStWaitDialogMode value);
    bool CancelShown() const { return m_cancelShown; }
    void SetCancelShown(bool value);
    // Brings the window to the front and repaints it at once.
    void SetText(const QString &text);
    const QString &Text() const { return m_text; }
    void SetTitle(const QString &title);
    void SetButtonCaption(const QString &caption);
    // Gauge: cleared first, then max, min, step and position.
    void SetGauge(int min, int step, int max, int position);
    int GaugePosition() const;
    void StepBy(int n);
    void StepIt();
    // For loops that report every row: the text and the step are taken at
    // once, the window repainted only when its last repaint is older than
    // IntervalleRepeinte (a row takes microseconds, a repaint and its events
    // far more, and nobody reads thousands of texts a second).
    void StepItWithText(const QString &text);
    static constexpr int IntervalleRepeinte = 40; // milliseconds
    void SetDisableOtherWindows(bool value) { m_disableOthers = value; }
    // True once the Cancel button was pressed; nothing in the wizard reads it.
    bool CancelRequested() const { return m_cancelRequested; }

    // Lays the controls out for the mode and the Cancel button.
    void Disposer();
    // The text in the label at its width, elided in the middle when too long.
    void AfficherTexte();
    // Repaints now and lets pending paint events run (no user input).
    void Repeindre();

    QLabel *lGauche = nullptr;
    QPlainTextEdit *mCentre = nullptr;
    QProgressBar *pbTrait = nullptr;
    TKDButton *kdbAnnuler = nullptr;
    TStWaitAnimation *Animate = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BringToFront();
    // The gauge or the animation one step on, without a repaint.
    void Avancer();

    TStWaitDialogMode m_mode = mcbJauge;
    bool m_cancelShown = false;
    bool m_cancelRequested = false;
    bool m_disableOthers = false;
    QString m_text;
    int m_step = 1;
    int m_min = 1;
    int m_animFrame = 0;
    // Started at each repaint.
    QElapsedTimer m_repeinte;
    QList<QPointer<QWidget>> m_disabled;
};
