/*
 * Routes messages to the one interface installed for the whole process, or to a logger while none
 * is installed.
 */
#include "IRGReportUserInterface.h"

#include <QDebug>

namespace {

class LoggedMessages : public IRGReportUserInterface
{
public:
    void ShowMessage(const QString &text, const QString &caption, TRGMessageKind) override
    {
        qWarning().noquote() << caption << text;
    }
};

LoggedMessages loggedMessages;
IRGReportUserInterface *installed = nullptr;

} // namespace

IRGReportUserInterface &rgUserInterface()
{
    return installed ? *installed : loggedMessages;
}

// Hands back the previous pointer so that a caller can restore it; null brings the logger back.
// Nothing is owned here, so ui must outlive its installation.
IRGReportUserInterface *rgSetUserInterface(IRGReportUserInterface *ui)
{
    IRGReportUserInterface *previous = installed;
    installed = ui;
    return previous;
}
