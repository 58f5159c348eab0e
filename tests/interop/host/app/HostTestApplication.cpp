// The test application inside the library: its forms and its report run
// object registered by name at load, its application object made with the Qt application, and whatever
// it shows written to the error output, where the host reads it.
#include "HostTestForms.h"
#include "HostTestReportRun.h"

#include "kordan/app/IKDAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdErrorFormData.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "kordan/forms/kdInstallForms.h"
#include "platform/component/ClassRegistry.h"
#include "platform/rtl/DebugOutput.h"
#include "platform/ui/MessageDialog.h"
#include "reportg/engine/RGRunClasses.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

class TDebugOutputUi : public IKDAppliUi
{
public:
    TModalResult ExecuteMessageDialog(TMessageForm &dialog) override
    {
        OutputDebugString(QStringLiteral("Message : ") + dialog.Message());
        return mrOk;
    }
    void ShowErrorForm(const TKDErrorFormData &form) override
    {
        OutputDebugString(QStringLiteral("Erreur : ") + form.Lines().join(QStringLiteral(" | ")));
    }
    void QuitApplication() override { OutputDebugString(QStringLiteral("Fin demandée")); }
};

// The error log goes to a folder of its own, removed at exit.
QTemporaryDir g_folder;
TDebugOutputUi g_ui;

void makeApplication()
{
    if (g_Appli)
        return;
    // Kept to the end of the process, as a program's application object,
    // with the framework's forms.
    kdInstallForms();
    auto *appli = new TKDAppli(QStringList(), g_folder.path());
    appli->SetUi(&g_ui);
}

struct TRegistration
{
    TRegistration()
    {
        kdRegisterFormClass<THostTestChild>();
        kdRegisterFormClass<THostTestOtherChild>();
        kdRegisterFormClass<THostTestDialog>();
        kdRegisterFormClass<THostTestPlainChild>();
        // The report run's object and the classes of the reports it reads.
        RegisterClass<THostTestReportRun>();
        RegisterRunClasses();
    }
} g_registration;

} // namespace

Q_COREAPP_STARTUP_FUNCTION(makeApplication)
