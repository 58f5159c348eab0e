#include "kdAppli.h"

#include "EKDAppli.h"
#include "ExRsHook.h"
#include "IKDAppliForms.h"
#include "IKDAppliUi.h"
#include "IKDWelcomeForm.h"
#include "kordan/data/kdBDE.h"
#include "kdCommandLine.h"
#include "kdErrorFormData.h"
#include "kdErrorLog.h"
#include "IKDNativeFormManager.h"
#include "kdHostedMode.h"
#include "kdLook.h"
#include "kdMessages.h"
#include "kdProgramFolder.h"
#include "platform/paradox/TSession.h"
#include "platform/paradox/TSessionList.h"
#include "platform/rtl/EDBEngineError.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/HintController.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

TKDAppli *g_Appli = nullptr;

namespace {

IKDAppliForms *g_forms = nullptr;

} // namespace

IKDAppliForms *kdAppliForms()
{
    return g_forms;
}

void kdSetAppliForms(IKDAppliForms *forms)
{
    g_forms = forms;
}

QString kdAppliMessage(int ident)
{
    return g_Appli ? g_Appli->GetMessage(ident) : kdLoadResString(ident);
}

TKDAppli::TKDAppli(const QStringList &arguments, const QString &moduleFolder)
    : m_arguments(arguments), m_previousLongTimeFormat(FormatSettings().LongTimeFormat),
      m_previousCenturyWindow(FormatSettings().TwoDigitYearCenturyWindow)
{
    // The bridge opens forms by name through this object.
    SetCreateFormProc(
        [this](const TKDFormClass &formClass, const Variant &params, TKDInteropDestinationSwapper swapper) {
            return FindOrCreateForm(formClass, params, swapper);
        },
        this);
    // Taking over from a living object: the formats to put back are the ones
    // found before that object changed them.
    m_previousShowHint = HintController::ShowHint();
    m_previousHintHidePause = HintController::HintHidePause();
    if (g_Appli) {
        m_previousLongTimeFormat = g_Appli->m_previousLongTimeFormat;
        m_previousCenturyWindow = g_Appli->m_previousCenturyWindow;
        m_previousShowHint = g_Appli->m_previousShowHint;
        m_previousHintHidePause = g_Appli->m_previousHintHidePause;
    }
    // Times written with the default formats (error log, fault reports) show no seconds.
    FormatSettings().LongTimeFormat = FormatSettings().ShortTimeFormat;

    m_modulePath = moduleFolder.isEmpty() ? kdModuleFolder() : moduleFolder;
    if (!m_modulePath.endsWith(QLatin1Char('/')))
        m_modulePath += QLatin1Char('/');
    SetErrLogFileName(kdFileBesideProgram(QStringLiteral("ERRLOG.VEL"), m_modulePath));
    m_exFilterFileName = kdFileBesideProgram(QStringLiteral("ExFilter.vel"), m_modulePath);

    SetCenturyPivot(60);
    m_noDiskHook = kdFindCmdLineSwitch(m_arguments, QStringLiteral("DONOTUSEMADCODEHOOK"));
    m_filter.LoadFromFile(m_exFilterFileName);
    // What the platform finds or mends on its own (a table read in part, an
    // index rebuilt) goes to the error log.
    DiagnosticLog::setWriter([this](const QString &text) { LogMessage(text); });
    g_Appli = this;

    m_hintFont = QFont(kdHintFontName);
    m_hintFont.setPointSize(kdHintFontSizeFloor);
    m_baseHintFont = m_normalHintFont = m_hintFont;
    // The framework's hint window, and bitmap loading suspending and
    // resuming this object's exception trace.
    if (g_forms)
        g_forms->AppliMade(*this);
    HintController::SetShowHint(true);
}

TKDAppli::~TKDAppli()
{
    CollectFoldersToDelete();
    CloseHtmlHelp();
    m_hookScope.reset();
    // An object that was replaced while alive leaves the settings to its successor.
    if (g_Appli && g_Appli != this)
        return;
    FormatSettings().LongTimeFormat = m_previousLongTimeFormat;
    FormatSettings().TwoDigitYearCenturyWindow = m_previousCenturyWindow;
    DiagnosticLog::setWriter({});
    kdSetCrashLogFile(QString(), QByteArray());
    if (g_forms)
        g_forms->AppliFreed(*this);
    HintController::SetShowHint(m_previousShowHint);
    HintController::SetHintHidePause(m_previousHintHidePause);
    g_Appli = nullptr;
    if (CreateFormAppli() == this)
        SetCreateFormProc({}, nullptr);
}

