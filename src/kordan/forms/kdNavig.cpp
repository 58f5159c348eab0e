#include "kdNavig.h"

#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdButton.h"
#include "kordan/data/kdDB.h"
#include "kordan/app/kdMessages.h"

#include "platform/data/TDataLink.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/paradox/TQuery.h"

#include <QEvent>

namespace {

// Added to each button's width when the buttons are not flat, in pixels.
constexpr int Gap = 4;

const char *const Glyphs[NavigateBtnCount] = {"I_DEBUT",  "I_PREC",    "I_SUIV",  "I_FIN",     "I_AJOUTLIG",
                                              "I_SUPPRLIG", "I_MODEDIT", "I_ENREG", "I_RETABLIR", "I_RAFRAICH"};

} // namespace

class TKDNavigator::TKDNavDataLink : public TDataLink
{
public:
    explicit TKDNavDataLink(TKDNavigator *navigator) : m_navigator(navigator) {}

protected:
    void EditingChanged() override { m_navigator->EditingChanged(); }
    void DataSetChanged() override { m_navigator->DataChanged(); }
    void ActiveChanged() override { m_navigator->ActiveChanged(); }

private:
    TKDNavigator *m_navigator;
};

TKDNavigator::TKDNavigator(QWidget *parent) : QWidget(parent), m_link(std::make_unique<TKDNavDataLink>(this))
{
    for (int i = 0; i < NavigateBtnCount; ++i) {
        auto *button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(m_flat);
        QImage glyph = kdLoadResBitmapHandle(kdProgramModule(), QLatin1String(Glyphs[i]));
        if (!glyph.isNull())
            kdSetButtonGlyph(button, glyph, 2);
        connect(button, &QToolButton::clicked, this, [this, i] { Click(TNavigateBtn(i)); });
        m_buttons[i] = button;
    }
    m_buttons[nbPrior]->setAutoRepeat(true);
    m_buttons[nbNext]->setAutoRepeat(true);
    applyHints();
    resize(241, 25);
    LayoutButtons();
    ActiveChanged();
}

TKDNavigator::~TKDNavigator()
{
    m_link->SetDataSource(nullptr);
}

TDataSource *TKDNavigator::DataSource() const
{
    return m_link->DataSource();
}

void TKDNavigator::SetDataSource(TDataSource *value)
{
    m_link->SetDataSource(value);
    ActiveChanged();
}

void TKDNavigator::SetVisibleButtons(TButtonSet value)
{
    m_visibleButtons = value;
    LayoutButtons();
}

void TKDNavigator::SetHints(const QStringList &value)
{
    m_hints = value;
    applyHints();
}

void TKDNavigator::applyHints()
{
    for (int i = 0; i < NavigateBtnCount; ++i) {
        QString hint = i < m_hints.size() && !m_hints[i].isEmpty() ? m_hints[i] : kdAppliMessage(2100 + i);
        // The short hint is the part before "|".
        m_buttons[i]->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    }
}

void TKDNavigator::SetReduced(bool value)
{
    m_reduced = value;
    m_buttonSize = value ? QSize(18, 14) : QSize(20, 18);
    LayoutButtons();
}

void TKDNavigator::SetButtonSize(QSize value)
{
    m_buttonSize = value;
    LayoutButtons();
}

void TKDNavigator::SetSpacePriorNext(int value)
{
    m_spacePriorNext = value;
    LayoutButtons();
}

void TKDNavigator::SetSpaceAfterLast(int value)
{
    m_spaceAfterLast = value;
    LayoutButtons();
}

void TKDNavigator::SetFlat(bool value)
{
    if (m_flat == value)
        return;
    m_flat = value;
    for (QToolButton *b : m_buttons)
        b->setAutoRaise(value);
    LayoutButtons();
}

