#pragma once
// Edit mode of one print attached to the preview: an editor over every
// editable field area of the current page and an input grid over every
// array, created at the page's first paint and only placed afterwards;
// the values typed handed to the host (CommitEdits), put back
// (CancelEdits), and drawn when an edited page is printed (DrawInputGrid).
//
// Ownership: the editors and grids are children of the page control (they
// scroll with the page) and are recorded in their areas, which release
// them when the page stops being current. The object belongs to the page
// control, one per attached print in edit mode.
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/core/IRGControlEditor.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QPainter;
class QWidget;
class TField;
class TKDCustomGrid;
class TControl;
class TRGArrayProperty;
class TRGComponentInfo;
class TRGPageInfo;
class TRGCustomCanvas;
class TRGCustomFieldControl;
class TRGCustomFieldExportControl;
class TRGField;
class TRGGraphicControl;
class TRGPreviewScrollBox;
class TRGPreviewEditorArea;
class TRGPrint;
struct TRGLayoutArray;

class TRGPreviewEditors : public QObject
{
    Q_OBJECT

public:
    // Fills the preview's CommitEdits and CancelEdits hooks and the print's
    // hook for the unique fields.
    TRGPreviewEditors(TRGPreviewScrollBox *preview, TRGPrint *print, QWidget *pageControl);
    // Clears the hooks it filled.
    ~TRGPreviewEditors() override;

    TRGPrint *Print() const { return m_print; }

    // --- painting and placing -----------------------------------------------
    // The paint step of edit mode: each editable area of the current page
    // gets its editor (made once, under one update lock) and is placed at
    // the zoom; the first editor made takes the focus. x0, y0: the page's
    // origin in the page control.
    void PaintEditors(QPainter &canvas, int x0, int y0);
    void PlaceEditor(TRGComponentInfo *info, QPainter &canvas, int x0, int y0);
    void PlaceEditor(TRGComponentInfo *info, int x0, int y0);
    // Every editor of the current page placed at the preview's zoom, before
    // the page is painted again (a zoom change): the paint then finds them
    // in place and moves nothing under itself.
    void PlaceEditors();
    // The editor of the area's control kind (RGControlKindTable), or the
    // input grid of an array.
    void CreateEditor(TRGComponentInfo *info, QPainter &canvas);
    // The widget the editors are children of: the page control.
    QWidget *EditorParent() const;
    // The area as the control kinds making and reading its editor see it;
    // canvas: the paint's, null outside a paint.
    TRGPreviewEditorArea EditorArea(TRGComponentInfo &info, QPainter *canvas);
    // Null arguments are assertion failures naming the argument.
    QWidget *CreateWinControlRichEdit(TRGField *field, TRGComponentInfo *info, QPainter *canvas);
    // The word-processing editor: RTF read with its formatting, other text
    // in the field's font. A text that cannot be read leaves the area
    // without editor and raises.
    QWidget *CreateWinControlWPEdit(TRGField *field, TRGComponentInfo *info, QPainter *canvas);
    // Editors made since the print was attached (the benchmark and tests
    // check that a repaint makes none).
    int CreatedCount() const { return m_created; }

    // --- editor events ------------------------------------------------------
    void EditorEnter(QWidget *sender);
    void CheckBoxEnter(QWidget *sender);
    void CheckBoxExit(QWidget *sender);
    // The input grids' cell texts.
    void GetTextCellText(TField *sender, QString &text, bool displayText);
    void GetDateTimeCellText(TField *sender, QString &text, bool displayText);
    void GetListBoxCellText(TField *sender, QString &text, bool displayText);
    // The array control of the grid's current column; null when the grid is
    // not one of the page's.
    TRGCustomFieldExportControl *GetGridColumnControl(TKDCustomGrid *grid);
    bool GetGridField(TKDCustomGrid *grid, TRGInterfaceField &field, TRGInterfaceIteration &iteration,
                      TRGCustomFieldControl **control = nullptr);
    // The list button of an editor or of a cell editor: the host's
    // assistance, or "Il n'y a pas d'assistance de saisie disponible.".
    void EditorAssistance(QObject *sender);
    static bool IsWithin(const QWidget *container, const QWidget *control);

    // --- values (TRGPreviewEditValues.cpp) ----------------------------------
    // check: true when an editor or grid differs from what was generated.
    // Otherwise hands every change over; true when all were taken.
    bool CommitEdits(bool check);
    void CancelEdits();
    void ProvideUniqueFields() { ProvideUniqueFieldsOf(*m_print); }
    static void ProvideUniqueFieldsOf(TRGPrint &print);
    // The text a field's editor shows once filled with the value it was
    // given: while the editor still shows it, the user changed nothing.
    static void RememberGivenText(QWidget *editor);
    // Draws the grid of area infoIndex of page (the current page when null)
    // on a printer canvas, titles and rows, x the page's device offset.
    void DrawInputGrid(int infoIndex, TRGCustomCanvas *canvas, int x, TRGPageInfo *page = nullptr);

protected:
    // Enter and exit of the editors.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The field control of an area; null when none.
    static TRGCustomFieldControl *controlOf(const TRGComponentInfo *info);
    // How the editor of control's kind sits over its area.
    static TRGEditorFit fitOf(const TRGCustomFieldControl *control);
    // The array property of an array's control; null for other controls.
    static TRGArrayProperty *arrayPropertyOf(const TControl *control);
    int zoom() const;
    QWidget *createInputGrid(TRGComponentInfo *info);
    // The array whose table the grid's area holds; null when none.
    TRGLayoutArray *arrayOfTable(const void *table) const;
    bool commitGrid(TRGComponentInfo *info, bool check);
    void cancelGrid(TRGComponentInfo *info);

    QPointer<TRGPreviewScrollBox> m_preview;
    TRGPrint *m_print;
    QPointer<QWidget> m_pageControl;
    int m_created = 0;
    // The grids made, with their data sources (which live as long as
    // their grid).
    std::vector<std::pair<QPointer<QWidget>, class TKDDataSource *>> m_grids;
};
