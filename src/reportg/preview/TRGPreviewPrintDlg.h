#pragma once
// The dialog shown while the preview prints all its pages. The work starts
// once it is on screen; between pages it serves only its own window, and
// Enter, Escape or its cancel button cancel the job (the printer's Abort).
// It closes itself when the work ends; an exception of the work is raised
// again by Run once it has closed.
#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class TRGPreviewScrollBox;

class TRGPreviewPrintDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TRGPreviewPrintDlg(QWidget *parent = nullptr);

    bool Cancelled = false;
    // Label format with one %d: the page being printed.
    QString FormatText;
    TRGPreviewScrollBox *Preview = nullptr;
    // Called after each page printed (tests press keys there).
    std::function<void(int pageIndex)> OnPagePrinted;

    // Shows the dialog modally, then raises what the work raised.
    void Run();
    QString LabelText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void work();

    QLabel *m_label;
    bool m_working = false;
    std::exception_ptr m_failure;
};
