/*
 * Implements the test forms, whose behaviour is steered by the parameters text the host passes: it
 * becomes a child's caption, makes a child refuse to close, or gives a dialog its modal result.
 */
#include "HostTestForms.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/forms/kdManager.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString captionOf(const Variant &params)
{
    return params.isNull() ? QStringLiteral("Fiche") : params.toString();
}

} // namespace

THostTestChild::THostTestChild(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper)
    : TKDForm(owner, params, swapper)
{
    SetFormStyle(fsMDIChild);
    setWindowTitle(captionOf(params));
    (new QVBoxLayout(this))->addWidget(new QLineEdit(this));
    // Reads Params() at the time of the call, not the constructor's params, so a reopened form
    // shows its new text.
    kdm()->OnWindowParmChange = [this](TKDManager *) { setWindowTitle(captionOf(Params())); };
    OnClose = [](QObject *, TCloseAction &action) { action = caFree; };
    // The refusal is an exception, not the bool: it carries the warning's text out to whoever
    // asked for the close.
    OnCloseQuery = [this](QObject *, bool &) {
        if (!Params().isNull() && Params().toString() == QLatin1String("refus"))
            throw EKDWarning(QStringLiteral("Fiche en cours de saisie"));
    };
}

THostTestDialog::THostTestDialog(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper)
    : TKDForm(owner, params, swapper)
{
    setWindowTitle(QStringLiteral("Dialogue"));
}

void THostTestDialog::showEvent(QShowEvent *event)
{
    TKDForm::showEvent(event);
    const auto result = TModalResult(Params().toString().toInt());
    // Deferred to the next event loop pass, so the show event completes before the dialog ends.
    // With this as context, the timer does nothing if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, result] { SetModalResult(result); });
}

THostTestPlainChild::THostTestPlainChild(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("fBloquee"));
    SetFormStyle(fsMDIChild);
}
