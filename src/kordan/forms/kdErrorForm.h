#pragma once
// The error form: what the application object shows for every logged
// exception before the program ends. The exception's error-log lines in a
// read-only memo, a button that closes the form (it reads "&Quitter" since
// the program then ends), one that prints the lines and the fault report,
// and an e-mail button that stays hidden (no support-mail hook exists).
#include "kordan/app/kdErrorFormData.h"
#include "kdForm.h"

class QFrame;
class QPlainTextEdit;
class QPrinter;
class TKDButton;

class TKDErrorForm : public TKDForm
{
    Q_OBJECT

public:
    explicit TKDErrorForm(const TKDErrorFormData &data, QWidget *parent = nullptr);
    ~TKDErrorForm() override;

    // Creates the form, shows it modally and frees it.
    static void Execute(const TKDErrorFormData &data);

    QFrame *pTitle;
    QPlainTextEdit *mTitle;
    QPlainTextEdit *mErrMess;
    QFrame *pButtons;
    TKDButton *bbQuit;
    TKDButton *bbPrint;
    TKDButton *bbEMail;

    // The fault report handed to the form; empty when there is none.
    const QString &Report() const { return m_data.Report(); }

    // Where bbPrint prints; not owned. Null: the default printer.
    void SetPrinter(QPrinter *printer) { m_printer = printer; }

    void bbQuitClick();
    // Every line of mErrMess, then two empty lines and the report when there
    // is one; a printer error raises EInOutError.
    void bbPrintClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The header grows to show its two lines whole when they wrap.
    void fitTitle();
    TKDErrorFormData m_data;
    QPrinter *m_printer = nullptr;
};
