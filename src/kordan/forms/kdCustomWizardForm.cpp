#include "kdCustomWizardForm.h"

#include "kdWizard.h"

#include "platform/component/Component.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TButton.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Heights and widths of the form's fixed panels, in pixels.
constexpr int NavigationHeight = 41;
constexpr int BorderWidth = 10;
constexpr int SubTitlePanelHeight = 40;
constexpr int SubTitleLabelHeight = 30;
constexpr int BottomBorderHeight = 10;
constexpr int NavButtonWidth = 85;
constexpr int NavButtonHeight = 25;

void setBackground(QWidget *widget, TColor color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget *widget, TColor color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    widget->setPalette(p);
}

void setFontName(QWidget *widget, const QString &name)
{
    QFont f = widget->font();
    f.setFamily(name);
    widget->setFont(f);
}

// The first state of a glyph drawn with its bottom-left colour transparent,
// on background (an invalid background leaves it transparent).
QPixmap maskedGlyph(const QImage &bitmap, int width, const QColor &background)
{
    const QImage first = bitmap.copy(0, 0, width, bitmap.height());
    QPixmap pixmap = QPixmap::fromImage(first);
    pixmap.setMask(QBitmap::fromImage(
        first.createMaskFromColor(first.pixel(0, first.height() - 1), Qt::MaskInColor)));
    if (!background.isValid())
        return pixmap;
    QPixmap square(pixmap.size());
    square.fill(background);
    QPainter painter(&square);
    painter.drawPixmap(0, 0, pixmap);
    return square;
}

QImage loadGlyph(const TKDGlyphObject *glyph)
{
    QImage bitmap;
    if (glyph->BitmapName().isEmpty())
        return bitmap;
    try {
        glyph->LoadBitmap(bitmap);
    } catch (const Exception &) {
        bitmap = QImage(); // a missing glyph leaves the image empty
    }
    return bitmap;
}

} // namespace

// TkdCommandLinkPanel

TkdCommandLinkPanel::TkdCommandLinkPanel(QWidget *parent, TkdCommandLink *link) : QFrame(parent), m_link(link)
{
    setFrameShape(QFrame::NoFrame);
}

void TkdCommandLinkPanel::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void TkdCommandLinkPanel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    setFrameStyle(QFrame::NoFrame);
}

void TkdCommandLinkPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the release that clicks comes back here
}

void TkdCommandLinkPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_link->Click();
}

// TkdCustomWizardForm

TkdCustomWizardForm::TkdCustomWizardForm(QWidget *parent) : TKDForm(parent)
{
    resize(560, 420);
    const auto panel = [](QWidget *parent, const char *name) {
        auto *p = new QFrame(parent);
        p->setObjectName(QLatin1String(name));
        p->setAutoFillBackground(true); // its own colour, not the parent's
        return p;
    };
    pNavigation = panel(this, "pNavigation");
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new TButton(pNavigation);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        return b;
    };
    bTerminate = button("bTerminate", QStringLiteral("Terminer"));
    bCancel = button("bCancel", QStringLiteral("Annuler"));
    bNext = button("bNext", QStringLiteral("Suivant"));
    bPrevious = button("bPrevious", QStringLiteral("Précédent"));
    pLeftBorder = panel(this, "pLeftBorder");
    pRightBorder = panel(this, "pRightBorder");
    pContainer = panel(this, "pContainer");
    pSubTitle = panel(pContainer, "pSubTitle");
    lActiveTabSheetCaption = new QLabel(pSubTitle);
    lActiveTabSheetCaption->setObjectName(QStringLiteral("lActiveTabSheetCaption"));
    QFont captionFont = lActiveTabSheetCaption->font();
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    lActiveTabSheetCaption->setFont(captionFont);
    lSousTitre = new QLabel(pContainer);
    lSousTitre->setObjectName(QStringLiteral("lSousTitre"));
    lSousTitre->setWordWrap(true);
    PageControl = new QTabWidget(pContainer);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->tabBar()->hide();
    pBottomBorder = panel(pContainer, "pBottomBorder");

    bCancel->OnClick = [this](QObject *sender) {
        if (OnCancelClick)
            OnCancelClick(sender);
    };
    bNext->OnClick = [this](QObject *sender) {
        bool handled = false;
        if (OnNextClick)
            OnNextClick(sender, handled);
    };
    bPrevious->OnClick = [this](QObject *sender) {
        bool handled = false;
        if (OnPreviousClick)
            OnPreviousClick(sender, handled);
    };
    bTerminate->OnClick = [this](QObject *sender) {
        if (OnTerminateClick)
            OnTerminateClick(sender);
    };
    layoutPanels();
}

