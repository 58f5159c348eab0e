/*
 * Carries the host's commands to the native forms and the forms' requests back to the host.
 * Commands enter through ExecuteCommand, which picks a handler by name, and window messages
 * through ProcessHostMessage. Forms are tracked in two lists of guarded pointers, the registered
 * children and the stacking order from bottom to top. One manager exists at a time, reached
 * through g_instance, and it holds the application's modal and screen hooks from construction to
 * destruction. A termination noted as pending during a modal loop is carried out when the loop
 * ends.
 */
#include "kdNativeFormManager.h"

#include "kdGhostForm.h"
#include "kdLibraryStart.h"
#include "kdObjectFactory.h"
#include "kdSwitchRoutines.h"

#include "kordan/app/kdAppli.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/forms/kdForm.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdMenu.h"
#include "platform/component/ClassRegistry.h"
#include "platform/rtl/DebugOutput.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/HostedModeSwitches.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScreenNotices.h"
#include "platform/ui/TApplication.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"

#include <QApplication>

namespace {

TNativeFormManager *g_instance = nullptr;
// A guarded pointer, because the ghost is kept apart from the manager's lifetime and turns null
// here however it is freed.
QPointer<TGhostForm> g_ghostForm;

// The host's idle notice and its cancel-mode notice.
constexpr std::uint32_t kHostIdleMessage = 1380;
constexpr std::uint32_t kHostCancelModeMessage = 1381;

QString yesNo(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Split as the platform's delimited text: items end at ";" and, outside
// double quotes, at blanks and control characters.
TStringList splitDelimited(const QString &text)
{
    TStringList items;
    items.SetDelimiter(u';');
    items.SetQuoteChar(u'"');
    items.SetDelimitedText(text);
    return items;
}

// Puts a release that was held back into the queue again. The kept message is cleared afterwards,
// so a form visited twice in one pass is posted to once.
void repostReleaseRequest(IKDHostableForm *form)
{
    const TKDReleaseMessage kept = form->GetReleaseLaterMessage();
    if (kept.isEmpty())
        return;
    MessageQueue::PostMessage(kept.window, kept.message.Msg, kept.message.WParam, kept.message.LParam);
    form->SetReleaseLaterMessage({});
}

// The class an "OpenChild" or "ShowDialog" argument names, and its
// parameters (Null when none).
struct TFormRequest
{
    const TKDFormClass *formClass = nullptr;
    Variant params = Variant::Null();
};

// "TFormA;12;x" gives the class TFormA and the parameters "12;x", while "TFormA" alone leaves the
// parameters Null. An unregistered class throws, so callers can use formClass without a null
// check.
TFormRequest parseFormRequest(const QString &argument)
{
    const TStringList items = splitDelimited(argument);
    const QString className = items.Count() > 0 ? items[0] : QString();
    TFormRequest request;
    request.formClass = kdFindFormClass(className);
    if (!request.formClass)
        throw EAssertionFailed(QStringLiteral("Classe %1 non enregistrée pour l'interop : il faut ajouter "
                                              "\"kdInterop.RegisterClass(%1);\" dans l'unité correspondante")
                                   .arg(className));
    if (items.Count() > 1) {
        TStringList params;
        params.SetDelimiter(u';');
        params.SetQuoteChar(u'"');
        for (int i = 1; i < items.Count(); ++i)
            params.Add(items[i]);
        // Joined again with the delimiter and quote it was split by, so an item holding a blank or
        // ";" keeps its boundaries.
        request.params = Variant(params.DelimitedText());
    }
    return request;
}

// The host's callback address, a decimal number as wide as the host's
// pointers.
TManagedCallback callbackFromText(const QString &text)
{
    bool ok = false;
    const qulonglong address = text.toULongLong(&ok, 10);
    // Zero parses as a number but is refused too, since it would make a null callback. Base 10
    // also rules out text such as "0x1F".
    if (!ok || address == 0)
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return reinterpret_cast<TManagedCallback>(static_cast<std::uintptr_t>(address));
}

// The host's answer to "CreateHost": an element whose
// NativeObjectHostUniqueId names the window it made, from 1 to 2147483647
// (0 would leave the form's connector unbound).
std::int32_t hostIdFromAnswer(const QString &answer)
{
    XmlDocument reply;
    try {
        reply = XmlDocument::fromBytes(answer.toUtf8());
    } catch (const EXMLDocError &e) {
        // Same exception type as the parser's, with the command named so that the failure can be
        // traced to the host's answer.
        throw EXMLDocError(QStringLiteral("La réponse de l'hôte à CreateHost n'est pas un élément XML : %1")
                               .arg(e.Message()));
    }
    const QString name = QStringLiteral("NativeObjectHostUniqueId");
    const XmlNode root = reply.documentElement();
    if (root.isNull() || !root.hasAttribute(name))
        throw EConvertError(QStringLiteral("La réponse de l'hôte à CreateHost ne donne pas %1").arg(name));
    const QString text = root.attribute(name);
    int id = 0;
    // Text that is no integer fails the first test; "0" and "-3" fail the second.
    if (!TryStrToInt(text, id) || id < 1)
        throw EConvertError(
            QStringLiteral("La réponse de l'hôte à CreateHost donne %1 '%2' : un entier de 1 à 2147483647 est attendu")
                .arg(name, text));
    return id;
}

} // namespace

TNativeFormManager::TNativeFormManager(TComponent *owner)
    : TInteropObject(owner)
{
    // Refused before anything is hooked. A constructor that throws does not get its own destructor
    // run, so the first manager keeps g_instance and its handlers.
    if (g_instance)
        throw Exception(QStringLiteral("TNativeFormManager.Create : Ne doit pas être appelé deux fois"));
    g_instance = this;
    // The handlers found here are put back by the destructor. Until then the modal ones below
    // replace them and do not call them.
    m_savedModalBegin = TApplication::OnModalBegin();
    m_savedModalEnd = TApplication::OnModalEnd();
    TApplication::SetOnModalBegin([this] { m_inModal = true; });
    TApplication::SetOnModalEnd([this] {
        // Lowered before the pending check: quitting leads to LibraryTeardown, which would put
        // termination off again if a modal loop still seemed to run.
        m_inModal = false;
        if (m_terminatePending)
            TerminateNativeApplication();
    });
    resetDescriptionState();
    ShowMainToolBar();
    m_savedActiveControlChange = ScreenNotices::onActiveControlChange();
    m_savedActiveFormChange = ScreenNotices::onActiveFormChange();
    ScreenNotices::setOnActiveControlChange([this] { screenActiveControlChange(); });
    ScreenNotices::setOnActiveFormChange([this] { screenActiveFormChange(); });
    m_popupReference = std::make_unique<TSafeReference>(nullptr);
}

TNativeFormManager::~TNativeFormManager()
{
    // The handlers set by the constructor capture this, so the earlier ones must be back before
    // the object goes.
    TApplication::SetOnModalBegin(std::move(m_savedModalBegin));
    TApplication::SetOnModalEnd(std::move(m_savedModalEnd));
    ScreenNotices::setOnActiveControlChange(std::move(m_savedActiveControlChange));
    ScreenNotices::setOnActiveFormChange(std::move(m_savedActiveFormChange));
    // Nothing that outlives the manager may call it back.
    untrackPopupMenu();
    if (m_viewHook)
        QObject::disconnect(m_viewHook);
    // Forms may live longer than the manager. With this null, their destroyed handlers leave the
    // lists alone.
    g_instance = nullptr;
}

TNativeFormManager *TNativeFormManager::GetInstance()
{
    return g_instance;
}

TForm *TNativeFormManager::GhostForm()
{
    return g_ghostForm;
}

bool TNativeFormManager::IsGhostForm(const QObject *form)
{
    return qobject_cast<const TGhostForm *>(form) != nullptr;
}

void TNativeFormManager::FreeGhostForm()
{
    // Deleting null does nothing and the guarded pointer clears itself, so repeated calls are
    // harmless.
    delete g_ghostForm.data();
}

// Drops the entries whose form is gone and keeps the rest in order, which the stacking list
// depends on. The const getters call it too, so reading a count or an entry may shorten a list.
void TNativeFormManager::prune(TFormList &list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<TForm> &f) { return f.isNull(); }),
               list.end());
}

