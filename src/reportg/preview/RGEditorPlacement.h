#pragma once
// Where an editor goes over its field area at a zoom, and how wide a
// numeric or date area must be for what its editor shows. Pure arithmetic
// in design pixels, so each case is checked on its own.
#include <QRect>
#include <QString>

#include <functional>

// The editor kinds whose bounds differ.
enum class TRGEditorBoundsKind {
    CheckBoxKeepSize, // a check box that keeps its size: no frame to allow for
    CheckBox,         // a check box with its frame: a pixel up and left, two larger
    ListBoxKeepSize,  // a list box that keeps its size
    Grid,             // an input grid
    Other             // any other editor, less the width of its buttons
};

struct TRGEditorBoundsInput
{
    TRGEditorBoundsKind Kind = TRGEditorBoundsKind::Other;
    // The area, design pixels of the page.
    QRect Area;
    // Percent.
    int Zoom = 100;
    // The page content's alignment offset, design pixels.
    int AlignmentOffset = 0;
    // The width of the editor's side buttons, design pixels (Other only).
    int ButtonWidth = 0;
    // The page control's origin in the preview.
    int X0 = 0;
    int Y0 = 0;
};

// The editor's bounds in the preview, control pixels.
QRect rgEditorBounds(const TRGEditorBoundsInput &input);

// The characters of an edit mask among "!", ";", "<", ">", "\" and "_", in
// their order: what the mask holds but the editor does not show as a digit.
QString rgMaskSpecialChars(const QString &mask);

// The width an area needs for its editor, never less than width: a
// numeric editor shows as many digits as its display format has
// characters; a date editor as many as its mask has, less its special
// characters. textWidth measures a text in the editor's font.
using TRGTextWidth = std::function<int(const QString &text)>;
int rgNumericEditorWidth(int width, const QString &displayFormat, const TRGTextWidth &textWidth);
int rgDateEditorWidth(int width, const QString &editMask, const TRGTextWidth &textWidth);
