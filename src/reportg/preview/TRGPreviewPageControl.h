#pragma once
// The control that shows the page inside the preview: a white sheet with
// a dark frame and a shadow, then the print's current page. It keeps the
// prints attached to it (normally one); the last attached is the
// preview's print.
#include "reportg/engine/TRGPrint.h"

#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class TRGPreviewEditors;
class TRGPreviewScrollBox;

class TRGPreviewPageControl : public QWidget, public IRGPreviewPageControl
{
    Q_OBJECT

public:
    explicit TRGPreviewPageControl(TRGPreviewScrollBox *preview);
    // Detaches every print first.
    ~TRGPreviewPageControl() override;

    // Adds print unless it is there, makes it the preview's print.
    void AttachPrint(TRGPrint *print);
    // Removes print; the preview's print is cleared when it was print.
    void DetachPrint(TRGPrint *print);
    void DetachAll();
    bool IsAttached(const TRGPrint *print) const;
    // The editors of an attached print in edit mode; null otherwise.
    TRGPreviewEditors *Editors(const TRGPrint *print) const;

    // IRGPreviewPageControl
    void NotifyPageAdded(TRGPageInfo *page) override;
    bool IsInKeyDown() const override;
    void PrintFreed(TRGPrint *print) override { DetachPrint(print); }

    // Runs after each paint (the tool bar's hook).
    std::function<void()> OnAfterPaint;

    // The control's own pop-up menu, made at the first paint of a print
    // that wants field help: one item "Aide" for the area right-clicked.
    // Null until then; owned by the control.
    QMenu *HelpMenu() const { return m_helpMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void provideHelpMenu(const TRGPrint &print);

    TRGPreviewScrollBox *m_preview;
    QMenu *m_helpMenu = nullptr;
    std::vector<TRGPrint *> m_prints;
    std::vector<std::pair<TRGPrint *, TRGPreviewEditors *>> m_editors;
};