void TNativeFormManager::watch(TForm *form)
{
    // Once per form, whatever the manager: the lists are read through the
    // manager of the moment.
    static const char *const watchedMark = "quenorWatchedByFormManager";
    if (form->property(watchedMark).toBool())
        return;
    form->setProperty(watchedMark, true);
    // Gone from both lists the moment it is freed, not at the next look.
    // (Its guarded pointers are already null then.)
    QObject::connect(form, &QObject::destroyed, form, [] {
        // The form can be freed after the manager, when there are no lists to tidy.
        if (!g_instance)
            return;
        prune(g_instance->m_childForms);
        prune(g_instance->m_zOrderForms);
    });
}

void TNativeFormManager::RegisterChild(TForm *form)
{
    watch(form);
    m_childForms.emplace_back(form);
    // On top, once: a form shown before it was registered is stacked already.
    SetFormZOrder(form, true);
}

int TNativeFormManager::GetChildCount() const
{
    prune(m_childForms);
    return int(m_childForms.size());
}

// The index counts living forms after pruning, so it may name another form once one has died. Out
// of range gives null.
TForm *TNativeFormManager::GetChild(int index) const
{
    prune(m_childForms);
    return index >= 0 && index < int(m_childForms.size()) ? m_childForms[size_t(index)].data() : nullptr;
}