void TKDAppli::GetDefaultDBConnectionString(QString &text) const
{
    text.clear();
    if (IKDNativeFormManager *manager = NativeFormManager())
        CallManagedWorld(manager->Connector(), QStringLiteral("GetServicesParameter"),
                         QStringLiteral("Default_DBConnectionString"), false, text);
}

void TKDAppli::SetIdDomain(int idDomain)
{
    m_idDomain = idDomain;
    if (IKDNativeFormManager *manager = NativeFormManager()) {
        QString answer;
        CallManagedWorld(manager->Connector(), QStringLiteral("SetIdDomain"), QString::number(idDomain), false,
                         answer);
    }
}

TForm *TKDAppli::FindOrCreateForm(const TKDFormClass &formClass, const Variant &params,
                                  TKDInteropDestinationSwapper swapper)
{
    return g_forms ? g_forms->FindOrCreateForm(formClass, params, swapper) : nullptr;
}

QString TKDAppli::GetKordanResModule() const
{
    return kdProgramModule();
}

void TKDAppli::RegisterHtmlHelp(const QString &helpFile, std::unique_ptr<IKDHtmlHelp> help)
{
    m_htmlHelpFile = helpFile;
    m_htmlHelp = std::move(help);
}

void TKDAppli::CloseHtmlHelp()
{
    const std::unique_ptr<IKDHtmlHelp> help = std::move(m_htmlHelp);
    if (!help)
        return;
    // Inside a managed host the host owns the help windows.
    if (!IsLibraryInitialized() && help->IsInitialized())
        help->CloseAll();
    help->ShutDown();
}

void TKDAppli::Start()
{
    m_standAlone = true;
    // The application's title is the window title of its message boxes.
    if (m_titleMessage != 0)
        TApplication::SetTitle(GetAppliMessage(m_titleMessage));
    if (m_startBDE) {
        try {
            BDEStart();
        } catch (const std::exception &e) {
            HandleException(e);
        }
    }
    m_hookScope.reset();
    m_hookScope.emplace(!FindSwitch(QStringLiteral("/UNDEBUG")));
    SetDebugReports(FindSwitch(QStringLiteral("/DEBUG")));
    InitLook();
}

void TKDAppli::InitLook()
{
    // Decimals of message 3200 for a positive value.
    m_defaultDecimals = 2;
    // The screen's hint font is the application's tool-tip font.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_baseHintFont = QToolTip::font();
    // The font keeps the screen's family: the resource's name is the
    // literal "Arial", which leaves it alone.
    m_hintFont = m_baseHintFont;
    int sizeFloor = kdHintFontSizeFloor;
    int hidePauseSeconds = 60;
    if (m_userIni) {
        hidePauseSeconds = m_userIni->ReadInteger(QStringLiteral("Kordan"), QStringLiteral("HintPause"), 60);
        sizeFloor = m_userIni->ReadInteger(QStringLiteral("Kordan"), QStringLiteral("HintFontSize"), sizeFloor);
    }
    HintController::SetHintHidePause(hidePauseSeconds * 1000);
    if (m_hintFont.pointSize() < sizeFloor)
        m_hintFont.setPointSize(sizeFloor);
    m_normalHintFont = m_hintFont;

    // The application INI first, the user's over it. The user's default,
    // when neither gave the look, is the old look on a display of fewer than
    // 16 bits per pixel.
    bool look9x = kdLook9x();
    bool lookGiven = false;
    if (m_appliIni) {
        lookGiven = m_appliIni->ValueExists(QStringLiteral("Kordan"), QStringLiteral("Look9x"));
        look9x = m_appliIni->ReadBool(QStringLiteral("Kordan"), QStringLiteral("Look9x"), look9x);
        ScaleFactor = m_appliIni->ReadInteger(QStringLiteral("Kordan"), QStringLiteral("ScaleFactor"), ScaleFactor);
    }
    if (m_userIni) {
        const bool userDefault = lookGiven ? look9x : (kdScreenColorDepth() < 16 || look9x);
        look9x = m_userIni->ReadBool(QStringLiteral("Kordan"), QStringLiteral("Look9x"), userDefault);
        ScaleFactor = m_userIni->ReadInteger(QStringLiteral("Kordan"), QStringLiteral("ScaleFactor"), ScaleFactor);
    }
    if (look9x != kdLook9x()) {
        kdSetLook9x(look9x);
        m_hintFont = look9x ? m_baseHintFont : m_normalHintFont;
    }
    // Off and on again, so that the hint window is rebuilt with the font
    // (and made at all when the application did not exist before).
    if (HintController::ShowHint()) {
        HintController::SetShowHint(false);
        HintController::SetShowHint(true);
    }
}

