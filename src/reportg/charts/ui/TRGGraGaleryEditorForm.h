#pragma once
// The series gallery dialog: tabs of series-type pages over a grid of
// miniature charts, OK, "Annuler" and the "&3D" box. Showing it refills the
// process-wide series-type registry; choosing a miniature (double click,
// Enter) closes it with OK. The keys are previewed by the form and move
// the selection by cell.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QWidget;
class TKDButton;
class TTeeGalleryPanel;
class TTeeTabControl;
struct TTeeSeriesType;

class TRGGraGaleryEditorForm : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGGraGaleryEditorForm(QWidget *parent = nullptr);
    ~TRGGraGaleryEditorForm() override;

    TTeeTabControl *TabControl = nullptr;
    TTeeGalleryPanel *GalleryPanel = nullptr;
    QWidget *P1 = nullptr;
    TKDButton *BOk = nullptr;
    TKDButton *BCancel = nullptr;
    QCheckBox *CB3D = nullptr;
    // False once the "Fonctions" tab is removed: function types are left out.
    bool AllowFunctions = true;

    // Removes the "Fonctions" tab and leaves function types out.
    void RemoveFunctions();
    // The miniatures of the tab's page, in registry order.
    void FillPage(int TabIndex);
    void TabChange();

    void DoShow() override;
    void KeyDown(Word &Key, TShiftState Shift) override;

private:
    bool isTypeOnPage(const TTeeSeriesType &type, const QString &page) const;

    bool m_creating = false;
};