// Matches the exact class, not its descendants, and returns the earliest registered form when
// several match.
TForm *TNativeFormManager::FindChildByClass(const QMetaObject *meta) const
{
    prune(m_childForms);
    for (const QPointer<TForm> &form : m_childForms)
        if (form->metaObject() == meta)
            return form;
    return nullptr;
}

// Appends on top without looking for an earlier entry; SetFormZOrder is the one that removes it
// first.
void TNativeFormManager::AddZOrderForm(TForm *form)
{
    watch(form);
    m_zOrderForms.emplace_back(form);
}

void TNativeFormManager::RemoveZOrderForm(TForm *form)
{
    m_zOrderForms.erase(std::remove(m_zOrderForms.begin(), m_zOrderForms.end(), form), m_zOrderForms.end());
}

// The front of the list is the bottom of the stack. From A, B, C, raising A gives B, C, A, and
// lowering C gives C, A, B. Removing the form first keeps it from standing in the list twice.
void TNativeFormManager::SetFormZOrder(TForm *form, bool topMost)
{
    RemoveZOrderForm(form);
    watch(form);
    if (topMost)
        m_zOrderForms.emplace_back(form);
    else
        m_zOrderForms.emplace(m_zOrderForms.begin(), form);
}

int TNativeFormManager::GetZOrderCount() const
{
    prune(m_zOrderForms);
    return int(m_zOrderForms.size());
}

TForm *TNativeFormManager::GetZOrderForm(int index) const
{
    prune(m_zOrderForms);
    return index >= 0 && index < int(m_zOrderForms.size()) ? m_zOrderForms[size_t(index)].data() : nullptr;
}

// Asks the host for a window to hold the form and returns its id, or -1 without asking when the
// form is not hostable. The form and its connector are sent as interop ids, and the host's answer
// must carry an id of at least 1, otherwise this throws.
std::int32_t TNativeFormManager::CreateHost(TForm *form, TKDManagedWorldConnector *connector)
{
    auto *hostable = dynamic_cast<IKDHostableForm *>(form);
    if (!hostable)
        return -1;
    // The host may run native messages meanwhile: a release waits.
    SetReleaseLater(true, hostable);
    std::int32_t hostId = 0;
    try {
        XmlDocument document;
        XmlNode root = document.createDocumentElement(QStringLiteral("CreateHostEventArgs"));
        root.setAttribute(QStringLiteral("Title"), form->windowTitle());
        if (auto *frameworkForm = qobject_cast<TKDForm *>(form))
            root.setAttribute(QStringLiteral("DestinationSwapper"),
                              kdDestinationSwapperName(frameworkForm->Swapper()));
        root.setAttribute(QStringLiteral("NativeObjectPointer"),
                          QString::number(TKDInteropIds::Instance().IdOf(static_cast<QObject *>(form))));
        root.setAttribute(QStringLiteral("NativeObjectConnectorPointer"),
                          QString::number(TKDInteropIds::Instance().IdOf(connector)));
        QString answer;
        CallManagedWorld(Connector(), QStringLiteral("CreateHost"), document.toText(), false, answer);
        // Read while releases are still held, so a malformed answer takes the same way out as a
        // failed call.
        hostId = hostIdFromAnswer(answer);
    } catch (...) {
        // The hold must end on this path too, or the next CreateHost would fail on the nesting
        // check in SetReleaseLater.
        SetReleaseLater(false, hostable);
        throw;
    }
    SetReleaseLater(false, hostable);
    return hostId;
}

