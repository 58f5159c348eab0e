#pragma once
// The report side's one user-interface seam: the program answers it with the
// framework's dialogs, tests by script. Later parts of the model add their
// questions here.
#include "platform/rtl/Color.h"

#include <QList>
#include <QString>

class TBrush;
class TFont;
class TPen;
class TRGCustomField;
class TRGSelectIterationAndFieldPresenter;

enum class TRGMessageKind { Information, Warning, Error };

// A save dialog: read-only files hidden, the current folder left as it is,
// the chosen path must exist. Filter in the platform's form
// "Description (*.ext)|*.ext"; empty for all files.
struct TRGSaveFileDialog
{
    QString Title;
    QString Filter;
    QString DefaultExtension;
    QString InitialFolder;
};

// An open dialog: the chosen file must exist, the read-only box is hidden.
// Filter in the platform's form "Description (*.ext)|*.ext".
struct TRGOpenFileDialog
{
    QString Title;
    QString Filter;
    QString DefaultExtension;
};

class IRGReportUserInterface
{
public:
    virtual ~IRGReportUserInterface() = default;
    // A modal message box with an OK button.
    virtual void ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind) = 0;
    // A modal warning box with OK and Cancel; true for OK. A program
    // without windows has no one to ask: cancelled.
    virtual bool ConfirmWarning(const QString &text, const QString &caption)
    {
        Q_UNUSED(text);
        Q_UNUSED(caption);
        return false;
    }
    // Asks for a file to write; false when the user cancels. A program
    // without windows has no one to ask: cancelled.
    virtual bool ChooseSaveFileName(const TRGSaveFileDialog &dialog, QString &fileName)
    {
        Q_UNUSED(dialog);
        Q_UNUSED(fileName);
        return false;
    }
    // Asks for an existing file to read; false when the user cancels. A
    // program without windows has no one to ask: cancelled.
    virtual bool ChooseOpenFileName(const TRGOpenFileDialog &dialog, QString &fileName)
    {
        Q_UNUSED(dialog);
        Q_UNUSED(fileName);
        return false;
    }
    // The field-kind choice among fields of one name: Chosen is the index
    // of the candidate picked; false when the user cancels. A program
    // without windows has no one to ask: cancelled.
    virtual bool SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen)
    {
        Q_UNUSED(Candidates);
        Q_UNUSED(Chosen);
        return false;
    }
    // Shows the iteration and field selection dialog modally over the rules
    // Dialog holds (filled); true when it closes with OK. A program without
    // windows has no one to ask: cancelled.
    virtual bool ExecuteSelectIterationAndField(TRGSelectIterationAndFieldPresenter &Dialog)
    {
        Q_UNUSED(Dialog);
        return false;
    }
    // The colour dialog, opened on Color; on OK Color is the colour chosen,
    // when cancelled it is left as it was and the answer is false. A program
    // without windows has no one to ask: cancelled.
    virtual bool ChooseColor(TColor &Color)
    {
        Q_UNUSED(Color);
        return false;
    }
    // The font dialog, opened on Font; Font is written only on OK. A program
    // without windows has no one to ask: cancelled.
    virtual bool ChooseFont(TFont &Font)
    {
        Q_UNUSED(Font);
        return false;
    }
    // The pen dialog: edits Pen in place (its visibility too for a chart
    // pen) and puts it back as it was when cancelled; true on OK. A program
    // without windows has no one to ask: cancelled.
    virtual bool EditPen(TPen &Pen)
    {
        Q_UNUSED(Pen);
        return false;
    }
    // The brush dialog: edits Brush in place and puts it back as it was when
    // cancelled; true on OK. A program without windows has no one to ask:
    // cancelled.
    virtual bool EditBrush(TBrush &Brush)
    {
        Q_UNUSED(Brush);
        return false;
    }
    // A confirmation with the buttons Yes and No; true for Yes. A program
    // without windows has no one to ask: No.
    virtual bool ConfirmYesNo(const QString &text)
    {
        Q_UNUSED(text);
        return false;
    }
    // The input box: Caption, Prompt and an edit holding Value; on OK Value
    // is what was typed and the answer true. A program without windows has
    // no one to ask: cancelled, Value untouched.
    virtual bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
    {
        Q_UNUSED(Caption);
        Q_UNUSED(Prompt);
        Q_UNUSED(Value);
        return false;
    }
};

// The interface in force: the one installed last, else one that writes the
// messages to the diagnostic log (a program without windows).
IRGReportUserInterface &rgUserInterface();
// Installs ui (not owned; nullptr restores the default). Returns the previous one.
IRGReportUserInterface *rgSetUserInterface(IRGReportUserInterface *ui);
