#pragma once
// The standard preview form: the tool bar above the preview, the explorer
// beside it (built hidden). Shown maximised, it shows the first page when
// it appears, refuses to close while all pages print, and frees itself
// once closed.
#include "reportg/model/core/TRGPreview.h"

#include <QWidget>

class QSplitter;
class TRGFramePreview;
class TRGPreviewExplorer;
class TRGPreviewScrollBox;
class TRGPreviewToolBar;

class TRGStandardPreview : public QWidget, public TRGPreviewForm
{
    Q_OBJECT

public:
    explicit TRGStandardPreview(QWidget *parent = nullptr);
    ~TRGStandardPreview() override;

    TRGPreviewScrollBox *Preview() const { return m_preview; }
    TRGPreviewToolBar *ToolBar() const { return RGPreviewToolbar; }
    TRGPreviewExplorer *Explorer() const { return RGPreviewExplorer; }
    // Shows or hides a frame and links it to the preview (or unlinks it).
    void ShowFrame(TRGFramePreview *frame, bool visible);

    // TRGPreviewForm
    bool IsStandardPreview() const override { return true; }
    void HideZoomButtons() override;
    void HidePDFButtons() override;
    void SetCaption(const QString &caption) override { setWindowTitle(caption); }
    void Show() override;
    // Returns once the form has closed.
    void ShowModal() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TRGPreviewToolBar *RGPreviewToolbar;
    TRGPreviewExplorer *RGPreviewExplorer;
    QSplitter *pBottom;
    TRGPreviewScrollBox *m_preview;
    bool m_shown = false;
};

// Makes the standard preview the one reports generate into by default.
void rgInstallStandardPreview();
