#pragma once
// The report components of a built table, created on the report form: the
// form owns them and they are named by rgSetUniqueName. Positions and sizes
// are report-form pixels. A creation that fails raises the message of its
// kind ("Erreur lors de la création de RGField" ...).
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGShape.h"
#include "platform/rtl/Color.h"

#include <QRect>
#include <QString>

#include <optional>

class TComponent;
class TFont;
class TRGCalculField;
class TRGCheckBox;
class TRGCustomControl;
class TRGCustomField;
class TRGField;
class TRGGroup;
class TRGIterateField;
class TRGIteration;
class TRGReport;
class TRGStructure;
class TRGTotalField;
class TWinControl;

// A line on the form; length is the width of a horizontal line, the height
// of a vertical one. Raise ERTBuilderTableError when that fails.
TRGLine *rtCreateLine(TWinControl *form, int top, int left, TRGLineType lineType, int length);
// A shape on the form with that brush colour and size. Raise
// ERTBuilderTableError when that fails.
TRGShape *rtCreateShape(TWinControl *form, int top, int left, TColor brushColor, TRGShapeType shapeType,
                        int height, int width);
// A check box bound to field, in parent at left + 1, top.
TRGCheckBox *rtCreateCheckBox(TWinControl *form, TRGCustomField *field, int top, TWinControl *parent, int left);
// A field control with font, fixed text and custom field (whose display
// format it takes), word wrap, in parent at left, top, exporting all its
// lines.
TRGField *rtCreateField(TWinControl *form, const TFont &font, const QString &fixedText, TWinControl *parent,
                        bool wordWrap, int left, int top, TRGCustomField *customField);
// A group in iteration, height high, without option. A low group sits at
// the bottom; a high one at the top, then at height + topOffset.
TRGGroup *rtCreateGroup(TWinControl *form, TRGIteration *iteration, bool low, int height, int topOffset);
TRGIteration *rtCreateIteration(TWinControl *form, TWinControl *parent);
// A structure of form; with bounds, placed there before it joins the form
// (structures line up by their tops: one joining at the top would push the
// others down first).
TRGStructure *rtCreateStructure(TWinControl *form, const std::optional<QRect> &bounds = std::nullopt);
// The form's calculated field of that formula text, report and reset
// iteration, else a new one with them.
TRGCalculField *rtFindOrCreateCalculField(TWinControl *form, const QString &formula, TRGReport *report,
                                          TRGIteration *resetIteration);
// dataType: 0 alphanumeric, 1 numeric, 2 date and time. The form's iterate
// field of that iteration, application name and type, else a new one with
// them and displayFormat.
TRGIterateField *rtFindOrCreateIterateField(TWinControl *form, const QString &applicationName,
                                            const QString &displayFormat, TRGIteration *iteration, int dataType);
// A total of source updated at each occurrence of updateIteration, reset
// at resetGroup (at each new value of source without one). Unless
// noUpdateCondition, it counts only non-empty texts and non-null numbers
// and dates. operation, in the builder's order: 0 average, 1 count, 2 max,
// 3 min, 4 standard deviation, 5 sum, 6 variance, 7 weighted average.
// name: a unique one when blank; displayFormat: the operation's when empty.
TRGTotalField *rtCreateTotalField(TWinControl *form, const QString &name, TRGCustomField *source,
                                  bool noUpdateCondition, TRGIteration *updateIteration,
                                  TRGCustomControl *resetGroup, const QString &displayFormat, int operation);