void TKDAppli::BDEStart()
{
    if (m_BDE)
        return;
    int memSize = -1;
    int maxBufSize = -1;
    int minBufSize = -1;
    GetBDEMemParams(memSize, maxBufSize, minBufSize);
    QString dbaseDriver = GetMessage(4102);
    QString paradoxDriver = GetMessage(4101);
    QString systemDriver = GetMessage(4100);
    GetLangDrivers(dbaseDriver, paradoxDriver, systemDriver);
    try {
        const bool canModifyBDEMode =
            !m_appliIni || m_appliIni->ReadBool(QStringLiteral("Kordan"), QStringLiteral("CanModifyBDEMode"), true);
        const bool debugBDE =
            m_appliIni && m_appliIni->ReadBool(QStringLiteral("Kordan"), QStringLiteral("DebugBDE"), false);
        m_BDE = std::make_unique<TKDBDE>(Variant::Null(), memSize, maxBufSize, minBufSize, dbaseDriver, paradoxDriver,
                                         systemDriver, debugBDE, canModifyBDEMode, BDEConfigFile);
        kdCheckBDEVersion(*m_BDE);
        // The user's own temporary folder, never a folder shared under /tmp;
        // a library leaves it to a host that has not initialised it yet.
        TSession *session = ModuleIsLibrary() && !IsLibraryInitialized() ? nullptr : Sessions().CurrentSession();
        if (session)
            session->SetNetFileDir(PrivateTempFolder::forCurrentUser().path());
    } catch (const EDBEngineError &) {
        // An engine error: the program goes on without the engine object.
        m_BDE.reset();
    } catch (...) {
        m_BDE.reset();
        throw;
    }
}

void TKDAppli::GetBDEMemParams(int &memSize, int &maxBufSize, int &minBufSize) const
{
    const auto fromIni = [this](const QString &name, int &value) {
        for (const TMemIniFile *ini : {m_userIni.get(), m_appliIni.get()}) {
            if (value == -1 && ini)
                value = ini->ReadInteger(QStringLiteral("BDE"), name, -1);
        }
    };
    fromIni(QStringLiteral("MEMSIZE"), memSize);
    fromIni(QStringLiteral("MAXBUFSIZE"), maxBufSize);
    fromIni(QStringLiteral("MINBUFSIZE"), minBufSize);
}

void TKDAppli::GetPathTemp(QString &path) const
{
    path = m_userIni ? m_userIni->ReadString(QStringLiteral("Kordan"), QStringLiteral("PathTemp"), QString())
                     : QString();
}

void TKDAppli::CollectFoldersToDelete()
{
    if (!m_userIni)
        return;
    const QString section = QStringLiteral("FoldersToDelete");
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("Folder%1").arg(n);
        if (!m_userIni->ValueExists(section, key))
            return;
        const QString folder = m_userIni->ReadString(section, key, QString());
        if (!m_foldersToRemove.contains(folder))
            m_foldersToRemove << folder;
    }
}

void TKDAppli::SetUserIni(std::unique_ptr<TMemIniFile> ini)
{
    m_userIni = std::move(ini);
}

void TKDAppli::SetAppliIni(std::unique_ptr<TMemIniFile> ini)
{
    m_appliIni = std::move(ini);
}

