#pragma once
// The preview's tool bar: close, the three zoom modes (one group), page
// moves, printing and PDF, the number of the page shown and, under them,
// the word-processing bar for the word-processing editors of an edited
// page (shown only while the page holds one).
#include "TRGFramePreview.h"

#include <QPointer>

class QButtonGroup;
class QLabel;
class QToolButton;
class TRGWPEditToolBar;

class TRGPreviewToolBar : public TRGFramePreview
{
    Q_OBJECT

public:
    explicit TRGPreviewToolBar(QWidget *parent = nullptr);
    ~TRGPreviewToolBar() override;

    // The page number and, in an input grid from the first page of a
    // document on, the first, last and print-all buttons hidden for good.
    virtual void UpdatePageInfo();
    // The button of the zoom mode in force goes down.
    void UpdateZoomButtons();

    // After every paint of the page: whether the page holds a word-processing
    // editor; if so, entering any of its editors (re)attaches the bar, which
    // serves the focused word-processing editor, if any. Then the height.
    void AfterPaint();
    // On entering an editor: the bar serves sender when it is a
    // word-processing editor, none otherwise.
    void AttachWPToolBar(QWidget *sender);
    // The bar shows, and the frame grows by its height, only for an edited
    // page holding a word-processing editor.
    void UpdateHeight();
    bool HasWPEdit() const { return m_hasWPEdit; }
    int BaseHeight() const { return m_baseHeight; }

    QToolButton *ExitSpeedButton = nullptr;
    QToolButton *sbZoomToFit = nullptr;
    QToolButton *sbZoomToWidth = nullptr;
    QToolButton *sbZoomNormal = nullptr;
    QToolButton *FirstPageSpeedButton = nullptr;
    QToolButton *PreviousPageSpeedButton = nullptr;
    QToolButton *NextPageSpeedButton = nullptr;
    QToolButton *LastPageSpeedButton = nullptr;
    QToolButton *PrintPageSpeedButton = nullptr;
    QToolButton *PrintReportSpeedButton = nullptr;
    QToolButton *PrintPDFPageSpeedButton = nullptr;
    QToolButton *PrintPDFReportSpeedButton = nullptr;
    QLabel *PageNumberLabel = nullptr;
    TRGWPEditToolBar *RGWPEditToolbar = nullptr;

protected:
    void PreviewChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *addButton(int left, const QString &hint, const QString &bitmap, void (TRGPreviewToolBar::*click)());
    void ExitSpeedButtonClick();
    void sbZoomToFitClick();
    void sbZoomToWidthClick();
    void sbZoomNormalClick();
    void FirstPageSpeedButtonClick();
    void PreviousPageSpeedButtonClick();
    void NextPageSpeedButtonClick();
    void LastPageSpeedButtonClick();
    void PrintPageSpeedButtonClick();
    void PrintReportSpeedButtonClick();
    void PrintPDFPageSpeedButtonClick();
    void PrintPDFReportSpeedButtonClick();
    void zoomTo(quint8 mode);

    void unhookPreview();

    QButtonGroup *m_zoomGroup;
    int m_baseHeight;
    bool m_hasWPEdit = false;
    // The preview whose page control runs AfterPaint.
    QPointer<TRGPreviewScrollBox> m_hooked;
};