void TKDNavigator::LayoutButtons()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    int visible = 0;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (m_visibleButtons & navigateButton(TNavigateBtn(i)))
            ++visible;
    visible = qMax(visible, 1);
    const int pitch = m_buttonSize.width() + (m_flat ? 0 : Gap);
    const int h = m_buttonSize.height() + (m_flat ? 0 : 6);
    const int w = visible * pitch + m_spacePriorNext + m_spaceAfterLast;
    resize(w, h);
    int left = 0;
    for (int i = 0; i < NavigateBtnCount; ++i) {
        if (i == nbNext)
            left += m_spacePriorNext;
        if (m_visibleButtons & navigateButton(TNavigateBtn(i))) {
            m_buttons[i]->setGeometry(left, 0, pitch, h);
            m_buttons[i]->show();
            left += pitch;
        } else {
            m_buttons[i]->setGeometry(w + 1, 0, pitch, h);
            m_buttons[i]->hide();
        }
        if (i == nbLast)
            left += m_spaceAfterLast;
    }
    m_layingOut = false;
}

void TKDNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TKDNavigator::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ActiveChanged();
}

void TKDNavigator::ActiveChanged()
{
    if (isEnabled() && m_link->Active()) {
        DataChanged();
        EditingChanged();
        return;
    }
    for (QToolButton *b : m_buttons)
        b->setEnabled(false);
    ButtonsUpdated();
}

void TKDNavigator::DataChanged()
{
    if (!isEnabled() || !m_link->Active())
        return;
    const TDataSet *ds = m_link->DataSet();
    const bool bof = ds->Bof();
    const bool eof = ds->Eof();
    m_buttons[nbFirst]->setEnabled(!bof);
    m_buttons[nbPrior]->setEnabled(!bof);
    m_buttons[nbNext]->setEnabled(!eof);
    m_buttons[nbLast]->setEnabled(!eof);
    m_buttons[nbDelete]->setEnabled(ds->CanModify() && !(bof && eof));
    ButtonsUpdated();
}

void TKDNavigator::EditingChanged()
{
    const TDataSet *ds = m_link->DataSet();
    const bool canModify = isEnabled() && m_link->Active() && ds && ds->CanModify();
    const bool editing = m_link->Editing();
    m_buttons[nbInsert]->setEnabled(canModify);
    m_buttons[nbEdit]->setEnabled(canModify && !editing);
    m_buttons[nbPost]->setEnabled(canModify && editing);
    m_buttons[nbCancel]->setEnabled(canModify && editing);
    // Query datasets never refresh from the navigator.
    m_buttons[nbRefresh]->setEnabled(isEnabled() && m_link->Active() && !dynamic_cast<const TQuery *>(ds));
    ButtonsUpdated();
}

void TKDNavigator::Click(TNavigateBtn Button)
{
    BtnClick(Button);
}

void TKDNavigator::BtnClick(int Index)
{
    TDataSource *source = m_link->DataSource();
    TDataSet *ds = m_link->DataSet();
    if (source && ds && ds->State() != dsInactive) {
        auto *kdSource = dynamic_cast<TKDDataSource *>(source);
        const bool confirmed = Index != nbDelete || !ConfirmDelete || (g_Appli && g_Appli->Confirm(kdAppliMessage(1003)));
        if (confirmed) {
            switch (Index) {
            case nbFirst: kdSource ? kdSource->UserFirst() : ds->First(); break;
            case nbPrior: kdSource ? kdSource->UserPrior() : ds->Prior(); break;
            case nbNext: kdSource ? kdSource->UserNext() : ds->Next(); break;
            case nbLast: kdSource ? kdSource->UserLast() : ds->Last(); break;
            case nbInsert: kdSource ? kdSource->UserInsert() : ds->Insert(); break;
            case nbDelete: kdSource ? kdSource->UserDelete() : ds->Delete(); break;
            case nbEdit: kdSource ? kdSource->UserEdit() : ds->Edit(); break;
            case nbPost: kdSource ? kdSource->UserPost() : ds->Post(); break;
            case nbCancel: kdSource ? kdSource->UserCancel() : ds->Cancel(); break;
            case nbRefresh: kdSource ? kdSource->UserRefresh() : ds->Refresh(); break;
            default: break;
            }
        }
    }
    if (OnClick)
        OnClick(this, TNavigateBtn(Index));
}