void TKDAppli::Terminate()
{
    m_terminating = true;
    if (m_ui)
        m_ui->QuitApplication();
}

QString TKDAppli::GetMessage(int ident) const
{
    return kdLoadResString(ident);
}

QString TKDAppli::GetMessageFmt(int ident, std::initializer_list<Variant> args) const
{
    return Format(GetMessage(ident), args);
}

int TKDAppli::ShowMessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpContext,
                             int Left, int Top, TModalResult DefaultResult)
{
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(Msg, DlgType, Buttons);
    dialog->HelpContext = HelpContext;
    if (Left >= 0 || Top >= 0) {
        // The coordinate not given keeps the platform's placement: centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect();
        const QSize size = dialog->sizeHint().expandedTo(dialog->size());
        dialog->move(Left >= 0 ? Left : screen.x() + (screen.width() - size.width()) / 2,
                     Top >= 0 ? Top : screen.y() + (screen.height() - size.height()) / 2);
    }
    TButton *previous = nullptr;
    for (TButton *b : dialog->Buttons()) {
        const bool isDefault = b->ModalResult() == DefaultResult;
        b->SetDefault(isDefault);
        if (!isDefault)
            continue;
        b->SetCancel(false);
        previous = b;
    }
    if (previous) {
        // First in tab order, so that it holds the focus when the dialog opens.
        for (TButton *b : dialog->Buttons())
            if (b != previous) {
                QWidget::setTabOrder(previous, b);
                previous = b;
            }
        for (TButton *b : dialog->Buttons())
            if (b->Default())
                dialog->SetActiveControl(b);
    }
    return m_ui ? m_ui->ExecuteMessageDialog(*dialog) : mrNone;
}

bool TKDAppli::AskYesNo(const QString &message, bool defaultNo)
{
    return ShowMessageDlg(message, mtConfirmation, {mbYes, mbNo}, 0, DialogLeft, DialogTop, defaultNo ? mrNo : mrYes)
           == mrYes;
}

void TKDAppli::CloseWelcomeForm()
{
    if (m_welcomeForm)
        m_welcomeForm->RequestClose();
}

bool TKDAppli::ConfirmFmt(const QString &format, std::initializer_list<Variant> args)
{
    return Confirm(Format(format, args));
}

void TKDAppli::ShowWarning(const QString &message)
{
    ShowMessageDlg(message, mtWarning, {mbOK}, 0, DialogLeft, DialogTop, mrOk);
}

bool TKDAppli::FindSwitch(const QString &aSwitch, QString *value) const
{
    return kdFindSwitch(m_arguments, aSwitch, value);
}

QString TKDAppli::GetExePath() const
{
    return kdModuleFolder();
}

QString TKDAppli::GetModuleFileName() const
{
    return kdModuleFileName();
}

QString TKDAppli::ApplicationName() const
{
    return QFileInfo(kdModuleFileName()).fileName();
}

void TKDAppli::SetErrLogFileName(const QString &fileName)
{
    m_errLogFileName = fileName;
    kdSetCrashLogFile(fileName, ApplicationName().toUtf8());
}

void TKDAppli::SetCenturyPivot(int pivot)
{
    if (pivot == m_centuryPivot)
        return;
    m_centuryPivot = pivot;
    FormatSettings().TwoDigitYearCenturyWindow = TwoDigitYearWindowForPivot(pivot, QDate::currentDate().year());
}

TDateTime TKDAppli::GetCenturyStart() const
{
    return EncodeDate(m_century * 100 + m_centuryPivot, 1, 1);
}

void TKDAppli::GetDiagnostics(QStringList &lines) const
{
    // Only the program's folders are known here; the other paths stay empty.
    const QString none;
    const std::pair<const char *, const QString *> entries[] = {
        {"Chemin des données :\t%s", &none},    {"Chemin de l'exe :\t%s", &m_modulePath},
        {"Chemin de la dll :\t%s", &m_modulePath}, {"Chemin du système :\t%s", &none},
        {"Répertoire Temp :\t%s", &none},        {"Fichier .INI utilisateur :\t%s", &none},
        {"Fichier .INI de l'application :\t%s", &none},
    };
    for (const auto &[format, value] : entries)
        lines << Format(QString::fromUtf8(format), {*value});
}

