#pragma once
// The report side's user interface in a program with windows: messages in
// the platform's message box, the field-kind choice in the homonym dialog.
#include "reportg/model/core/IRGReportUserInterface.h"

class TRGDialogUserInterface : public IRGReportUserInterface
{
public:
    void ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind) override;
    bool ConfirmWarning(const QString &text, const QString &caption) override;
    // The homonym dialog, modal; false when it is cancelled.
    bool SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen) override;
};
