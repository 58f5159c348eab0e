#include "kdForm.h"

#include "kordan/controls/kdParentColor.h"
#include "platform/ui/ControlLook.h"

#include <QKeyEvent>
#include <QTabWidget>

TKDForm::TKDForm(QWidget *parent) : TKDForm(parent, Variant()) {}

TKDForm::TKDForm(QWidget *parent, const Variant &params)
    : TForm(parent), m_kdm(std::make_unique<TKDManager>(this)), m_params(params)
{
    // What every framework form is given before its own settings.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    ControlLook::SetFont(this, font);
    ControlLook::SetColor(this, clBtnFace);
}

TKDForm::~TKDForm() = default;

void TKDForm::SetParams(const Variant &params)
{
    m_params = params;
    m_kdm->DoWindowParmChange();
}

void TKDForm::DoCreate()
{
    if (ControlLook::Color(this) == clBtnFace) {
        ControlLook::SetColor(this, kdFormColor);
        ApplyParentColor(this);
    }
    FormCreate();
    if (OnCreate)
        OnCreate(this);
    // Forms are built in code: the manager's step after the stream comes here.
    m_kdm->Loaded();
}

bool TKDForm::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_created) {
        m_created = true;
        DoCreate();
    }
    return TForm::event(event);
}

void TKDForm::DoShow()
{
    m_inDoShow = true;
    try {
        TForm::DoShow();
        AfterShow();
    } catch (...) {
        m_inDoShow = false;
        m_shownOnce = true;
        throw;
    }
    m_inDoShow = false;
    m_shownOnce = true;
}

bool TKDForm::WMHelp(TShiftState shift)
{
    if (m_helpKeyword.isEmpty() && m_helpContext == 0)
        GetHelpKeyword(m_helpKeyword);
    return !(shift & (ssCtrl | ssShift));
}

void TKDForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        WMHelp(ShiftStateFromQt(event->modifiers()));
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

TKDForm *kdGetActiveChildForm()
{
    return nullptr;
}

QTabWidget *kdFindPageControl(const QWidget *root, QWidget *control)
{
    for (QWidget *w = control; w && w != root; w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            return pages;
    return nullptr;
}
