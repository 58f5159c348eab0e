#include "kdErrorForm.h"

#include "kordan/controls/kdButton.h"
#include "kordan/app/kdPrintText.h"
#include "platform/ui/KeyControl.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// The message memo leaves Enter and Escape to the form, so that Enter
// presses the default button (the memo takes no line breaks).
class TKDErrorMemo : public QPlainTextEdit, public KeyControl
{
public:
    explicit TKDErrorMemo(QWidget *parent) : QPlainTextEdit(parent), KeyControl(this) {}
    int DialogCode() const override { return KeyControl::DialogCode() & ~DLGC_WANTALLKEYS; }
};

TKDErrorForm::TKDErrorForm(const TKDErrorFormData &data, QWidget *parent) : TKDForm(parent), m_data(data)
{
    setObjectName(QStringLiteral("TKDErrorForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(463, 288);
    setWindowTitle(m_data.Caption());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pTitle = new QFrame(this);
    pTitle->setObjectName(QStringLiteral("pTitle"));
    pTitle->setFixedHeight(33);
    auto *titleLayout = new QVBoxLayout(pTitle);
    titleLayout->setContentsMargins(2, 2, 2, 2);
    mTitle = new QPlainTextEdit(pTitle);
    mTitle->setObjectName(QStringLiteral("mTitle"));
    mTitle->setFrameShape(QFrame::NoFrame);
    mTitle->setReadOnly(true);
    mTitle->setFocusPolicy(Qt::NoFocus);
    mTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(11);
    titleFont.setBold(true);
    mTitle->setFont(titleFont);
    mTitle->setPlainText(
        QStringLiteral("Un problème a été détecté dans votre application. Si le problème se reproduit, \n"
                       "veuillez noter les informations ci-dessous et contacter votre support logiciel."));
    QTextOption centred = mTitle->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    mTitle->document()->setDefaultTextOption(centred);
    mTitle->viewport()->setAutoFillBackground(false);
    titleLayout->addWidget(mTitle);
    layout->addWidget(pTitle);

    mErrMess = new TKDErrorMemo(this);
    mErrMess->setObjectName(QStringLiteral("mErrMess"));
    mErrMess->setReadOnly(true);
    mErrMess->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mErrMess->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mErrMess->setPlainText(m_data.Lines().join(QLatin1Char('\n')));
    layout->addWidget(mErrMess, 1);

    pButtons = new QFrame(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    pButtons->setFixedHeight(37);
    auto *buttonLayout = new QHBoxLayout(pButtons);
    buttonLayout->setContentsMargins(6, 6, 6, 6);
    auto makeButton = [this, buttonLayout](const char *name, const QString &caption, const char *bitmap) {
        auto *button = new TKDButton(pButtons);
        button->setObjectName(QLatin1String(name));
        button->Glyph()->SetBitmapName(QLatin1String(bitmap));
        button->setText(caption);
        buttonLayout->addWidget(button);
        return button;
    };
    buttonLayout->addStretch(1);
    bbQuit = makeButton("bbQuit", m_data.QuitCaption(), "I_OK");
    bbQuit->SetDefault(true);
    bbQuit->SetModalResult(mrOk);
    bbPrint = makeButton("bbPrint", QStringLiteral("&Imprimer"), "I_IMPRIMER");
    bbEMail = makeButton("bbEMail", QStringLiteral("&Envoyer au support par EMail"), "I_AIDE");
    bbEMail->setVisible(m_data.EMailVisible());
    buttonLayout->addStretch(1);
    layout->addWidget(pButtons);

    bbQuit->OnClick = [this](QObject *) { bbQuitClick(); };
    bbPrint->OnClick = [this](QObject *) { bbPrintClick(); };
}

TKDErrorForm::~TKDErrorForm() = default;

void TKDErrorForm::Execute(const TKDErrorFormData &data)
{
    TKDErrorForm form(data);
    form.ShowModal();
}

void TKDErrorForm::bbQuitClick()
{
    SetModalResult(mrOk);
    if (!isShownModal())
        Close();
}

void TKDErrorForm::bbPrintClick()
{
    const QStringList lines = m_data.PrintLines();
    if (m_printer) {
        kdPrintText(lines, *m_printer);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printer.setDocName(windowTitle());
    kdPrintText(lines, printer);
}

void TKDErrorForm::fitTitle()
{
    const int width = mTitle->viewport()->width() - 2 * int(mTitle->document()->documentMargin());
    if (width <= 0)
        return;
    const QRect text = mTitle->fontMetrics().boundingRect(QRect(0, 0, width, 100000),
                                                          Qt::TextWordWrap | Qt::AlignHCenter, mTitle->toPlainText());
    const QMargins margins = pTitle->layout()->contentsMargins();
    pTitle->setFixedHeight(std::max(33, text.height() + 2 * int(mTitle->document()->documentMargin()) + 2
                                            + margins.top() + margins.bottom()));
}

void TKDErrorForm::resizeEvent(QResizeEvent *event)
{
    TKDForm::resizeEvent(event);
    fitTitle();
}

void TKDErrorForm::showEvent(QShowEvent *event)
{
    fitTitle();
    // Centred on the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    TKDForm::showEvent(event);
}
