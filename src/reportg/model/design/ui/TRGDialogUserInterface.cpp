/*
 * Asks the user the report side's questions through modal windows and hands each answer back as a
 * bool plus an in-out argument. The message methods build a box, show it and compare its modal
 * result with the one agreeing button. The colour, font and file methods first check for a widget
 * application and answer as if cancelled without one; they write the caller's argument after the
 * user has accepted. The two file choosers share the last folder used, so a save influences where
 * a later open starts, and the reverse.
 */
#include "TRGDialogUserInterface.h"

#include "TRGFormSelectFieldKind.h"
#include "TRGSelectIterationAndFieldDlg.h"
#include "platform/ui/InputQuery.h"
#include "platform/ui/MessageDialog.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

#include "platform/graphics/TFont.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QStandardPaths>

void TRGDialogUserInterface::ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind)
{
    // A kind other than Error or Warning falls through to the information box.
    const TMsgDlgType type = kind == TRGMessageKind::Error     ? mtError
                             : kind == TRGMessageKind::Warning ? mtWarning
                                                               : mtInformation;
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(text, type, {mbOK});
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    dialog->ShowModal();
}

bool TRGDialogUserInterface::ConfirmWarning(const QString &text, const QString &caption)
{
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(text, mtWarning, {mbOK, mbCancel});
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    // Cancel, or closing the box in another way, counts as a refusal, because the answer is
    // compared with mrOk alone.
    return dialog->ShowModal() == mrOk;
}

bool TRGDialogUserInterface::ConfirmYesNo(const QString &text)
{
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(text, mtConfirmation, {mbYes, mbNo});
    return dialog->ShowModal() == mrYes;
}

bool TRGDialogUserInterface::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    // The leading :: picks the platform's free function; without it the name would find this
    // method again and recurse without end.
    return ::InputQuery(Caption, Prompt, Value);
}

// Cancelling leaves Chosen as it was. After an OK it holds an index into Candidates, or -1
// together with a false result when the field isn't among them.
bool TRGDialogUserInterface::SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen)
{
    TRGRefCustomFields fields(false);
    for (TRGCustomField *field : Candidates)
        fields.Add(field);
    TRGFormSelectFieldKind dialog(&fields);
    if (dialog.ShowModal() != mrOk)
        return false;
    // The position is looked up by pointer, not taken from the row number, since the dialog skips
    // entries without a field and its rows can then be out of step with Candidates. A field listed
    // twice gives its first position.
    Chosen = int(Candidates.indexOf(dialog.SelectedField()));
    return Chosen >= 0;
}

bool TRGDialogUserInterface::ExecuteSelectIterationAndField(TRGSelectIterationAndFieldPresenter &Dialog)
{
    TRGSelectIterationAndFieldDlg dialog(Dialog);
    return dialog.ShowModal() == mrOk;
}

bool TRGDialogUserInterface::ChooseColor(TColor &Color)
{
    // Widget dialogs need a QApplication. The cast gives null for a plain QCoreApplication as well
    // as for no application at all.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QColor chosen = QColorDialog::getColor(ColorToQColor(ColorToRGB(Color)), QApplication::activeWindow(),
                                                 QString(), QColorDialog::DontUseNativeDialog);
    // Qt returns an invalid colour when the dialog is cancelled; Color then keeps its value.
    if (!chosen.isValid())
        return false;
    Color = QColorToColor(chosen);
    return true;
}

