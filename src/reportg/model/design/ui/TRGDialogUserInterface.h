#pragma once
// The report side's user interface in a program with windows: messages in
// the platform's message box, file names in the save dialog, the field-kind
// choice in the homonym dialog, colours and fonts in Qt's dialogs. The pen
// and brush dialogs belong to the charts, whose interface derives this one.
#include "reportg/model/base/IRGReportUserInterface.h"

class TRGDialogUserInterface : public IRGReportUserInterface
{
public:
    void ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind) override;
    bool ConfirmWarning(const QString &text, const QString &caption) override;
    // The save dialog, opened in the question's folder, else in the folder
    // of the last file chosen, else in the documents folder; an existing
    // file is replaced only once the user agrees. Cancelled when the program
    // has no display.
    bool ChooseSaveFileName(const TRGSaveFileDialog &dialog, QString &fileName) override;
    // The open dialog, in the folder of the last file chosen; cancelled when
    // the program has no display.
    bool ChooseOpenFileName(const TRGOpenFileDialog &dialog, QString &fileName) override;
    // The homonym dialog, modal; false when it is cancelled.
    bool SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen) override;
    // The iteration and field selection window, modal; false when it is
    // cancelled.
    bool ExecuteSelectIterationAndField(TRGSelectIterationAndFieldPresenter &Dialog) override;
    // The colour and font dialogs, modal; cancelled when the program has no
    // display. The font's name, size and styles are chosen; its colour stays.
    bool ChooseColor(TColor &Color) override;
    bool ChooseFont(TFont &Font) override;
    // The platform's message box with Yes and No, and its input box.
    bool ConfirmYesNo(const QString &text) override;
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override;

    // The dialog's filter from the platform's "Description (*.ext)|*.ext"
    // pairs: "Description (*.ext)", one per line of Qt's ";;" list.
    static QString FileDialogFilter(const QString &filter);

private:
    QString m_lastFolder;
};
