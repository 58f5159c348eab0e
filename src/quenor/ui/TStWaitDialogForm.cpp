/*
 * Draws the wait window and keeps it current while the caller's work occupies the thread. Changes
 * of mode or of the Cancel button go through Disposer, which recomputes the whole layout. Texts
 * and steps update the controls and then call Repeindre, which paints and lets pending events run.
 * StepItWithText does the same at a limited rate, using the timer Repeindre restarts. While shown,
 * the form can also hold the other windows disabled, and it enables them again when hidden or
 * destroyed.
 */
#include "TStWaitDialogForm.h"

#include "kordan/controls/kdButton.h"
#include "kordan/controls/kdParentColor.h"
#include "platform/ui/ControlLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtMath>

namespace {
// Milliseconds per frame of the self-running animation.
constexpr int DureeImage = 120;
constexpr int HauteurBouton = 25;
} // namespace

TStWaitAnimation::TStWaitAnimation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(48, 50);
}

void TStWaitAnimation::Play()
{
    m_playing = true;
    m_clock.start();
    update();
}

void TStWaitAnimation::Stop()
{
    // m_frame is left alone, so later paints return to the last frame given to ShowFrame, or to
    // frame 1.
    m_playing = false;
}

void TStWaitAnimation::ShowFrame(int frame)
{
    m_playing = false;
    m_frame = frame;
    // Painted at once, as update() would wait for an event loop that may not be running.
    repaint();
}

int TStWaitAnimation::CurrentFrame() const
{
    // Derived from the time, so a late repaint skips frames instead of slowing the turn. At 300
    // ms, 300 / 120 gives 2, so frame 3; at 960 ms it is back to frame 1.
    if (m_playing && m_clock.isValid())
        return 1 + int((m_clock.elapsed() / DureeImage) % FrameCount);
    return m_frame;
}

void TStWaitAnimation::paintEvent(QPaintEvent *)
{
    // An hourglass turned by one eighth of a half turn per frame.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    // Frame 1 stands upright and each frame adds 22.5 degrees, up to 157.5 for frame 8. The origin
    // was moved to the centre first, so the glass turns about its middle.
    p.rotate((CurrentFrame() - 1) * 180.0 / FrameCount);
    QPolygonF verre;
    verre << QPointF(-14, -20) << QPointF(14, -20) << QPointF(2, 0) << QPointF(14, 20) << QPointF(-14, 20)
          << QPointF(-2, 0);
    p.setPen(QPen(QColor(60, 60, 90), 2));
    p.setBrush(QColor(225, 232, 245));
    p.drawPolygon(verre);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 160, 60));
    QPolygonF sable;
    sable << QPointF(-8, 16) << QPointF(8, 16) << QPointF(0, 6);
    p.drawPolygon(sable);
}

TStWaitDialogForm::TStWaitDialogForm(QWidget *parent) : TForm(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    resize(427, 71);
    ControlLook::SetColor(this, 0xF8F8F8);

    lGauche = new QLabel(this);
    lGauche->setObjectName(QStringLiteral("lGauche"));
    lGauche->setCursor(Qt::WaitCursor);
    lGauche->setGeometry(7, 4, 418, 16);
    mCentre = new QPlainTextEdit(this);
    mCentre->setObjectName(QStringLiteral("mCentre"));
    mCentre->setReadOnly(true);
    mCentre->setFrameShape(QFrame::NoFrame);
    mCentre->setLineWrapMode(QPlainTextEdit::NoWrap);
    mCentre->setGeometry(2, 18, 427, 33);
    mCentre->hide();
    pbTrait = new QProgressBar(this);
    pbTrait->setObjectName(QStringLiteral("pbTrait"));
    pbTrait->setCursor(Qt::WaitCursor);
    pbTrait->setTextVisible(false);
    pbTrait->setGeometry(8, 31, 413, 14);
    kdbAnnuler = new TKDButton(this);
    kdbAnnuler->setObjectName(QStringLiteral("kdbAnnuler"));
    kdbAnnuler->setText(QStringLiteral("Annuler"));
    kdbAnnuler->Glyph()->SetBitmapName(QStringLiteral("I_ANNULER"));
    kdbAnnuler->hide();
    // Only records the press; the window stays open and the work goes on.
    kdbAnnuler->OnClick = [this](QObject *) { m_cancelRequested = true; };
    Animate = new TStWaitAnimation(this);
    Animate->setObjectName(QStringLiteral("Animate"));
    Animate->move(137, 20);
    Animate->hide();
    ApplyParentColor(this);
}

