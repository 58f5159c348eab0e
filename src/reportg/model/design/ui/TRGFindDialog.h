#pragma once
// The pickers' find dialog (Qt has none): a text, whole word, match case
// and a direction. "Suivant" tells OnFind; the dialog stays open.
#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TRGFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TRGFindDialog(QWidget *parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString &text);
    bool WholeWord() const;
    void SetWholeWord(bool value);
    bool MatchCase() const;
    void SetMatchCase(bool value);
    // Searching downwards (the default).
    bool Down() const;
    void SetDown(bool value);

    // Shows the dialog (not modal) with its text selected.
    void Execute();
    // What "Suivant" does; callable without the window.
    void Find();

    std::function<void()> OnFind;

    QLineEdit *eFindText = nullptr;
    QCheckBox *cbWholeWord = nullptr;
    QCheckBox *cbMatchCase = nullptr;
    QRadioButton *rbUp = nullptr;
    QRadioButton *rbDown = nullptr;
    QPushButton *bFindNext = nullptr;
    QPushButton *bCancel = nullptr;
};
