#pragma once
// What a field, check box, list box, bar code or image that the layout
// produced gives the page, by run mode: an editor area in input mode, a
// drawing on the page canvas, a line of the export file, a PDF bookmark, a
// help area for the preview; then the totals it feeds and the host's
// notification. The layout walk decides where the control goes; this only
// carries out what it produces there.
class QString;
class TRGCustomFieldControl;
class TRGGraphicControl;
class TRGPrint;

// Where a produced control lands on the page, design pixels.
struct RGControlPlace
{
    int X = 0;       // structure-relative left
    int PageTop = 0; // page Y of the structure
    int Line = 0;    // page-relative top
    int Width = 0;
    int Height = 0;  // the part drawn on this page
};

// With DataOnly only controls showing a custom field give output, unless
// ForceDataOnly asked for every field.
bool rgGivesOutput(const TRGPrint &print, const TRGCustomFieldControl &control);

// In input mode an editable control (not an array control) gets an editor
// instead of a drawing, once per application name on a page; iterate
// fields each get their own.
bool rgTakesEditArea(const TRGPrint &print, const TRGCustomFieldControl &control);

// The editor area of a text field (field: true) or of a check box or list
// box, at the control's design size.
void rgAddEditArea(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place, bool field);

// Draws the control on the page canvas in printer pixels, clipped to place
// so that a control cut by the page bottom shows only its part; widens the
// page's drawn extent. drawHeight is the height the control's Draw is
// given: a plain field counts it from its own top, pages before included.
void rgDrawOnPage(TRGPrint &print, TRGGraphicControl &control, const RGControlPlace &place, int drawHeight);

// Export mode: one line of the export for the control.
void rgExportControl(TRGPrint &print, TRGCustomFieldControl &control, int designHeight);

// Printer mode: the PDF bookmark of the control at its place.
void rgBookmarkControl(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place);

// Preview: the area under the control's name that the preview's help and
// tag links use; a field continuing on the page grows its area.
void rgAddHelpArea(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place,
                   bool extendLeft, const QString &helpTarget);

// The value a control printed counts: the totals it feeds accumulate and a
// total reset by its own field starts again.
void rgCountPrintedValue(TRGPrint &print, TRGCustomFieldControl &control);
// A control done: its value counts, unless counted on the page where its
// text was printed (valueCounted). With notify the host learns where the
// control went (printer pixels of the physical page, from the current Y).
void rgControlDone(TRGPrint &print, TRGCustomFieldControl &control, int x, bool notify, bool valueCounted = false);
