#pragma once
// The framework's application object: process-wide settings, message texts
// by number, the framework's dialogs (through IKDAppliUi), the one exception
// handler of the program, the error log and the trace filter.
#include "TKDExceptionHookScope.h"
#include "kdExceptionFilter.h"
#include "kdHtmlHelp.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

// The hint font's resource texts: its name and its least size in points.
inline const QString kdHintFontName = QStringLiteral("Arial");
constexpr int kdHintFontSizeFloor = 12;

class EKDAppli;
class Exception;
class IKDAppliUi;
class IKDWelcomeForm;
class TKDBDE;
class TMemIniFile;
class TForm;
class Variant;
struct TKDFormClass;
enum class TKDInteropDestinationSwapper;

class TKDAppli
{
public:
    // arguments: the command line without the program name. moduleFolder:
    // where the error log and the filter list live; empty for the folder
    // beside the program (see kdFileBesideProgram).
    explicit TKDAppli(const QStringList &arguments, const QString &moduleFolder = QString());
    virtual ~TKDAppli();
    TKDAppli(const TKDAppli &) = delete;
    TKDAppli &operator=(const TKDAppli &) = delete;

    // Stand-alone start: starts the database engine when StartBDE (a failure
    // goes to HandleException), installs the fault-report hook unless "/UNDEBUG",
    // reports to the ".RIP" file with "/DEBUG". The hook and the process-wide
    // formats this object changes are put back when it is freed.
    void Start();
    // The default decimals of message 3200, the hint fonts, the hint hide
    // pause and the least hint size (the user INI's [Kordan] "HintPause" in
    // seconds, default 60, and "HintFontSize", default 12), and the look:
    // [Kordan] "Look9x" and "ScaleFactor" of the application INI, then of the
    // user INI; without them the look stays as it is.
    virtual void InitLook();
    // Marks the program as ending and asks the UI to end its loop; from then
    // on HandleException ignores everything.
    void Terminate();

    // The splash form showing while the program starts; it frees itself,
    // and takes itself off first.
    void SetWelcomeForm(IKDWelcomeForm *form) { m_welcomeForm = form; }
    IKDWelcomeForm *WelcomeForm() const { return m_welcomeForm; }
    // Asks the splash form, when there is one, to close.
    void CloseWelcomeForm();

    // The windows; not owned. Without one, warnings and the error form are
    // not shown and confirmations answer No.
    void SetUi(IKDAppliUi *ui) { m_ui = ui; }
    IKDAppliUi *Ui() const { return m_ui; }

    // Messages.
    QString GetMessage(int ident) const;
    QString GetMessageFmt(int ident, std::initializer_list<Variant> args) const;
    // Stand-alone mode: every module's texts are the program's own table.
    QString GetAppliMessage(int ident) const { return GetMessage(ident); }
    QString GetDllMessage(int ident, bool fromKordan) const { return GetMessage(ident); }
    // The modules that hold the framework's and the application's resources:
    // the program's own in stand-alone mode (kdProgramModule).
    QString GetKordanResModule() const;
    QString GetAppliResModule() const { return GetKordanResModule(); }

    // Hooks of the full environment; in this program they answer their defaults.
    virtual void GetAppliCode(QString &code) const { code.clear(); }
    // The user INI's [Kordan] "PathTemp"; else the data path (empty here).
    virtual void GetPathTemp(QString &path) const;
    // Hosted, the host's "Default_DBConnectionString" service parameter;
    // empty otherwise.
    virtual void GetDefaultDBConnectionString(QString &text) const;
    // Each value still -1 takes [BDE] "MEMSIZE", "MAXBUFSIZE", "MINBUFSIZE"
    // of the user INI, then of the application INI; without them it stays -1.
    virtual void GetBDEMemParams(int &memSize, int &maxBufSize, int &minBufSize) const;
    // An empty hook: the drivers stay as given.
    virtual void GetLangDrivers(QString &driver1, QString &driver2, QString &driver3) const {}

