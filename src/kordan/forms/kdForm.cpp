#include "kdForm.h"

#include "kordan/app/IKDNativeFormManager.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/controls/kdParentColor.h"
#include "kordan/menus/kdMenu.h"
#include "kordan/menus/kdToolBar.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FpuControlWord.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/RegisteredMessages.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

QString kdDestinationSwapperName(TKDInteropDestinationSwapper swapper)
{
    switch (swapper) {
    case TKDInteropDestinationSwapper::Primary:
        return QStringLiteral("Primary");
    case TKDInteropDestinationSwapper::Secondary:
        return QStringLiteral("Secondary");
    case TKDInteropDestinationSwapper::Current:
        break;
    }
    return QStringLiteral("Current");
}

TKDForm::TKDForm(QWidget *parent) : TKDForm(parent, Variant()) {}

TKDForm::TKDForm(QWidget *parent, const Variant &params, TKDInteropDestinationSwapper swapper)
    : TForm(parent), m_kdm(std::make_unique<TKDManager>(this)), m_params(params), m_swapper(swapper)
{
    // What every framework form is given before its own settings.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    ControlLook::SetFont(this, font);
    ControlLook::SetColor(this, clBtnFace);
}

TKDForm::~TKDForm()
{
    DestroyWindowHandle();
    // A form freed without a release also leaves the host's stacking now:
    // Qt hides it later, when it is no longer a form, and the stacking is
    // read on that hide.
    if (IKDNativeFormManager *manager = NativeFormManager(); manager && (m_hosted || m_stayOnTopHosted))
        manager->RemoveZOrderForm(this);
    if (m_hosted && !m_hostDestroyed) {
        // The host's window goes with the form; nothing may leave here.
        try {
            TakeOutOfHostWindow(this);
            callHost(QStringLiteral("DestroyHost"), QString());
            m_hostDestroyed = true;
        } catch (...) {
        }
    }
}

void TKDForm::SetParams(const Variant &params)
{
    m_params = params;
    m_kdm->DoWindowParmChange();
}