TkdCustomWizardForm::~TkdCustomWizardForm()
{
    for (const QPointer<QWidget> &page : std::as_const(m_adoptedPages)) {
        if (!page)
            continue;
        PageControl->removeTab(PageControl->indexOf(page));
        page->setParent(nullptr);
    }
}

void TkdCustomWizardForm::layoutPanels()
{
    const int w = width();
    const int h = height();
    pNavigation->setGeometry(0, h - NavigationHeight, w, NavigationHeight);
    const int top = (NavigationHeight - NavButtonHeight) / 2;
    int x = w - BorderWidth - NavButtonWidth;
    bCancel->setGeometry(x, top, NavButtonWidth, NavButtonHeight);
    x -= NavButtonWidth + 8;
    bTerminate->setGeometry(x, top, NavButtonWidth, NavButtonHeight);
    bNext->setGeometry(x, top, NavButtonWidth, NavButtonHeight);
    x -= NavButtonWidth + 4;
    bPrevious->setGeometry(x, top, NavButtonWidth, NavButtonHeight);

    const int inner = h - NavigationHeight;
    pLeftBorder->setGeometry(0, 0, BorderWidth, inner);
    pRightBorder->setGeometry(w - BorderWidth, 0, BorderWidth, inner);
    const int cw = qMax(0, w - 2 * BorderWidth);
    pContainer->setGeometry(BorderWidth, 0, cw, inner);
    pSubTitle->setGeometry(0, 0, cw, SubTitlePanelHeight);
    lActiveTabSheetCaption->setGeometry(0, 8, cw, SubTitlePanelHeight - 8);
    lSousTitre->setGeometry(0, SubTitlePanelHeight, cw, SubTitleLabelHeight);
    const int pageTop = SubTitlePanelHeight + SubTitleLabelHeight;
    PageControl->setGeometry(0, pageTop, cw, qMax(0, inner - pageTop - BottomBorderHeight));
    pBottomBorder->setGeometry(0, inner - BottomBorderHeight, cw, BottomBorderHeight);
}

void TkdCustomWizardForm::resizeEvent(QResizeEvent *event)
{
    TKDForm::resizeEvent(event);
    layoutPanels();
}

void TkdCustomWizardForm::ComputeLinkCapacity()
{
    m_linkCapacity = (height() - pNavigation->height() - pBottomBorder->height() - pSubTitle->height()
                      - lSousTitre->height() + 10)
                     / LinkPitch;
}

void TkdCustomWizardForm::DoCreate()
{
    TKDForm::DoCreate();
    ComputeLinkCapacity();
    ApplyLook();
}

void TkdCustomWizardForm::DoClose(TCloseAction &Action)
{
    TKDForm::DoClose(Action);
    CurrentStepNumber = 1;
}

void TkdCustomWizardForm::GetHelpKeyword(QString &s) const
{
    s = Manager ? Manager->Name() : QString();
}

void TkdCustomWizardForm::SetLookDefaults()
{
    FirstFontName = QStringLiteral("Ms Sans Serif");
    SecondFontName = QStringLiteral("Ms Sans Serif");
    BackgroundColor = clBtnFace;
    NavigationColor = clBtnFace;
    TitleColor = clWindowText;
    LinkTitleColor = clWindowText;
    SubTitleColor = clWindowText;
}

