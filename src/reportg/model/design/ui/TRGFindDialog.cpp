/*
 * Builds a small search window that holds the user's search settings but does no searching itself.
 * The owner sets OnFind, opens the window with Execute and, when OnFind is called, reads the text,
 * options and direction back through the getters. The widgets are the sole store of these
 * settings, so setters and user input change the same state.
 */
#include "TRGFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Every widget gets the dialog or the group box as parent, so Qt deletes them with the window and
// the member pointers need no cleanup.
TRGFindDialog::TRGFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Rechercher"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("&Rechercher :"), this), 0, 0);
    eFindText = new QLineEdit(this);
    eFindText->setObjectName(QStringLiteral("eFindText"));
    layout->addWidget(eFindText, 0, 1, 1, 2);

    auto *options = new QVBoxLayout;
    cbWholeWord = new QCheckBox(QStringLiteral("&Mot entier"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    options->addWidget(cbWholeWord);
    cbMatchCase = new QCheckBox(QStringLiteral("Respecter la &casse"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    options->addWidget(cbMatchCase);
    layout->addLayout(options, 1, 0, 1, 2);

    // Radio buttons with the same parent exclude one another; placing both in this box is what
    // makes up and down alternatives.
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    rbUp = new QRadioButton(QStringLiteral("&Haut"), direction);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("&Bas"), direction);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    // One button has to start checked, or Down() would answer false with no direction chosen.
    rbDown->setChecked(true);
    directionLayout->addWidget(rbUp);
    directionLayout->addWidget(rbDown);
    layout->addWidget(direction, 1, 2);

    auto *buttons = new QVBoxLayout;
    bFindNext = new QPushButton(QStringLiteral("&Suivant"), this);
    bFindNext->setObjectName(QStringLiteral("bFindNext"));
    // Enter in the text field then starts the search.
    bFindNext->setDefault(true);
    buttons->addWidget(bFindNext);
    bCancel = new QPushButton(QStringLiteral("Annuler"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(bCancel);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 3, 2, 1);

    // Goes through Find, so a click and a call from code take the same path.
    connect(bFindNext, &QPushButton::clicked, this, [this] { Find(); });
    // Rejecting hides the window without deleting it here, so the text and options are still there
    // at the next Execute.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TRGFindDialog::FindText() const
{
    return eFindText->text();
}

void TRGFindDialog::SetFindText(const QString &text)
{
    eFindText->setText(text);
}

bool TRGFindDialog::WholeWord() const
{
    return cbWholeWord->isChecked();
}

void TRGFindDialog::SetWholeWord(bool value)
{
    cbWholeWord->setChecked(value);
}

bool TRGFindDialog::MatchCase() const
{
    return cbMatchCase->isChecked();
}

void TRGFindDialog::SetMatchCase(bool value)
{
    cbMatchCase->setChecked(value);
}

bool TRGFindDialog::Down() const
{
    return rbDown->isChecked();
}

// Checks the opposite button instead of unchecking rbDown, because Qt ignores an uncheck on the
// checked button of an exclusive group.
void TRGFindDialog::SetDown(bool value)
{
    (value ? rbDown : rbUp)->setChecked(true);
}

// Returns at once, before the user has searched. When the window is already open, raise brings it
// forward, and the selected text lets typing replace the previous search.
void TRGFindDialog::Execute()
{
    show();
    raise();
    eFindText->selectAll();
    eFindText->setFocus();
}

void TRGFindDialog::Find()
{
    // Calling an empty std::function throws, so a dialog without a listener does nothing here.
    if (OnFind)
        OnFind();
}