// The answer holds the managed id and the callback address: "12;65536" gives managedId 12 and a
// callback at address 65536. The result is 0 whenever the call returns, and failures come as
// exceptions. A bad address throws after managedId is already written, so use both outputs only
// after a normal return.
std::int32_t TNativeFormManager::CreateManagedObject(const QString &assemblyName, const QString &className,
                                                     TInteropObject *interopObject, std::int32_t &managedId,
                                                     TManagedCallback &callback)
{
    TKDInteropIds &ids = TKDInteropIds::Instance();
    QString answer;
    Connector()->CallWithArgs(QStringLiteral("CreateManagedObject"),
                              {assemblyName, className, QString::number(ids.IdOf(interopObject->Connector())),
                               QString::number(ids.IdOf(interopObject))},
                              answer);
    const TStringList items = splitDelimited(answer);
    managedId = StrToInt(items[0]);
    callback = callbackFromText(items[1]);
    return 0;
}

void TNativeFormManager::SetReleaseLater(bool active, IKDHostableForm *hostableForm)
{
    // The hold is a plain flag, not a depth count, so starting it twice or ending it twice is an
    // error.
    if (active == m_releaseLater)
        throw EAssertionFailed(
            QStringLiteral("Attention : Appel imbriqué à SetReleaseLater. Non supporté pour l'instant."));
    if (m_releaseLater && !active) {
        // The form being hosted may not be a registered child yet, so it is served by itself
        // first. If it is also in the list, its message is already cleared and the second visit
        // does nothing.
        if (hostableForm)
            repostReleaseRequest(hostableForm);
        prune(m_childForms);
        // Latest registered first, so the newest children get their release before older ones.
        for (auto it = m_childForms.rbegin(); it != m_childForms.rend(); ++it)
            if (auto *child = dynamic_cast<IKDHostableForm *>(it->data()))
                repostReleaseRequest(child);
    }
    m_releaseLater = active;
}

// Carries out a queued release at once instead of waiting for the message loop. The form may be
// gone on return, so callers must fetch it again. Without a queued release nothing happens.
void TNativeFormManager::ProcessPendingRelease(TForm *form)
{
    if (!MessageQueue::HasPendingMessage(form, CM_RELEASE))
        return;
    // Taken out before it is performed, so that no second release is left for a form that may be
    // freed by then.
    MessageQueue::RemovePendingMessages(form, CM_RELEASE);
    MessageQueue::Perform(form, CM_RELEASE);
}

// Works on the first child until none is left. Only a release already queued is performed, so a
// child without one gets it posted once the round limit is passed. With limits of 3 and 2, for
// example, a form that never goes is reposted to on rounds 4 and 8, and the loop gives up on round
// 12, leaving the remaining children in place.
void TNativeFormManager::ReleaseAllChildren()
{
    int counter = 0;
    int reposts = 0;
    while (GetChildCount() > 0) {
        ++counter;
        ProcessPendingRelease(GetChild(0));
        if (counter > kReleaseRoundsBeforeRepost && GetChildCount() > 0) {
            TForm *stuck = GetChild(0);
            // Counts reposts over the whole call, not per form. Without this bound a form that
            // refuses to go would keep the loop running for good.
            if (++reposts > kReleaseRepostsBeforeGivingUp) {
                OutputDebugString(QStringLiteral("Erreur : la fiche %1 (%2) ne se libère pas ; fermeture abandonnée")
                                      .arg(stuck->objectName(), QString::fromLatin1(stuck->metaObject()->className())));
                return;
            }
            MessageQueue::PostMessage(stuck, CM_RELEASE);
            counter = 0;
        }
    }
}

void TNativeFormManager::Terminate()
{
    if (m_terminateSent)
        return;
    // Set before the call, so that a termination coming back in while the host answers does not
    // send it again.
    m_terminateSent = true;
    QString ignored;
    CallManagedWorld(Connector(), QStringLiteral("Terminate"), QString(), false, ignored);
}

void TNativeFormManager::SetHelpFile(const QString &name)
{
    QString ignored;
    CallManagedWorld(Connector(), QStringLiteral("SetHelpFile"), name, false, ignored);
}

void TNativeFormManager::SetDefaultHelpPage(const QString &name)
{
    QString ignored;
    CallManagedWorld(Connector(), QStringLiteral("SetDefaultHelpPage"), name, false, ignored);
}