TStWaitDialogForm::~TStWaitDialogForm()
{
    // Needed when the form is destroyed while still shown, as the hideEvent override can no longer
    // run after this destructor. Windows destroyed in the meantime have become null.
    for (const QPointer<QWidget> &w : std::as_const(m_disabled))
        if (w)
            w->setEnabled(true);
}

void TStWaitDialogForm::SetMode(TStWaitDialogMode value)
{
    m_mode = value;
    Disposer();
}

void TStWaitDialogForm::SetCancelShown(bool value)
{
    m_cancelShown = value;
    Disposer();
}

// Computes the layout from the mode, the Cancel flag and the caption, so it can be called again at
// any time. With the label at x = 7, the gauge mode gives 420 + 14 = 434 wide and 90 - 19 = 71
// high, or 106 high with the button. The animated modes give 339 by 81, or 116 with the button.
void TStWaitDialogForm::Disposer()
{
    pbTrait->setVisible(m_mode == mcbJauge);
    lGauche->setVisible(m_mode != mcbMessage);
    mCentre->setVisible(m_mode == mcbMessage);
    Animate->setVisible(m_mode == mcbAnimate || m_mode == mcbAnimateAuto);

    int hauteur = 90;
    int largeurLabel = 420;
    switch (m_mode) {
    case mcbJauge:
        lGauche->move(lGauche->x(), 16);
        break;
    case mcbMessage:
        mCentre->resize(420, mCentre->height());
        kdbAnnuler->move(kdbAnnuler->x(), 35);
        break;
    case mcbAnimate:
    case mcbAnimateAuto:
        largeurLabel = 325;
        lGauche->move(lGauche->x(), 4);
        hauteur = 100;
        break;
    }
    // The label needs its final width before AfficherTexte, which shortens the text to fit it.
    lGauche->resize(largeurLabel, lGauche->height());
    AfficherTexte();
    const int largeur = largeurLabel + 2 * lGauche->x();
    if (m_mode == mcbAnimate || m_mode == mcbAnimateAuto)
        Animate->move((largeur - Animate->width()) / 2, Animate->y());
    // The platform's height included the caption; ours is the client area.
    int client = hauteur - 19;
    if (m_cancelShown)
        client += 35;
    // The button follows its caption's width, so a new caption is fitted at the next layout.
    const int largeurBouton = kdbAnnuler->fontMetrics().horizontalAdvance(kdbAnnuler->text()) + 35;
    kdbAnnuler->setGeometry((largeur - largeurBouton) / 2, client - HauteurBouton - 6, largeurBouton, HauteurBouton);
    kdbAnnuler->setVisible(m_cancelShown);
    setFixedSize(largeur, client);
}

void TStWaitDialogForm::BringToFront()
{
    if (isVisible())
        raise();
}