bool TRGDialogUserInterface::ChooseFont(TFont &Font)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QFont start(Font.Name());
    // Qt wants a point size above zero, so the sign is dropped and zero is raised: -12 becomes 12
    // and 0 becomes 1.
    start.setPointSize(qMax(1, qAbs(Font.Size())));
    start.setBold(Font.Style() & FontStyleBit(fsBold));
    start.setItalic(Font.Style() & FontStyleBit(fsItalic));
    start.setUnderline(Font.Style() & FontStyleBit(fsUnderline));
    start.setStrikeOut(Font.Style() & FontStyleBit(fsStrikeOut));
    bool ok = false;
    // On cancel getFont returns the starting font, which looks like a real choice, so ok is what
    // tells the two apart.
    const QFont chosen =
        QFontDialog::getFont(&ok, start, QApplication::activeWindow(), QString(), QFontDialog::DontUseNativeDialog);
    if (!ok)
        return false;
    // Built up from nothing, so that a style the user switched off is removed from the font too.
    TFontStyles style = 0;
    if (chosen.bold())
        style |= FontStyleBit(fsBold);
    if (chosen.italic())
        style |= FontStyleBit(fsItalic);
    if (chosen.underline())
        style |= FontStyleBit(fsUnderline);
    if (chosen.strikeOut())
        style |= FontStyleBit(fsStrikeOut);
    Font.SetName(chosen.family());
    // Qt reports -1 for a font sized in pixels; the old size is kept in that case.
    if (chosen.pointSize() > 0)
        Font.SetSize(chosen.pointSize());
    Font.SetStyle(style);
    return true;
}

// "Text (*.txt)|*.txt|Images|*.png;*.jpg" becomes "Text (*.txt);;Images (*.png *.jpg)": the first
// description already has its parentheses and is kept, the second receives its patterns, with
// spaces in place of semicolons.
QString TRGDialogUserInterface::FileDialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    // The step of two walks whole pairs; a last description without patterns is dropped. An empty
    // filter splits into one empty part, so the loop doesn't run and the result is empty.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (patterns.isEmpty())
            continue;
        // Qt reads the patterns from the parentheses of each line.
        lines << (description.contains(QLatin1Char('(')) ? description
                                                          : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return lines.join(QStringLiteral(";;"));
}

bool TRGDialogUserInterface::ChooseSaveFileName(const TRGSaveFileDialog &dialog, QString &fileName)
{
    // A program without a display has no one to ask.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // Each candidate folder is checked on disk, as a remembered one may have been removed since;
    // m_lastFolder is also empty until a first file has been chosen.
    QString folder = dialog.InitialFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_lastFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    QFileDialog box(QApplication::activeWindow(), dialog.Title, folder);
    // The same dialog on every desktop, and one that keys reach.
    box.setOption(QFileDialog::DontUseNativeDialog);
    // In this mode Qt asks before an existing file is taken, as long as DontConfirmOverwrite isn't
    // set.
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    const QString filter = FileDialogFilter(dialog.Filter);
    if (!filter.isEmpty())
        box.setNameFilter(filter);
    // Qt adds this suffix to a typed name that has none.
    box.setDefaultSuffix(dialog.DefaultExtension);
    // Just the name is proposed, without its path, so that the folder settled above stays in
    // force: "/old/a.txt" proposes "a.txt".
    if (!fileName.isEmpty())
        box.selectFile(QFileInfo(fileName).fileName());
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    const QString chosen = box.selectedFiles().constFirst();
    // The folder must exist: the dialog takes a typed name as it stands.
    if (!QFileInfo(QFileInfo(chosen).absolutePath()).isDir())
        return false;
    // Both values are written after the last check, so a refused or cancelled dialog changes
    // neither the caller's name nor the remembered folder.
    fileName = QDir::cleanPath(chosen);
    m_lastFolder = QFileInfo(fileName).absolutePath();
    return true;
}

bool TRGDialogUserInterface::ChooseOpenFileName(const TRGOpenFileDialog &dialog, QString &fileName)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The folder of the current file goes before the remembered one. If that folder no longer
    // exists, the documents folder is next, without trying m_lastFolder.
    QString folder = fileName.isEmpty() ? m_lastFolder : QFileInfo(fileName).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    QFileDialog box(QApplication::activeWindow(), dialog.Title, folder);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog accepts existing files only in this mode, which is why no folder check follows as
    // it does when saving.
    box.setFileMode(QFileDialog::ExistingFile);
    const QString filter = FileDialogFilter(dialog.Filter);
    if (!filter.isEmpty())
        box.setNameFilter(filter);
    box.setDefaultSuffix(dialog.DefaultExtension);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    fileName = QDir::cleanPath(box.selectedFiles().constFirst());
    m_lastFolder = QFileInfo(fileName).absolutePath();
    return true;
}