void TKDAppli::AppMessage(Word key, TShiftState shift)
{
    if (!(shift & ssCtrl) || (key != VK_F11 && key != VK_F12))
        return;
    if (g_forms)
        g_forms->SelectNextPage(key == VK_F12);
}

bool TKDAppli::IsExceptionTraced(const Exception &e) const
{
    return m_filter.IsExceptionTraced(e);
}

void TKDAppli::GetExceptionLines(const Exception &e, QStringList &lines) const
{
    lines << QString();
    if (const auto *engine = dynamic_cast<const EDBEngineError *>(&e)) {
        for (int i = 0; i < engine->ErrorCount(); ++i) {
            const TDBError &error = engine->Errors(i);
            lines << Format(QStringLiteral("N° %d %d %d %s :"),
                            {error.Category, error.ErrorCode, error.SubCode, error.Message});
        }
    } else {
        lines << e.Message();
    }

    QString where = ApplicationName() + QStringLiteral(" - ") + GetMessage(1000) + QStringLiteral(" : ");
    if (const auto *kd = dynamic_cast<const EKDAppli *>(&e)) {
        where += kd->Where();
        if (kd->Number() != 0)
            where += QStringLiteral(" / %1 / ").arg(kd->Number());
    }
    const quint32 address = quint32(kdExceptAddr(e));
    where += QStringLiteral("%1 / %2")
                 .arg(QString::number(address, 16).toUpper().rightJustified(8, QLatin1Char('0')),
                      QString::fromLatin1(e.ClassName()));
    lines << where;
    // The user label (never set) before the date.
    lines << QStringLiteral(" - ") + DateTimeToStr(Now());
}

void TKDAppli::LogException(const Exception &e)
{
    if (m_errLogFileName.isEmpty())
        return;
    try {
        QStringList lines;
        GetExceptionLines(e, lines);
        kdAppendToLog(lines, m_errLogFileName, m_maxErrLogSizeKB);
    } catch (...) {
        // The log is a help, never a reason to fail.
    }
}

void TKDAppli::LogMessage(const QString &text)
{
    if (m_errLogFileName.isEmpty())
        return;
    try {
        kdAppendToLog({QString(), text, ApplicationName(), QStringLiteral(" - ") + DateTimeToStr(Now())},
                      m_errLogFileName, m_maxErrLogSizeKB);
    } catch (...) {
    }
}

void TKDAppli::HandleException(const std::exception &ex)
{
    if (m_terminating || dynamic_cast<const EAbort *>(&ex))
        return;
    const auto *kd = dynamic_cast<const EKDAppli *>(&ex);
    const bool isWarning = dynamic_cast<const EKDWarning *>(&ex) != nullptr;
    if (isWarning && kd->Abort())
        return;

    // Exceptions from outside the system (the C++ library's) are handled as
    // a plain base exception carrying their text.
    const auto *own = dynamic_cast<const Exception *>(&ex);
    const Exception foreign(own ? QString() : QString::fromUtf8(ex.what()));
    const Exception &e = own ? *own : foreign;

    const bool isConversion = dynamic_cast<const EConvertError *>(&ex) != nullptr
                              || e.InheritsFrom(QStringLiteral("EDBEditError"));
    if ((isWarning || isConversion) && !m_warningsAsErrors) {
        ShowWarning(e.Message());
        return;
    }
    if (kd && kd->Abort()) {
        if (m_terminateOnError)
            Terminate();
        return;
    }

    QStringList lines;
    GetExceptionLines(e, lines);
    const QString report = LastReport();
    if (!(kd && kd->AlreadyLogged())) {
        try {
            kdAppendToLog(lines, m_errLogFileName, m_maxErrLogSizeKB);
        } catch (...) {
        }
    }
    if (m_showErrorForm && m_ui)
        m_ui->ShowErrorForm(TKDErrorFormData(lines, report, QString(), m_terminateOnError));
    if (m_terminateOnError) {
        SetNativeErrorBoxShown(true);
        Terminate();
    }
}
