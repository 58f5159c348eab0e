#pragma once
// The dialog shown while the preview generates pages ahead. Its work starts
// once it is on screen; between steps it serves only its own window, and
// Enter, Escape or its cancel button stop the generation (the print's
// Aborted flag). It closes itself when the work ends; an exception of the
// work is raised again by Run once it has closed.
#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class TRGPreviewScrollBox;
class TRGPrint;

// The report of print is completely generated.
bool rgIsReportComplete(const TRGPrint &print);

class TRGPrintDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TRGPrintDlg(QWidget *parent = nullptr);

    // Label format with one %d: the page being generated.
    QString FormatText;
    // The report a report move aims at; -1 otherwise.
    int TargetReport = -1;
    // The preview driving the generation; null: Print alone.
    TRGPreviewScrollBox *Preview = nullptr;
    TRGPrint *Print = nullptr;
    // Performs one step and tells whether to go on; unset: go on.
    std::function<bool()> ContinueCheck;

    // Shows the dialog modally, then raises what the work raised.
    void Run();
    QString LabelText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void work();
    void stop();

    QLabel *m_label;
    bool m_working = false;
    std::exception_ptr m_failure;
};