    // The user's and the application's INI files, owned; null unless set.
    // Nothing in this program makes them (the full environment would load
    // them), so every reader of them keeps its default here: the memory
    // sizes (GetBDEMemParams), the hint pause and size and the look
    // (InitLook), [Kordan] "PathTemp" (GetPathTemp), the application INI's
    // [Kordan] "CanModifyBDEMode" (default True) and "DebugBDE" (default
    // False) at the engine's start, the folders to remove at the end. The
    // window contexts of the forms (TKDWindowContextObject) keep their
    // entries in the user INI.
    TMemIniFile *UserIni() const { return m_userIni.get(); }
    TMemIniFile *AppliIni() const { return m_appliIni.get(); }
    void SetUserIni(std::unique_ptr<TMemIniFile> ini);
    void SetAppliIni(std::unique_ptr<TMemIniFile> ini);
    // Adds the folders of the user INI's [FoldersToDelete] ("Folder1",
    // "Folder2" ... up to the first missing one) to FoldersToRemove, each
    // once; the destructor calls it. Their removal is off in this program,
    // so the list is only kept.
    void CollectFoldersToDelete();
    const QStringList &FoldersToRemove() const { return m_foldersToRemove; }
    // The seven path lines ("Chemin des données :\t%s" ...).
    virtual void GetDiagnostics(QStringList &lines) const;

    // The form of exactly that class already open (a hosted child when a
    // host runs the module; stand-alone there are no child forms), given
    // params and brought forward; else a new one, made with params and
    // swapper. The bridge opens forms by name through it. Null without
    // installed forms (IKDAppliForms.h).
    virtual TForm *FindOrCreateForm(const TKDFormClass &formClass, const Variant &params,
                                    TKDInteropDestinationSwapper swapper);

    // Stores it; hosted, also tells the host ("SetIdDomain").
    void SetIdDomain(int idDomain);
    int IdDomain() const { return m_idDomain; }
    // Called by resource-backed sub-objects with their identifying text;
    // nothing in this program sets a handler.
    std::function<void(TKDAppli *sender, const QString &text)> OnResourceObject;
    void NotifyResourceObject(const QString &text)
    {
        if (OnResourceObject)
            OnResourceObject(this, text);
    }

    // Dialogs. ShowMessageDlg places the dialog at Left and Top when each is
    // 0 or more, makes the button of DefaultResult the default (and not the
    // cancel button, first in tab order), shows it and returns its result.
    int ShowMessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpContext, int Left,
                       int Top, TModalResult DefaultResult);
    // True for Yes; closing the box counts as No.
    bool AskYesNo(const QString &message, bool defaultNo);
    bool Confirm(const QString &message) { return AskYesNo(message, false); }
    bool ConfirmFmt(const QString &format, std::initializer_list<Variant> args);
    bool ConfirmDefaultNo(const QString &message) { return AskYesNo(message, true); }
    void ShowWarning(const QString &message);
    // The file of the HTML-help viewer the application registered; empty
    // when none is (none is in this program).
    void GetHelpFile(QString &S) const { S = m_htmlHelpFile; }
    // help: the system that shows the file; the object owns it.
    void RegisterHtmlHelp(const QString &helpFile, std::unique_ptr<IKDHtmlHelp> help = nullptr);
    // The viewer's shut-down (kdCloseHtmlHelp).
    void CloseHtmlHelp();

    // Command line.
    bool FindSwitch(const QString &aSwitch, QString *value = nullptr) const;
    const QStringList &Arguments() const { return m_arguments; }

    // Paths, with a trailing "/" for folders.
    QString GetExePath() const;
    QString GetModuleFileName() const;
    QString GetModulePath() const { return m_modulePath; }

    // Exceptions.
    void HandleException(const std::exception &e);
    virtual void GetExceptionLines(const Exception &e, QStringList &lines) const;
    // Writes e's lines to the error log; failures are swallowed.
    void LogException(const Exception &e);
    // An empty line, text, the application name, then " - " and the date.
    void LogMessage(const QString &text);
    bool IsExceptionTraced(const Exception &e) const;
    // The application keyboard hook: Ctrl+F11 and Ctrl+F12 select the
    // previous and next page of the page control holding the focused control
    // of the active child form. Nothing installs it: stand-alone there is no
    // child form.
    virtual void AppMessage(Word key, TShiftState shift);
    void DisableExceptionTrace() { m_filter.DisableExceptionTrace(); }
    void EnableExceptionTrace() { m_filter.EnableExceptionTrace(); }
    const TKDExceptionFilter &ExceptionFilter() const { return m_filter; }
    // In KB; 0 means no limit.
    int GetMaxErrLogSize() const { return m_maxErrLogSizeKB; }

    const QString &ErrLogFileName() const { return m_errLogFileName; }
    void SetErrLogFileName(const QString &fileName);
    const QString &ExFilterFileName() const { return m_exFilterFileName; }
    // The module's file name without folder (no display name is ever set).
    QString ApplicationName() const;

    // Flags.
    bool StandAlone() const { return m_standAlone; }
    bool IsFullEnvironment() const { return !m_standAlone; }
    bool Terminating() const { return m_terminating; }
    bool TerminateOnError() const { return m_terminateOnError; }
    bool ShowErrorForm() const { return m_showErrorForm; }
    bool WarningsAsErrors() const { return m_warningsAsErrors; }
    bool AllowMultipleInstances() const { return m_allowMultipleInstances; }
    void SetAllowMultipleInstances(bool on) { m_allowMultipleInstances = on; }
    bool NoDiskHook() const { return m_noDiskHook; }
    int TitleMessage() const { return m_titleMessage; }
    void SetTitleMessage(int ident) { m_titleMessage = ident; }
    int DefaultDecimals() const { return m_defaultDecimals; }
    bool StartBDE() const { return m_startBDE; }
    // Oldest accepted database engine: 5.0.1.
    static constexpr int MinBDEVersion[3] = {5, 0, 1};
    // The engine started by Start; null before, or when its start failed.
    TKDBDE *BDE() const { return m_BDE.get(); }
    // The engine's configuration file, waited for at its start; empty: the
    // engine needs none.
    QString BDEConfigFile;
    // Dialog position; -1 leaves the platform's default placement.
    int DialogLeft = -1;
    int DialogTop = -1;
    // Calculator keys (F9, F8) and conversion rate (0: conversion off).
    int CalculatorKey1 = 120;
    int CalculatorKey2 = 119;
    double CalculatorRate = 0;
    int ScaleFactor = 100;

    // Hints: the screen's hint font, the one in use (at least 12 points),
    // and the one of the normal look.
    const QFont &BaseHintFont() const { return m_baseHintFont; }
    const QFont &HintFont() const { return m_hintFont; }
    const QFont &NormalLookHintFont() const { return m_normalHintFont; }

    // Two-digit years.
    int Century() const { return m_century; }
    int CenturyPivot() const { return m_centuryPivot; }
    void SetCenturyPivot(int pivot);
    // 1 January of year Century x 100 + CenturyPivot.
    TDateTime GetCenturyStart() const;

