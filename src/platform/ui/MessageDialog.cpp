/*
 * Builds a message form from a text, a kind and a set of buttons. The kind chooses the title and
 * icon; the table of button kinds supplies each button's name, caption and modal result. Buttons
 * are found again by object name, which is how the constructor picks the ones answering Enter and
 * Escape once the row is filled.
 */
#include "MessageDialog.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The rows must stay in the order of TMsgDlgBtn, because Button uses the enum value as index into
// the table. The same order places the buttons from left to right, whatever order the caller named
// them in.
struct ButtonKind
{
    TMsgDlgBtn button;
    const char *name;
    const char *caption;
    TModalResult result;
};

// The help button ends nothing: no help system answers its context here.
constexpr ButtonKind Kinds[] = {
    {mbYes, "Yes", "&Oui", mrYes},
    {mbNo, "No", "&Non", mrNo},
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Annuler", mrCancel},
    {mbAbort, "Abort", "&Abandonner", mrAbort},
    {mbRetry, "Retry", "&Réessayer", mrRetry},
    {mbIgnore, "Ignore", "&Ignorer", mrIgnore},
    {mbAll, "All", "&Tous", mrAll},
    {mbNoToAll, "NoToAll", "N&on à tout", mrNoToAll},
    {mbYesToAll, "YesToAll", "Oui à &tout", mrYesToAll},
    {mbHelp, "Help", "&Aide", mrNone},
};

QString captionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Avertissement");
    case mtError:
        return QStringLiteral("Erreur");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirmation");
    case mtCustom:
        break;
    }
    // A custom message has no title of its own and takes the application's.
    return TApplication::Title();
}

QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    // Reached for confirmations; the constructor asks for no icon when the type is mtCustom.
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

TMessageForm::TMessageForm(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons)
    : m_message(message), m_type(type)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(captionOf(type));
    setWindowFlag(Qt::Dialog);

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    if (type != mtCustom) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon);
    }
    // The system's texts break lines with CR LF.
    auto *text = new QLabel(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    text->setObjectName(QStringLiteral("Message"));
    // Plain text shows "<" and "&" in a message as they are, instead of reading them as markup.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(text, 1);
    layout->addLayout(body);

    auto *row = new QHBoxLayout;
    row->addStretch();
    // An empty set would leave a dialog without a button to close it.
    if (buttons.isEmpty())
        buttons = {mbOK};
    for (const ButtonKind &kind : Kinds) {
        if (!buttons.contains(kind.button))
            continue;
        auto *b = new TButton(this);
        // The name is the key Button searches by, so renaming a button makes it impossible to
        // find.
        b->setObjectName(QString::fromLatin1(kind.name));
        b->setText(QString::fromUtf8(kind.caption));
        b->SetModalResult(kind.result);
        row->addWidget(b);
        m_buttons << b;
    }
    row->addStretch();
    layout->addLayout(row);

    // OK is preferred to Yes. With neither, as for Abort, Retry and Ignore, no button is made the
    // default here.
    TButton *byDefault = Button(mbOK) ? Button(mbOK) : Button(mbYes);
    if (byDefault)
        byDefault->SetDefault(true);
    // The first present of Cancel, No and OK answers Escape. With Yes and No, Yes is the default
    // and No the cancel button; with OK alone, OK is both.
    TButton *cancel = Button(mbCancel) ? Button(mbCancel) : Button(mbNo) ? Button(mbNo) : Button(mbOK);
    if (cancel)
        cancel->SetCancel(true);
    // Comes last, so that the size takes in the text and the buttons.
    adjustSize();
}

TButton *TMessageForm::Button(TMsgDlgBtn button) const
{
    // Gives nullptr for a button that was not asked for; the constructor relies on this when it
    // chooses.
    for (TButton *b : m_buttons)
        if (b->objectName() == QLatin1String(Kinds[button].name))
            return b;
    return nullptr;
}

std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    // The caller owns the form, which is destroyed with the returned pointer.
    return std::make_unique<TMessageForm>(Msg, DlgType, Buttons);
}
