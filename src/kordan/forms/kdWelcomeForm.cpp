#include "kdWelcomeForm.h"

#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "platform/ui/TApplication.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

TKDWelcomeForm::TKDWelcomeForm(QWidget *parent) : TKDForm(parent)
{
    setObjectName(QStringLiteral("TKDWelcomeForm"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(434, 278);

    iBackGround = new QLabel(this);
    iBackGround->setObjectName(QStringLiteral("iBackGround"));
    // Inside the window's one-pixel border.
    iBackGround->setGeometry(rect().adjusted(1, 1, -1, -1));
    iBackGround->setScaledContents(true);
    lTitle = new QLabel(this);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    lTitle->setAlignment(Qt::AlignCenter);
    lTitle->setText(TApplication::Title());
    QFont titleFont = lTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    lTitle->setFont(titleFont);
    lTitle->setGeometry(0, 100, width(), 40);
    lNotice = new QLabel(this);
    lNotice->setObjectName(QStringLiteral("lNotice"));
    lNotice->setWordWrap(true);
    lNotice->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    Timer1.SetInterval(2000);
    Timer1.SetOnTimer([this] { Timer1Timer(); });
    OnClose = [this](QObject *sender, TCloseAction &action) { FormClose(sender, action); };
    Prepare();
}

TKDWelcomeForm::~TKDWelcomeForm()
{
    if (g_Appli && g_Appli->WelcomeForm() == this)
        g_Appli->SetWelcomeForm(nullptr);
}

void TKDWelcomeForm::Prepare()
{
    lNotice->setMaximumWidth(width());
    const int noticeHeight = 30;
    lNotice->setGeometry(0, height() - noticeHeight, width(), noticeHeight);
    // The picture is a help, not a reason to stop the start: a missing one
    // leaves the form plain, and its failure is no fault to report.
    TKDExceptionTraceSuspended quiet;
    const QImage picture = kdLoadResBitmapHandle(kdProgramModule(), ResourceName);
    if (!picture.isNull())
        iBackGround->setPixmap(QPixmap::fromImage(picture));
}

void TKDWelcomeForm::RequestClose()
{
    m_closeRequested = true;
    Close();
}

void TKDWelcomeForm::Timer1Timer()
{
    m_delayElapsed = true;
    Timer1.SetEnabled(false);
    Close();
}

void TKDWelcomeForm::FormClose(QObject *, TCloseAction &Action)
{
    Action = m_delayElapsed && m_closeRequested ? caFree : caNone;
}

void TKDWelcomeForm::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    TKDForm::showEvent(event);
}

void TKDWelcomeForm::paintEvent(QPaintEvent *event)
{
    TKDForm::paintEvent(event);
    // The one-pixel border of the window.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