void TkdCustomWizardForm::ApplyLook()
{
    SetLookDefaults();
    setBackground(pNavigation, NavigationColor);
    for (QWidget *w : {static_cast<QWidget *>(pLeftBorder), static_cast<QWidget *>(pRightBorder),
                       static_cast<QWidget *>(pContainer), static_cast<QWidget *>(pSubTitle),
                       static_cast<QWidget *>(lActiveTabSheetCaption), static_cast<QWidget *>(lSousTitre)})
        setBackground(w, BackgroundColor);
    setTextColor(lActiveTabSheetCaption, TitleColor);
    setTextColor(lSousTitre, SubTitleColor);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(lActiveTabSheetCaption),
                       static_cast<QWidget *>(bTerminate), static_cast<QWidget *>(bCancel),
                       static_cast<QWidget *>(bNext), static_cast<QWidget *>(bPrevious),
                       static_cast<QWidget *>(lSousTitre), static_cast<QWidget *>(PageControl)})
        setFontName(w, SecondFontName);
}

void TkdCustomWizardForm::adoptPage(QWidget *page)
{
    if (!page || PageControl->indexOf(page) >= 0)
        return;
    const int index = PageControl->addTab(page, QString());
    PageControl->setTabVisible(index, false);
    m_adoptedPages.append(page);
}

void TkdCustomWizardForm::ShowStep(TkdCustomWizardStep *Step)
{
    auto *progress = dynamic_cast<TkdWizardProgress *>(Step);
    if (progress)
        LayoutProgressStep(progress);
    if (!Step) {
        lActiveTabSheetCaption->clear();
        lSousTitre->clear();
        lSousTitre->setVisible(false);
        return;
    }
    if (QWidget *sheet = Step->TabSheet()) {
        if (PageControl->count() > 0 && PageControl->indexOf(sheet) >= 0) {
            PageControl->setCurrentWidget(sheet);
        } else {
            // A page of the application's own page control.
            for (QWidget *p = sheet->parentWidget(); p; p = p->parentWidget())
                if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                    tabs->setCurrentWidget(sheet);
                    break;
                }
        }
    }

    const kdWizardButtons shown = Step->NavigateButtons;
    if (!shown) {
        bCancel->setVisible(true);
        bNext->setVisible(true);
        bPrevious->setVisible(true);
        bTerminate->setVisible(false);
    } else {
        bCancel->setVisible(shown.testFlag(kdbCancel));
        bTerminate->setVisible(shown.testFlag(kdbTerminate));
        bNext->setVisible(shown.testFlag(kdbNext) && bTerminate->isHidden());
        bPrevious->setVisible(shown.testFlag(kdbPrevious));
    }
    kdWizardButtons enabled = Step->NavigateButtons;
    Step->RefreshButtons(enabled);
    bCancel->setEnabled(enabled.testFlag(kdbCancel));
    bTerminate->setEnabled(enabled.testFlag(kdbTerminate));
    bNext->setEnabled(enabled.testFlag(kdbNext));
    bPrevious->setEnabled(enabled.testFlag(kdbPrevious));

    if (auto *links = dynamic_cast<TkdWizardCommandLinkStep *>(Step)) {
        LayoutCommandLinkStep(links);
        PageControl->setCurrentWidget(links->TabSheet());
    }
    QString caption = Step->Title();
    if (!progress && TotalStepCount != -1)
        caption += QStringLiteral(" (%1/%2)").arg(CurrentStepNumber).arg(TotalStepCount);
    lActiveTabSheetCaption->setText(caption);
    if (!progress)
        lSousTitre->setText(Step->Desc());
    lSousTitre->setVisible(!lSousTitre->text().isEmpty());
}

