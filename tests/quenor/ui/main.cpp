// The main of the wizard's window tests: the platform application, as the
// program starts it, so that what leaves an event handler ends where it
// ends in the program: a silent abort at the catch point, anything else
// with the application object (its warning box or its error form).
#include "kordan/app/kdAppli.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // A test without the application object has no handler: what reaches
    // the catch point then fails the test instead of opening a message box.
    TApplication::SetOnException([](QObject *, const Exception &e) {
        if (g_Appli)
            g_Appli->HandleException(e);
        else
            ADD_FAILURE() << "an exception left an event handler: " << e.Message().toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    TApplication::SetOnException({});
    return code;
}
