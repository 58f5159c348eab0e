// The wizard's program: the application object first, then the platform
// application, the main form and the message loop; the application object
// goes last.
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdHandleException.h"
#include "kordan/forms/kdInstallForms.h"
#include "quenor/ui/AssistantReglages.h"
#include "quenor/ui/TAssistantAppliUi.h"
#include "quenor/ui/gAssistantQUENor.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/TApplication.h"
#include "reportg/services/RGServices.h"


#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Without a display the toolkit would stop the program with its own message.
bool affichageDisponible()
{
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    if (!plateforme.isEmpty())
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    if (!affichageDisponible()) {
        std::fputs("L'assistant a besoin d'un écran : aucun affichage graphique n'est disponible (variables DISPLAY "
                   "et WAYLAND_DISPLAY vides).\n"
                   "Lancez-le depuis une session graphique, ou sans écran avec un affichage virtuel :\n"
                   "    xvfb-run -a quenor\n",
                   stderr);
        return 1;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The framework's forms, for the application object's whole life.
    const TKDInstalledForms forms;
    g_Appli = new TKDAppli(arguments);
    TAssistantAppliUi ui;
    g_Appli->SetUi(&ui);
    int code = 0;
    try {
        TApplication application(argc, argv);
        TApplication::SetOnException([](QObject *, const Exception &e) { g_Appli->HandleException(e); });
        // The report generator's services, the printer object included: it is
        // made on first use and freed with them, before the application.
        const RGInstalledServices reportServices;
        g_Appli->SetAllowMultipleInstances(true);
        g_Appli->SetTitleMessage(2500);
        g_Appli->Start();
        const AssistantReglages reglages = AssistantReglages::depuisEnvironnement();
        TApplication::SetTitle(reglages.titre);
        AssistantServices services;
        services.reglages = reglages;
        std::unique_ptr<TfAssistantQUENor> fenetre;
        try {
            fenetre = std::make_unique<TfAssistantQUENor>(services);
            fenetre->show();
        } catch (...) {
            kdHandleException(nullptr);
        }
        if (fenetre && !g_Appli->Terminating())
            code = application.exec();
        fenetre.reset();
    } catch (const std::exception &e) {
        g_Appli->HandleException(e);
        code = 1;
    }
    TApplication::SetOnException({});
    g_Appli->SetUi(nullptr);
    delete g_Appli;
    g_Appli = nullptr;
    return code;
}