private:
    QStringList m_arguments;
    QString m_modulePath;
    QString m_errLogFileName;
    QString m_exFilterFileName;
    TKDExceptionFilter m_filter;
    IKDAppliUi *m_ui = nullptr;
    QString m_htmlHelpFile;
    std::unique_ptr<IKDHtmlHelp> m_htmlHelp;
    int m_maxErrLogSizeKB = 500;
    bool m_standAlone = false;
    bool m_terminating = false;
    bool m_terminateOnError = true;
    bool m_showErrorForm = true;
    bool m_warningsAsErrors = false;
    bool m_allowMultipleInstances = false;
    bool m_noDiskHook = false;
    int m_titleMessage = 0;
    int m_defaultDecimals = 2;
    int m_idDomain = 0;
    bool m_startBDE = true;
    int m_century = 19;
    int m_centuryPivot = 0;
    // Process-wide formats as found on construction.
    QString m_previousLongTimeFormat;
    int m_previousCenturyWindow = 0;
    std::optional<TKDExceptionHookScope> m_hookScope;
    std::unique_ptr<TKDBDE> m_BDE;
    std::unique_ptr<TMemIniFile> m_userIni;
    std::unique_ptr<TMemIniFile> m_appliIni;
    QStringList m_foldersToRemove;
    IKDWelcomeForm *m_welcomeForm = nullptr;
    QFont m_baseHintFont;
    QFont m_hintFont;
    QFont m_normalHintFont;
    // The application's hint settings as found on construction.
    bool m_previousShowHint = false;
    int m_previousHintHidePause = 0;

    void BDEStart();
};

// The single application object; nullptr before it is made and after it is freed.
extern TKDAppli *g_Appli;

// Exceptions raised in its scope are not traced (the application's, when
// there is one): for failures that are the user's to see, not faults.
class TKDExceptionTraceSuspended
{
public:
    TKDExceptionTraceSuspended()
    {
        if (g_Appli)
            g_Appli->DisableExceptionTrace();
    }
    ~TKDExceptionTraceSuspended()
    {
        if (g_Appli)
            g_Appli->EnableExceptionTrace();
    }
    TKDExceptionTraceSuspended(const TKDExceptionTraceSuspended &) = delete;
    TKDExceptionTraceSuspended &operator=(const TKDExceptionTraceSuspended &) = delete;
};

// The application's text for a message number; the built-in text while
// there is no application object.
QString kdAppliMessage(int ident);
