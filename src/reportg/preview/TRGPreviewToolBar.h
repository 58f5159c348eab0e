#pragma once
// The preview's tool bar: close, the three zoom modes (one group), page
// moves, printing and PDF, and the number of the page shown.
#include "TRGFramePreview.h"

class QButtonGroup;
class QLabel;
class QToolButton;

class TRGPreviewToolBar : public TRGFramePreview
{
    Q_OBJECT

public:
    explicit TRGPreviewToolBar(QWidget *parent = nullptr);

    // The page number and, in an input grid from the first page of a
    // document on, the first, last and print-all buttons hidden for good.
    virtual void UpdatePageInfo();
    // The button of the zoom mode in force goes down.
    void UpdateZoomButtons();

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

protected:
    void PreviewChanged() override;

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

    QButtonGroup *m_zoomGroup;
    int m_baseHeight;
};
