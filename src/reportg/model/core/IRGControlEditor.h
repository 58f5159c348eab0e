#pragma once
// How a kind of report field control is edited on a generated page: the
// editor made over the control's area, the value read back from it and the
// generated value put back. The preview answers it per kind and services/
// registers the answers in the control kind table (RGControlKindTable), so
// the page asks the control's kind, never its class.
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGData.h"

class QFont;
class QWidget;
class TRGCustomFieldControl;

// The field area an editor is made for, as the room making editors offers
// it to the control's kind.
class IRGEditorArea
{
public:
    virtual ~IRGEditorArea() = default;

    // The widget editors are children of (they scroll with the page).
    virtual QWidget *EditorParent() const = 0;
    // The report has a field-help handler: editors carry the "Aide" menu.
    virtual bool FieldHelpWanted() const = 0;
    // The area's value as generated, then as the host took it.
    virtual const TRGData &Data() const = 0;
    // Records editor as the area's (null: none); the area releases it.
    virtual void SetEditor(QWidget *editor) = 0;
    // The area's editor placed over it at the page's zoom.
    virtual void PlaceEditor() = 0;
    // The area's width, design pixels: an edit of numbers or dates widens
    // it to the text its format can show.
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    // The width of text in font on the page's canvas, its pixels.
    virtual int TextWidth(const QFont &font, const QString &text) const = 0;
    // The currency the report's numbers are shown in.
    virtual TRGReportCurrency Currency() const = 0;
};

// How an editor sits over its area: a text editor takes the area less its
// side buttons; a tick box is framed around its box and highlighted while
// it has the focus; a list keeps the control's size when the control asks.
enum class TRGEditorFit { Text, Tick, List };

class IRGControlEditor
{
public:
    virtual ~IRGControlEditor() = default;

    virtual TRGEditorFit Fit() const { return TRGEditorFit::Text; }

    // Makes the editor over control's area, records it in the area and
    // returns it (unshown); null when the control's value takes none.
    virtual QWidget *CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const = 0;
    // The value editor holds, as handed to the host; changed: it differs
    // from the area's.
    virtual TRGData EditedValue(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area,
                                bool &changed) const = 0;
    // The host took the edited value, now the area's: the control shows it.
    virtual void ValueTaken(TRGCustomFieldControl &, QWidget &, const IRGEditorArea &) const {}
    // The area's value shown again in editor, unmodified; the control holds
    // that value while it is called.
    virtual void RestoreEditor(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area) const = 0;
};