void TkdCustomWizardForm::LayoutCommandLinkStep(TkdWizardCommandLinkStep *Step)
{
    QWidget *sheet = Step->TabSheet();
    if (!sheet)
        return;
    adoptPage(sheet);
    const QColor background = ToQColor(BackgroundColor);

    if (QLabel *image = Step->Image()) {
        const QImage bitmap = loadGlyph(Step->Glyph());
        const int stateWidth = bitmap.isNull() ? 0 : bitmap.width() / Step->Glyph()->NumGlyphs();
        image->setPixmap(stateWidth > 0 ? maskedGlyph(bitmap, stateWidth, QColor()) : QPixmap());
        image->setGeometry(326, 0, 200, 240);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (Step->LinkCount() == 0)
        return;
    ComputeLinkCapacity();
    for (TkdCommandLinkPanel *old : sheet->findChildren<TkdCommandLinkPanel *>(Qt::FindDirectChildrenOnly))
        delete old;
    const QString linkFont = SecondFontName; // the first font needs a newer Windows look
    for (int i = 0; i < Step->LinkCount() && i < m_linkCapacity; ++i) {
        TkdCommandLink *link = Step->Link(i);
        auto *panel = new TkdCommandLinkPanel(sheet, link);
        panel->setObjectName(QStringLiteral("pLink%1").arg(i));
        panel->setGeometry(0, i * LinkPitch, 324, 60);
        setBackground(panel, BackgroundColor);

        int labelsLeft = 20;
        int labelsWidth = 289;
        const QImage glyph = loadGlyph(link->Glyph());
        const int side = glyph.height();
        const bool square = !glyph.isNull() && glyph.width() / link->Glyph()->NumGlyphs() == side;
        if (square && (side == 16 || side == 32)) {
            auto *image = new QLabel(panel);
            image->setObjectName(QStringLiteral("imgLink"));
            image->setPixmap(maskedGlyph(glyph, side, background));
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (side == 16) {
                image->setGeometry(8, 12, 16, 16);
                labelsLeft = 30;
                labelsWidth = 279;
            } else {
                image->setGeometry(7, (60 - 32) / 2, 32, 32);
                labelsLeft = 45;
                labelsWidth = 264;
            }
        }
        auto *title = new QLabel(link->Title(), panel);
        title->setObjectName(QStringLiteral("lTitle"));
        title->setGeometry(labelsLeft, 8, labelsWidth, 20);
        QFont titleFont = title->font();
        titleFont.setPointSize(12);
        titleFont.setFamily(linkFont);
        title->setFont(titleFont);
        setTextColor(title, LinkTitleColor);
        auto *desc = new QLabel(link->Desc(), panel);
        desc->setObjectName(QStringLiteral("lDesc"));
        desc->setGeometry(labelsLeft, 36, labelsWidth, 16);
        desc->setWordWrap(true);
        QFont descFont = desc->font();
        descFont.setPointSize(10);
        descFont.setFamily(linkFont);
        desc->setFont(descFont);
        setTextColor(desc, SubTitleColor);
        // Clicks on the labels are the panel's.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        desc->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel->show();
    }
}

void TkdCustomWizardForm::LayoutProgressStep(TkdWizardProgress *Step)
{
    QWidget *sheet = Step->TabSheet();
    if (!sheet)
        return;
    adoptPage(sheet);
    sheet->resize(PageControl->size());
    const int w = sheet->width();
    const int h = sheet->height();
    QProgressBar *bar = Step->ProgressBar();
    bar->setGeometry(20, (h - 50) / 2, qMax(0, w - 40), 50);
    auto *label = sheet->findChild<QLabel *>(QStringLiteral("lProgressText"));
    if (!label) {
        label = new QLabel(sheet);
        label->setObjectName(QStringLiteral("lProgressText"));
        label->setWordWrap(true);
    }
    label->setText(Step->Text());
    label->setGeometry(10, 10, qMax(0, w - 20), qMax(0, bar->y() - 20));
    QPushButton *button = Step->Button();
    button->setText(QStringLiteral("Annuler"));
    button->setGeometry((w - 125) / 2, bar->y() + 70, 125, 50);
}