void TNativeFormManager::TerminateIfPending()
{
    // During a modal loop nothing is done here, because the modal-end handler makes the same check
    // later.
    if (g_instance && !g_instance->m_inModal && g_instance->m_terminatePending)
        TerminateNativeApplication();
}

// The order matters. The pending flag goes first so that no modal-end handler starts this again,
// the terminating flag is raised before the host is told so that calls it makes in response are
// already refused, and the quit comes last.
void TNativeFormManager::TerminateNativeApplication()
{
    if (g_instance)
        g_instance->m_terminatePending = false;
    LibraryTerminateProc();
    if (g_instance)
        g_instance->Terminate();
    QCoreApplication::quit();
}

// Names are compared exactly, case included, and an unknown one throws. Only ShowDialog,
// CloseQuery and Close write Result; for the others it keeps what the caller passed. Without a
// main form CloseQuery also leaves it alone, while Close answers "1".
void TNativeFormManager::ExecuteCommand(TObject *, const QString &Command, const QString &Argument,
                                        QString &Result)
{
    if (Command == QLatin1String("NativeTerminate")) {
        TerminateNativeApplication();
    } else if (Command == QLatin1String("OpenChild")) {
        openChild(Argument);
    } else if (Command == QLatin1String("ShowDialog")) {
        showDialog(Argument, Result);
    } else if (Command == QLatin1String("SetApplicationHandle")) {
        setApplicationHandle(Argument);
    } else if (Command == QLatin1String("Initialize") || Command == QLatin1String("MainWindowClosing")) {
        // Accepted; nothing to do.
    } else if (Command == QLatin1String("CloseQuery")) {
        if (TForm *mainForm = TApplication::MainForm()) {
            try {
                Result = yesNo(mainForm->CloseQuery());
            } catch (...) {
                // A query that fails counts as a refusal to close, and the exception still goes on
                // to the caller.
                Result = QStringLiteral("0");
                throw;
            }
        }
    } else if (Command == QLatin1String("Close")) {
        closeMainForm(Result);
    } else if (Command == QLatin1String("ShowMdiMenu")) {
        if (TForm *mainForm = TApplication::MainForm()) {
            TKDMenu *menu = TKDMenu::FormMenu(mainForm);
            SetMenu(menu ? menu->Items() : nullptr, Argument);
            PostToolBarUpdate();
        }
    } else if (Command == QLatin1String("ClickMenu")) {
        clickMenu(Argument);
    } else if (Command == QLatin1String("ClickToolButton")) {
        clickToolButton(Argument);
    } else if (Command == QLatin1String("ApplicationModelChanged")) {
        m_applicationModel = std::uint8_t(StrToInt(Argument));
        PostToolBarUpdate();
    } else if (Command == QLatin1String("SetCurrentFormType")) {
        setCurrentFormType(Argument);
    } else if (Command == QLatin1String("IdDomainChanged")) {
        const int idDomain = StrToInt(Argument);
        if (g_Appli)
            g_Appli->SetIdDomain(idDomain);
    } else {
        throw Exception(QStringLiteral("Commande %1 inconnue").arg(Command));
    }
}

void TNativeFormManager::closeMainForm(QString &Result)
{
    TForm *mainForm = TApplication::MainForm();
    if (!mainForm) {
        Result = QStringLiteral("1");
        return;
    }
    try {
        // The children go before the main form is asked to close.
        ReleaseAllChildren();
        // Closing may free the form, so it is looked at again only through a guarded pointer. A
        // form that is gone, or not hostable, counts as closed: "1".
        QPointer<TForm> form = mainForm;
        form->Close();
        auto *hostable = form ? dynamic_cast<IKDHostableForm *>(form.data()) : nullptr;
        Result = hostable ? yesNo(hostable->GetCloseResult()) : QStringLiteral("1");
    } catch (...) {
        Result = QStringLiteral("0");
        throw;
    }
}

void TNativeFormManager::openChild(const QString &argument)
{
    // Parsed first, so an unknown class throws even when no creation procedure is installed.
    const TFormRequest request = parseFormRequest(argument);
    const TKDCreateFormProc &createForm = CreateFormProc();
    if (!createForm)
        return;
    TForm *form = createForm(*request.formClass, request.params, TKDInteropDestinationSwapper::Current);
    auto *frameworkForm = qobject_cast<TKDForm *>(form);
    // A form outside the framework has no hosted child mode and is simply shown; a null form is
    // ignored.
    if (!frameworkForm) {
        if (form)
            form->show();
        return;
    }
    try {
        frameworkForm->ShowChild();
    } catch (...) {
        // A form the host gave no window was made for this request (a form
        // found again has its window): it goes, and its ids with it.
        if (!frameworkForm->IsHosted())
            delete frameworkForm;
        throw;
    }
}

