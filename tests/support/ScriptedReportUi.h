#pragma once
// The report side's user interface answered by script, installed from
// construction to destruction (the one installed before comes back then).
// Everything asked is recorded; each question has its scripted answer.
#include "reportg/model/base/IRGReportUserInterface.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"
#include "reportg/model/design/TRGSelectIterationAndFieldPresenter.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace testsupport {

class ScriptedReportUi : public IRGReportUserInterface
{
public:
    ScriptedReportUi() : m_previous(rgSetUserInterface(this)) {}
    ~ScriptedReportUi() override { rgSetUserInterface(m_previous); }
    ScriptedReportUi(const ScriptedReportUi &) = delete;
    ScriptedReportUi &operator=(const ScriptedReportUi &) = delete;

    void ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind) override
    {
        messages << text;
        boxes << QStringLiteral("%1 | %2 | %3").arg(caption, text).arg(int(kind));
    }
    bool ConfirmWarning(const QString &text, const QString &) override
    {
        warnings << text;
        return answerOk;
    }
    // Answers fileName; cancels when it is empty.
    bool ChooseSaveFileName(const TRGSaveFileDialog &dialog, QString &chosen) override
    {
        dialogs << dialog;
        offered << chosen;
        if (fileName.isEmpty())
            return false;
        chosen = fileName;
        return true;
    }
    // Answers openFileName; cancels when it is empty.
    bool ChooseOpenFileName(const TRGOpenFileDialog &dialog, QString &chosen) override
    {
        openDialogs << dialog;
        if (openFileName.isEmpty())
            return false;
        chosen = openFileName;
        return true;
    }
    // Answers the candidate at kindAnswer; a negative one cancels.
    bool SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen) override
    {
        offeredKinds = Candidates;
        Chosen = kindAnswer;
        return kindAnswer >= 0;
    }
    // Answers with selectionAnswer (OK when it returns true); cancels without one.
    bool ExecuteSelectIterationAndField(TRGSelectIterationAndFieldPresenter &Dialog) override
    {
        ++selectionsShown;
        shownNodes.clear();
        for (const auto &node : Dialog.Nodes())
            shownNodes << node.Text;
        return selectionAnswer ? selectionAnswer(Dialog) : false;
    }
    // Answers colorAnswer; cancels when it is clNone.
    bool ChooseColor(TColor &Color) override
    {
        colorsOffered << Color;
        if (colorAnswer == clNone)
            return false;
        Color = colorAnswer;
        return true;
    }
    // Each answer edits the object and says OK (true) or cancel; without
    // one, cancelled.
    bool ChooseFont(TFont &Font) override
    {
        ++fontsShown;
        return fontAnswer ? fontAnswer(Font) : false;
    }
    bool EditPen(TPen &Pen) override
    {
        pensShown << &Pen;
        return penAnswer ? penAnswer(Pen) : false;
    }
    bool EditBrush(TBrush &Brush) override
    {
        brushesShown << &Brush;
        return brushAnswer ? brushAnswer(Brush) : false;
    }
    bool ConfirmYesNo(const QString &text) override
    {
        questions << text;
        return answerYes;
    }
    // Answers inputAnswer; cancels when inputCancels.
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override
    {
        inputs << QStringLiteral("%1 | %2 | %3").arg(Caption, Prompt, Value);
        if (inputCancels)
            return false;
        Value = inputAnswer;
        return true;
    }

    // Message boxes: their texts, and "caption | text | kind" of each.
    QStringList messages;
    QStringList boxes;
    // Warnings: their texts; answered OK when answerOk.
    bool answerOk = false;
    QStringList warnings;
    // Save dialogs: each dialog and the name it was offered.
    QString fileName;
    QList<TRGSaveFileDialog> dialogs;
    QStringList offered;
    // Open dialogs: each dialog asked, answered with openFileName.
    QString openFileName;
    QList<TRGOpenFileDialog> openDialogs;
    // Field-kind choices: the candidates last offered.
    int kindAnswer = -1;
    QList<TRGCustomField *> offeredKinds;
    // Iteration and field selections: how many were shown, the last one's tree.
    std::function<bool(TRGSelectIterationAndFieldPresenter &)> selectionAnswer;
    int selectionsShown = 0;
    QStringList shownNodes;
    // Colour dialogs: the colour each opened on.
    TColor colorAnswer = clNone;
    QList<TColor> colorsOffered;
    // Font, pen and brush dialogs: how many fonts, which pens and brushes.
    std::function<bool(TFont &)> fontAnswer;
    int fontsShown = 0;
    std::function<bool(TPen &)> penAnswer;
    QList<TPen *> pensShown;
    std::function<bool(TBrush &)> brushAnswer;
    QList<TBrush *> brushesShown;
    // Yes/No confirmations: their texts; answered Yes when answerYes.
    bool answerYes = false;
    QStringList questions;
    // Input boxes: "caption | prompt | value offered" of each.
    QString inputAnswer;
    bool inputCancels = false;
    QStringList inputs;

private:
    IRGReportUserInterface *m_previous;
};

} // namespace testsupport