void TStWaitDialogForm::Repeindre()
{
    // Lets the setters be called before the window is shown; the repaint timer is then not started
    // either.
    if (!isVisible())
        return;
    repaint();
    m_repeinte.start();
    // A window shows its changes only through the event loop here: let the
    // paint and expose events through, keep the user's input for later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TStWaitDialogForm::SetText(const QString &text)
{
    BringToFront();
    m_text = text;
    AfficherTexte();
    mCentre->setPlainText(text);
    Repeindre();
}

void TStWaitDialogForm::AfficherTexte()
{
    // A long text loses its middle, not its end: the article or the row
    // being worked on stays readable.
    lGauche->setText(lGauche->fontMetrics().elidedText(m_text, Qt::ElideMiddle, lGauche->width()));
}

void TStWaitDialogForm::SetTitle(const QString &title)
{
    setWindowTitle(title);
}

void TStWaitDialogForm::SetButtonCaption(const QString &caption)
{
    kdbAnnuler->setText(caption.isEmpty() ? QStringLiteral("Annuler") : caption);
}

void TStWaitDialogForm::SetGauge(int min, int step, int max, int position)
{
    // Drops the old range first, so that it cannot interfere with the new bounds.
    pbTrait->setRange(0, 0);
    pbTrait->setValue(0);
    pbTrait->setMaximum(max);
    pbTrait->setMinimum(min);
    m_step = step;
    m_min = min;
    // Comes after the bounds because QProgressBar ignores a value outside its range.
    pbTrait->setValue(position);
    Repeindre();
}

int TStWaitDialogForm::GaugePosition() const
{
    return pbTrait->value();
}

void TStWaitDialogForm::StepBy(int n)
{
    BringToFront();
    if (m_mode == mcbJauge) {
        // At the maximum, n is not used: the gauge restarts one step above the minimum, at 2 when
        // both are 1. Avancer restarts at the minimum itself.
        if (pbTrait->value() < pbTrait->maximum())
            pbTrait->setValue(pbTrait->value() + n);
        else
            pbTrait->setValue(m_min + m_step);
        Repeindre();
    } else if (m_mode == mcbAnimate) {
        // The animation moves one frame whatever n is.
        StepIt();
    }
}

void TStWaitDialogForm::Avancer()
{
    if (m_mode == mcbJauge) {
        // Past the maximum the gauge starts over, as the system's gauge does.
        const int suivante = pbTrait->value() + m_step;
        // With a range of 1 to 100 and a step of 1, 99 goes to 100, which is still shown, and the
        // next step returns to 1.
        pbTrait->setValue(suivante > pbTrait->maximum() ? pbTrait->minimum() : suivante);
    } else if (m_mode == mcbAnimate) {
        // m_animFrame starts at 0, so the first step shows frame 1; after frame 8 comes frame 1
        // again.
        if (++m_animFrame > TStWaitAnimation::FrameCount)
            m_animFrame = 1;
    }
}

void TStWaitDialogForm::StepIt()
{
    BringToFront();
    Avancer();
    if (m_mode == mcbJauge) {
        Repeindre();
    } else if (m_mode == mcbAnimate) {
        Animate->ShowFrame(m_animFrame);
        Repeindre();
    } else if (m_mode == mcbAnimateAuto) {
        // The animation control plays by itself; here it moves when painted.
        Animate->repaint();
        Repeindre();
    }
}

void TStWaitDialogForm::StepItWithText(const QString &text)
{
    m_text = text;
    // Done before the time test, so steps are counted even when the repaint is skipped and the
    // next one shows the true position.
    Avancer();
    // The timer is invalid until the first repaint, so the first call on a visible window goes
    // through. After that, a call 30 ms after a repaint returns here and one at 45 ms repaints.
    if (m_repeinte.isValid() && m_repeinte.elapsed() < IntervalleRepeinte)
        return;
    BringToFront();
    AfficherTexte();
    mCentre->setPlainText(text);
    if (m_mode == mcbAnimate)
        Animate->ShowFrame(m_animFrame);
    else if (m_mode == mcbAnimateAuto)
        Animate->repaint();
    Repeindre();
}

void TStWaitDialogForm::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 is accepted without effect, so it does not reach TForm.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

void TStWaitDialogForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // A list that is not empty means the windows are already held, and they are not collected
    // twice.
    if (!m_disableOthers || !m_disabled.isEmpty())
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only windows that are enabled now are recorded, so one already disabled for another
        // reason is not enabled by hideEvent.
        if (w != this && w->isEnabled() && w->isVisible()) {
            w->setEnabled(false);
            m_disabled << w;
        }
    }
}

void TStWaitDialogForm::hideEvent(QHideEvent *event)
{
    for (const QPointer<QWidget> &w : std::as_const(m_disabled))
        if (w)
            w->setEnabled(true);
    // Emptied so that the next showEvent collects the windows afresh and the destructor has
    // nothing left to enable.
    m_disabled.clear();
    TForm::hideEvent(event);
}