void TNativeFormManager::showDialog(const QString &argument, QString &result)
{
    const TFormRequest request = parseFormRequest(argument);
    const TKDCreateFormProc &createForm = CreateFormProc();
    if (!createForm)
        return;
    // The form can be freed while its modal loop runs, hence the guarded pointer and the checks
    // before each Release.
    QPointer<TForm> form = createForm(*request.formClass, request.params, TKDInteropDestinationSwapper::Current);
    if (!form)
        return;
    try {
        const TModalResult modalResult = form->ShowModal();
        // OK is reported as an empty text and other results as their number, so Cancel, which is
        // 2, gives "2".
        result = modalResult == mrOk ? QString() : QString::number(modalResult);
    } catch (...) {
        if (form)
            form->Release();
        throw;
    }
    if (form)
        form->Release();
}

void TNativeFormManager::setApplicationHandle(const QString &argument)
{
    const int handle = StrToInt(argument);
    // Goes through 32 unsigned bits so that a negative number is not sign-extended on 64-bit: "-2"
    // becomes 4294967294. Zero keeps the handle stored before.
    if (handle != 0)
        m_applicationHandle = std::uintptr_t(std::uint32_t(handle));
    // One ghost: a second handle replaces the first ghost rather than
    // leaving it behind.
    FreeGhostForm();
    // The manager is looked up at each call because the ghost can outlive it. With no stacked form
    // the index is -1, which GetZOrderForm answers with null.
    g_ghostForm = new TGhostForm([] { return g_instance ? g_instance->GetZOrderForm(g_instance->GetZOrderCount() - 1) : nullptr; });
    g_ghostForm->show();
    CallSwitchRoutine(TSwitchRoutine::SetApplicationHandleInDBCtrls, std::uintptr_t(g_ghostForm->winId()));
    // The platform application has no help file of its own here.
    SetHelpFile(QString());
    QString helpPage;
    if (g_Appli)
        g_Appli->GetHelpFile(helpPage);
    // Sent even without an application object, in which case the page is empty.
    SetDefaultHelpPage(helpPage);
}

void TNativeFormManager::runIdle()
{
    // Scoped, so the idle switch goes off again even when a handler below throws.
    struct TIdleSwitch
    {
        TIdleSwitch() { HostedModeSwitches::setInIdleFromInterop(true); }
        ~TIdleSwitch() { HostedModeSwitches::setInIdleFromInterop(false); }
    } idleSwitch;
    QCoreApplication::processEvents();
    // Processing events does not by itself run the deletions deferred with deleteLater when no Qt
    // loop is running, so they are sent here, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (const TApplication::TIdleEvent &onIdle = TApplication::OnIdle())
        onIdle();
}

void TNativeFormManager::ProcessHostMessage(TObject *, std::uintptr_t, std::uint32_t Msg, std::int32_t LParam,
                                            std::int32_t WParam, std::int32_t &Handled)
{
    // Without a Qt application there is nothing to pump or ask, and the message is reported as not
    // handled.
    if (!qApp) {
        Handled = 0;
        return;
    }
    try {
        switch (Msg) {
        case kHostIdleMessage:
            runIdle();
            Handled = 1;
            break;
        case kHostCancelModeMessage:
            if (QWidget *grabber = QWidget::mouseGrabber())
                grabber->releaseMouse();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            // Reported as not handled although the grab and the popup were dealt with, unlike the
            // idle notice, which answers 1.
            Handled = 0;
            break;
        default: {
            // The handler decides through this flag, and with none installed the message counts as
            // not handled. It takes WParam before LParam, the reverse of this method's own order.
            bool taken = false;
            if (const TApplication::TMessageEvent &onMessage = TApplication::OnMessage())
                onMessage(Msg, WParam, LParam, taken);
            Handled = taken ? 1 : 0;
            break;
        }
        }
    } catch (...) {
        // Handled still has the value it came with here, since each case sets it after its work.
        HandleHostCommandFailure();
    }
}

// The library's start calls this while the module loads, so the class is registered before
// InitializeLibrary runs.
void RegisterNativeFormManagerClass()
{
    RegisterClass<TNativeFormManager>();
}