void TKDForm::AdaptToHost()
{
    IKDNativeFormManager *manager = NativeFormManager();
    m_waitingForHost = FormStyle() == fsMDIChild && manager;
    if (m_waitingForHost) {
        SetFormStyle(fsNormal);
        SetBorderless(true);
        m_focusDeferred = true;
        SetAutoScroll(true);
        m_minWidth = minimumWidth() ? minimumWidth() : kdHostedMinWidth;
        m_minHeight = minimumHeight() ? minimumHeight() : kdHostedMinHeight;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (IsLibraryInitialized() && FormStyle() == fsStayOnTop) {
        m_stayOnTopHosted = true;
        if (manager)
            manager->AddZOrderForm(this);
        SetFormStyle(fsNormal);
    }
}

void TKDForm::createHost(IKDNativeFormManager *manager)
{
    TKDManagedWorldConnector *connector = m_kdm->GetConnector();
    m_hosted = true;
    try {
        connector->SetManagedId(manager->CreateHost(this, connector));
    } catch (...) {
        // No window of the host: not hosted, and nothing to tell it later.
        m_hosted = false;
        m_hostRefused = true;
        throw;
    }
    connector->SetCallback(manager->GetManagedCallback());
}

void TKDForm::callHost(const QString &command, const QString &argument)
{
    QString answer;
    CallManagedWorld(m_kdm->GetConnector(), command, argument, false, answer);
}

void TKDForm::sendText()
{
    if (m_hosted && NativeFormManager())
        callHost(QStringLiteral("SetText"), windowTitle());
}

void TKDForm::DoCreate()
{
    if (m_waitingForHost && !m_hosted) {
        if (IKDNativeFormManager *manager = NativeFormManager()) {
            createHost(manager);
            sendText();
        }
    }
    if (ControlLook::Color(this) == clBtnFace) {
        ControlLook::SetColor(this, kdFormColor);
        ApplyParentColor(this);
    }
    FormCreate();
    if (OnCreate)
        OnCreate(this);
    // Forms are built in code: the manager's step after the stream comes here.
    m_kdm->Loaded();
    if (m_hosted && !m_hostDestroyed)
        sendText();
}

void TKDForm::ShowChild()
{
    IKDNativeFormManager *manager = NativeFormManager();
    if (!manager) {
        SetFormStyle(fsMDIChild);
        show();
        return;
    }
    // Created first: creation asks for a host window of its own.
    ensurePolished();
    // Its failure was reported as it happened: the form is shown nowhere.
    if (m_hostRefused)
        throw EAbort(QString());
    if (!m_hosted) {
        m_waitingForHost = true;
        m_focusDeferred = true;
        SetBorderless(true);
        createHost(manager);
    }
    sendText();
    if (m_hosted) {
        show();
        sendText();
        activateWindow();
    }
}

void TKDForm::SetHostWindow(std::uintptr_t parentWnd)
{
    m_settingHost = true;
    m_waitingForHost = false;
    try {
        PlaceInHostWindow(this, parentWnd);
    } catch (...) {
        m_settingHost = false;
        throw;
    }
    m_settingHost = false;
}

unsigned TKDForm::GetConstraintMessage()
{
    return kdGetConstraintMessage();
}

int TKDForm::ConstraintAnswer(int wParam) const
{
    if (!m_hosted)
        return 0;
    return wParam != 0 ? m_minHeight : m_minWidth;
}

void TKDForm::SetZOrder(bool topMost)
{
    IKDNativeFormManager *manager = NativeFormManager();
    if (manager && (m_hosted || m_stayOnTopHosted)) {
        manager->SetFormZOrder(this, topMost);
        if (m_hosted && !m_hostDestroyed)
            callHost(QStringLiteral("SetZOrder"), topMost ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    if (topMost)
        raise();
    else
        lower();
}

void TKDForm::DoShow()
{
    if (m_hosted && m_shownOnce)
        return;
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
    if (NativeFormManager() && (m_hosted || m_stayOnTopHosted))
        SetZOrder(true);
}

void TKDForm::DoHide()
{
    TForm::DoHide();
    IKDNativeFormManager *manager = NativeFormManager();
    if (manager && (m_hosted || m_stayOnTopHosted))
        manager->RemoveZOrderForm(this);
}

void TKDForm::Activate()
{
    TForm::Activate();
    IKDNativeFormManager *manager = NativeFormManager();
    if (!manager)
        return;
    UpdateWindowMenu();
    TKDMenu *menu = TKDMenu::FormMenu(this);
    if (TKDToolBar *toolBar = menu ? menu->ToolBar() : nullptr) {
        toolBar->UpdateToolBar(false);
        manager->SetToolBar(toolBar);
    }
    if (m_hosted || m_stayOnTopHosted)
        manager->SetFormZOrder(this, true);
    MessageQueue::PostMessage(this, kdHostPopupMenuMessage);
    MessageQueue::PostMessage(this, kdHostMenuMessage);
}

void TKDForm::UpdateWindowMenu()
{
    TKDMenu *menu = TKDMenu::FormMenu(this);
    IKDNativeFormManager *manager = NativeFormManager();
    if (!menu || !menu->WindowMenu || !manager || !m_hosted)
        return;
    if (TKDMenu *mainMenu = TKDMenu::FormMenu(TApplication::MainForm()); mainMenu && mainMenu != menu)
        mainMenu->WindowMenu = menu->WindowMenu;
    manager->SetMenu(menu->Items(), QString());
}

bool TKDForm::handleHostMessage(IKDNativeFormManager *manager, TMessage &Message)
{
    switch (Message.Msg) {
    case kdHostPopupMenuMessage: {
        MessageQueue::RemovePendingMessages(this, kdHostPopupMenuMessage);
        QWidget *control = QApplication::focusWidget();
        TForm *form = control ? TForm::GetParentForm(control) : nullptr;
        if (form && form->isVisible())
            manager->SetPopupMenu(control, manager->FindPopupMenu());
        else
            manager->SetPopupMenu(nullptr, nullptr);
        return true;
    }
    case kdHostMenuMessage: {
        MessageQueue::RemovePendingMessages(this, kdHostMenuMessage);
        if (TKDMenu *menu = TKDMenu::FormMenu(this))
            manager->SetMenu(menu->Items(), QStringLiteral("ForceUpdate"));
        return true;
    }
    case kdHostToolBarMessage:
        MessageQueue::RemovePendingMessages(this, kdHostToolBarMessage);
        manager->UpdateToolBar();
        return false;
    default:
        return false;
    }
}

bool TKDForm::CloseQuery()
{
    bool result = false;
    IKDNativeFormManager *manager = NativeFormManager();
    if (!manager || NativeFormManagerForceCloseQuery() || !m_inDoShow) {
        if (manager && FormStyle() == fsMDIForm) {
            m_closeResult = false;
            for (int i = 0; i < manager->GetChildCount(); ++i) {
                TForm *child = manager->GetChild(i);
                if (child && !child->CloseQuery())
                    return false;
            }
        }
        result = TForm::CloseQuery();
    }
    m_closeResult = result;
    return result;
}

void TKDForm::DoClose(TCloseAction &Action)
{
    ++m_closeCount;
    if (m_hosted && m_closeCount > 1) {
        Action = caNone;
        return;
    }
    TForm::DoClose(Action);
    if (m_hosted && m_closeCount == 1 && NativeFormManager()) {
        // Ours leaves the host's window before the host lets it go.
        TakeOutOfHostWindow(this);
        callHost(QStringLiteral("DestroyHost"), QString());
        m_hostDestroyed = true;
    }
}

void TKDForm::Release()
{
    if (NativeFormManager())
        MessageQueue::PostMessage(this, CM_RELEASE);
    else
        TForm::Release();
}

void TKDForm::WndProc(TMessage &Message)
{
    if (Message.Msg == CM_RELEASE) {
        IKDNativeFormManager *manager = NativeFormManager();
        if (manager && manager->ReleaseLater()) {
            m_releaseLater = {this, Message};
            return;
        }
        m_releaseSeen = true;
        // The platform's release frees the form at once: whoever posted or
        // performed the request holds no reference to it after.
        delete this;
        return;
    }
    IKDNativeFormManager *manager = NativeFormManager();
    if (manager && m_hosted && Message.Msg == GetConstraintMessage()) {
        Message.Result = ConstraintAnswer(int(Message.WParam));
        return;
    }
    if (manager && handleHostMessage(manager, Message))
        return;
    TForm::WndProc(Message);
}

bool TKDForm::DialogKey(Word Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.testFlag(ssCtrl) && NativeFormManager())
        return false;
    return TForm::DialogKey(Key, Shift);
}

void TKDForm::DestroyWindowHandle()
{
    if (!m_hosted || !m_releaseSeen)
        return;
    if (IKDNativeFormManager *manager = NativeFormManager())
        manager->RemoveZOrderForm(this);
    TApplication::ControlDestroyed(this);
}

bool TKDForm::event(QEvent *event)
{
    if (!m_hosted)
        return handleEvent(event);
    // The host expects its floating-point settings on both sides of a hosted
    // form's work.
    SetFpuControlWord(kHostFpuControlWord);
    const bool handled = handleEvent(event);
    SetFpuControlWord(kHostFpuControlWord);
    return handled;
}

bool TKDForm::handleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (!m_created) {
            m_created = true;
            AdaptToHost();
            DoCreate();
        }
        break;
    case QEvent::FocusIn:
        if (m_hosted && m_focusDeferred) {
            m_focusKept = true;
            return true;
        }
        break;
    case QEvent::WindowTitleChange:
        if (m_created)
            sendText();
        break;
    default:
        break;
    }
    return TForm::event(event);
}

void TKDForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (!m_hosted)
        return;
    m_focusDeferred = false;
    if (m_focusKept) {
        m_focusKept = false;
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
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

bool TKDForm::WMHelp(TShiftState shift)
{
    if (m_helpKeyword.isEmpty() && m_helpContext == 0)
        GetHelpKeyword(m_helpKeyword);
    return !(shift & (ssCtrl | ssShift));
}

TKDForm *kdGetActiveChildForm()
{
    IKDNativeFormManager *manager = NativeFormManager();
    if (!manager)
        return nullptr;
    if (auto *active = qobject_cast<TKDForm *>(QApplication::activeWindow()))
        return active;
    if (QApplication::activeWindow() || manager->GetChildCount() == 0)
        return nullptr;
    for (int i = manager->GetZOrderCount() - 1; i >= 0; --i) {
        auto *form = qobject_cast<TKDForm *>(manager->GetZOrderForm(i));
        if (form && form->IsHosted())
            return form;
    }
    return nullptr;
}

int kdGetChildFormCount()
{
    IKDNativeFormManager *manager = NativeFormManager();
    return manager ? manager->GetChildCount() : 0;
}

QTabWidget *kdFindPageControl(const QWidget *root, QWidget *control)
{
    for (QWidget *w = control; w && w != root; w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            return pages;
    return nullptr;
}
