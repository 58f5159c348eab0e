// Detail fields on the page: a detail field expands into the lines the host
// gives, each printed by walking the controls of its line again behind a
// wording label that the layout makes for the detail. The total comes as a
// line of its own, and the lines beyond a maximum fold into one "Autres
// comptes" line.
#include "TRGLayoutDetails.h"
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One text serves the failures that end a detail early: a control of the line freed, the first
// control missing from the walk, or a control no longer among the container's children.
const QString &detailsReorderFailed()
{
    static const QString text = QStringLiteral("L'actualisation de l'ordre des champs détails s'est mal terminée.");
    return text;
}

// A print without a report or without an export counts as not XML, so callers need no null checks
// of their own.
bool detailsIsXMLExport(const TRGPrint &print)
{
    const TRGReport *report = print.Report();
    return print.RunMode() == 2 && report && report->Export() && report->Export()->FileType() == rgeftXML;
}

// The control shows a detail field that expands into lines.
TRGFieldDetail *detailsControlOf(TControl *control)
{
    auto *detail = rgOfClass<TRGFieldDetail>(control);
    const TRGCustomField *custom = detail ? detail->CustomField() : nullptr;
    return custom && custom->FieldKind() == rgfkDetail ? detail : nullptr;
}

// Makes the walk lay the control out afresh on its next pass. The control must not be null, so
// entries the host may have freed are checked before this call.
void detailsRestart(TRGField *control)
{
    control->SetGenerationState(rgsNotGenerated);
    control->SetPrintedHeight(0);
}

// A control of the line freed by the host, or moved away from the walk,
// ends the detail with the layout's error rather than a dangling control.
void detailsCheckPresent(const TRGLayoutDetail &detail)
{
    if (detail.Gone || !detail.Label || !detail.Field)
        throw ERGReportError(detailsReorderFailed());
}

// Line number 0 means that no detail line is in progress. DetailTotalPending is left alone on
// purpose: the total is printed with the counters already cleared and that flag still set.
void detailsClearCounters(TRGPrint &print)
{
    print.SetDetailLineNumber(0);
    print.DetailMaxLines = 0;
    print.DetailTopOffset = 0;
    print.DetailLineHeight = 0;
}

// The host's next detail line; it may read the detail field meanwhile
// (the second control of the line, the wording label being the first).
bool askDetail(TRGPrint &print, TRGInterfaceGenerating &host, const TRGLayoutDetail &detail)
{
    // The caller raises the detail line number before this call. The current field is set back to
    // null on both ways out, so a host that throws leaves no stale pointer in the print.
    print.SetCurrentDetailField(detail.Controls.size() > 1 ? detail.Controls[1] : nullptr);
    try {
        const bool more = host.NeedDetail(&print);
        print.SetCurrentDetailField(nullptr);
        return more;
    } catch (...) {
        print.SetCurrentDetailField(nullptr);
        throw;
    }
}

} // namespace

// --- the detail's state ----------------------------------------------------

TRGLayoutDetail::TRGLayoutDetail(TComponent *owner) : TComponent(owner) {}

// The wording label belongs to the detail while it is active, so it is deleted here along with the
// notification links.
TRGLayoutDetail::~TRGLayoutDetail()
{
    Clear();
}

// The order of the calls matters: the wording label is watched first, which makes it
// Controls.front(), where a repeated line starts. The last control watched is the one that ends
// the line.
void TRGLayoutDetail::Watch(TRGField *control)
{
    control->FreeNotification(this);
    Controls.push_back(control);
}

bool TRGLayoutDetail::Has(const TRGField *control) const
{
    return control && std::find(Controls.begin(), Controls.end(), control) != Controls.end();
}

void TRGLayoutDetail::Clear()
{
    // Entries turned null by Notification have no link left to remove.
    for (TRGField *control : Controls)
        if (control)
            control->RemoveFreeNotification(this);
    Controls.clear();
    // The label is deleted last, through a local pointer. By then the members are empty, so a
    // removal notice raised by the delete finds nothing to change here.
    TRGField *label = Label;
    Label = nullptr;
    Field = nullptr;
    Gone = false;
    LabelOnLine = false;
    TotalOnTopDue = false;
    TotalOnTopPass = false;
    LinesOutput = 0;
    // Leaves its owner and its container.
    delete label;
}

void TRGLayoutDetail::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A freed control leaves a null entry instead of being erased, so loops going by position stay
    // valid while the host is being called. Gone then makes detailsCheckPresent raise the error.
    for (TRGField *&control : Controls)
        if (control == component) {
            control = nullptr;
            Gone = true;
        }
    // Forgetting a label freed elsewhere keeps Clear from deleting it a second time.
    if (Label == component)
        Label = nullptr;
    if (Field == component)
        Field = nullptr;
}

// --- the hooks of the walk ------------------------------------------------

bool TRGLayoutControls::PrepareDetailField(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field,
                                           TRGWalk &walk)
{
    TRGPrint &print = pass.Print;
    // False hands the field back to the ordinary field layout. That is how the lines themselves
    // get printed: once a line number or a pending total is set, the same controls go through the
    // walk as plain fields.
    if (field->GenerationState() == rgsContinues || print.DetailLineNumber() > 0 || print.DetailTotalPending)
        return false;
    if (m_detail && m_detail->IsActive()) {
        // The first pass over a detail set up: its controls give their
        // place to the lines, unless this pass prints the total.
        if (!m_detail->Has(field) || m_detail->TotalOnTopPass)
            return false;
        // Generated with no height: the control takes no room on this pass, and
        // RefreshDetailValues restarts it when the first line comes.
        field->SetGenerationState(rgsGenerated);
        field->SetPrintedHeight(0);
        walk = TRGWalk::Continue;
        return true;
    }

    TRGFieldDetail *detailField = detailsControlOf(field);
    if (!detailField || !detailField->Detail())
        return false;
    // A field with a number of lines of its own expands even when the print does not ask for
    // details. Otherwise it stays a plain field, and its XML context is emptied.
    if (!print.ExpandDetails && detailField->DetailLines() == 0) {
        detailField->SetXMLRelativeContext(QString());
        return false;
    }
    if (!print.EvaluateCondition(false, field->Condition(), field))
        return false;

    // The label of the line: the nearest field before it that shows no
    // value of the host or a text.
    TRGField *label = nullptr;
    // The search goes backwards and stops at the first match, which may stand on a higher line;
    // the test on its bottom below decides whether it counts.
    for (int k = child.Index - 1; k >= 0 && !label; --k) {
        auto *candidate = rgOfClass<TRGField>((*child.Walk)[k]);
        const TRGCustomField *custom = candidate ? candidate->CustomField() : nullptr;
        if (candidate && (!custom || custom->FieldKind() == rgfkText))
            label = candidate;
    }
    // First row under the field (Top + Height), unlike the inclusive bottom used in the next test.
    // A label with Top 10 and Height 12 ends on row 21: it is kept for a field at Top 21 and
    // dropped for one at Top 22.
    const int fieldBottom = field->Top() + field->Height();
    // A label ending above the detail field belongs to an earlier line.
    if (label && label->Top() + label->Height() - 1 < field->Top())
        label = nullptr;
    // No detail is set up in this case. The limit rises by the label's height plus one: from 500
    // with a label 20 high, it becomes 479.
    if (label && label->GenerationState() == rgsContinues) {
        // The lines start under the whole label, on the next page.
        const int limit = pass.LimitY == rgNoLimit ? StructureTop(label, 0) + label->Height() - 1 : pass.LimitY;
        pass.LimitY = limit - (label->Height() + 1);
        walk = TRGWalk::Continue;
        return true;
    }

    // The state object is made once and used again for later details; Clear empties it in between.
    if (!m_detail)
        m_detail = std::make_shared<TRGLayoutDetail>();
    TRGLayoutDetail &detail = *m_detail;

    // The wording label, in the detail field's container.
    auto *wording = new TRGField(field->Owner());
    // Until the label is stored in the detail nothing else would delete it here, so a name that is
    // refused must free it before the error goes on.
    try {
        wording->SetName(QStringLiteral("XQJ480316"));
    } catch (...) {
        delete wording;
        throw;
    }
    detail.Label = wording;
    detail.Field = detailField;
    detail.Watch(wording);
    wording->SetXMLFieldName(QStringLiteral("Label"));
    wording->SetParent(field->Parent());
    wording->SetAutoSize(false);
    int left = 0;
    int top = field->Top();
    detail.LabelOnLine = label != nullptr;
    if (label) {
        const int labelBottom = label->Top() + label->Height();
        left = label->Left() + detailField->DetailWordingHOffset();
        top = label->Top() < field->Top() ? labelBottom - field->LineHeight() : label->Top();
        wording->SetFont(label->Font());
        print.DetailLineHeight = std::max(print.DetailLineHeight, label->LineHeight());
        if (labelBottom > fieldBottom) {
            print.DetailTopOffset = labelBottom - fieldBottom;
            top = fieldBottom - wording->LineHeight();
        }
    } else {
        // Without a label the offset counts from the container's left edge, so its sign is
        // dropped.
        left = std::abs(detailField->DetailWordingHOffset());
        wording->SetFont(detailField->DetailWordingFont());
        print.DetailLineHeight = std::max(print.DetailLineHeight, detailField->WordingLineHeight());
    }
    // A display style, when chosen, wins over the field's own format; an empty style format falls
    // back to the field's.
    QString format;
    if (detailField->DetailWordingDisplayFormatStyleIndex() > 0)
        print.GetDisplayFormatStyle(rgdtAlphanumeric, detailField->DetailWordingDisplayFormatStyleIndex(), format);
    wording->SetDisplayFormat(format.isEmpty() ? detailField->DetailWordingDisplayFormat() : format);
    // Placed first: its width runs from where it stands.
    wording->SetBounds(left, top, 1, wording->LineHeight());
    wording->SetBounds(left, top, std::max(1, GetWordingWidth(pass, label, wording)), wording->LineHeight());
    InsertIntoWalk(child, wording);

    // The controls of the line, from the detail field on: calculated
    // fields, and detail fields whose condition holds.
    const QString context = detailField->XMLRelativeContext();
    // InsertIntoWalk keeps child.Index on the detail field, so the loop starts at the field itself
    // and not at the new label.
    for (int k = child.Index; k < int(child.Walk->size()); ++k) {
        auto *other = rgOfClass<TRGField>((*child.Walk)[k]);
        if (!other)
            continue;
        // The walk is ordered by Top, so the first field with another Top ends the line.
        if (other->Top() != field->Top())
            break;
        TRGCustomField *custom = other->CustomField();
        if (!custom)
            continue;
        TRGFieldDetail *otherDetail = detailsControlOf(other);
        // The condition of the field that started the detail was already checked above; the other
        // detail fields are checked here. Calculated fields join the line whatever their
        // condition.
        if (!custom->IsCalculated()
            && !(otherDetail && (other == field || print.EvaluateCondition(false, other->Condition(), other))))
            continue;
        other->SetXMLRelativeContext(context);
        other->SetFont(wording->Font());
        detail.Watch(other);
        if (otherDetail) {
            print.DetailLineHeight = std::max(print.DetailLineHeight, other->LineHeight());
            // The largest maximum among the line's detail fields holds for the whole line; 0 means
            // no maximum.
            print.DetailMaxLines = std::max(print.DetailMaxLines, int(otherDetail->DetailLines()));
        }
    }
    // Distance from the field's line to the first detail line, before the half line NextDetailLine
    // adds. In the example above, 15 plus a line height of 15 gives 30.
    print.DetailTopOffset += print.DetailLineHeight;
    wording->SetXMLRelativeContext(context);
    // With a maximum number of lines, the total on top is not printed.
    detail.TotalOnTopDue = detailField->TotalOnTop() && print.DetailMaxLines == 0;

    // The detail field gives its place to the lines; its line keeps its frames.
    field->SetGenerationState(rgsGenerated);
    field->SetPrintedHeight(0);
    // The offset brings the field's form Y to its line on the page. The band spans the page width
    // and is at least one row high, even for a field of no height.
    const int formTop = FormTop(field, 0);
    PaintBand(pass, QRect(0, formTop, print.Geometry().TotalPageWidth, std::max(field->Height(), 1)),
              pass.PageTop + child.Line - formTop);
    walk = TRGWalk::Continue;
    return true;
}

TRGLineEnd TRGLayoutControls::EndOfDetailLine(TRGStructurePass &pass, TRGLayoutChild &child, int &index)
{
    // Acts once per line, at its last control; the children before it and those outside the detail
    // just go on.
    if (!m_detail || !m_detail->IsActive() || child.Control != m_detail->Controls.back())
        return TRGLineEnd::Continue;
    TRGLayoutDetail &detail = *m_detail;
    detailsCheckPresent(detail);
    // The line must be back in layout order before the next page, because the test above
    // recognizes the end of the line by Controls.back().
    if (!DetailLineDone(pass)) {
        // The line goes on on the next page.
        ReorderDetailControls(pass, child);
        return TRGLineEnd::Stop;
    }
    TRGPrint &print = pass.Print;
    // LinesOutput tells NextDetailLine whether there is a line to close in the export. The set-up
    // pass prints no line and is not counted, nor is a total on top in XML.
    if (detail.TotalOnTopPass) {
        detail.TotalOnTopPass = false;
        if (!detailsIsXMLExport(print))
            ++detail.LinesOutput;
    } else if (print.DetailLineNumber() > 0 || print.DetailTotalPending) {
        ++detail.LinesOutput;
    }
    // Runs once, right after the set-up pass. The line number is still 0 when the values are
    // asked, and the shift is unchanged, so the total lands on the detail field's own line.
    if (detail.TotalOnTopDue) {
        // The total comes first, where the detail field stands.
        detail.TotalOnTopDue = false;
        detail.TotalOnTopPass = true;
        detail.Label->SetFixedText(detail.LabelOnLine ? QStringLiteral(" ") : QStringLiteral("TOTAL"));
        RefreshDetailValues(pass, true);
        auto first = std::find(child.Walk->begin(), child.Walk->end(), detail.Controls.front());
        if (first == child.Walk->end())
            throw ERGReportError(detailsReorderFailed());
        index = int(first - child.Walk->begin());
        return TRGLineEnd::Repeat;
    }
    return NextDetailLine(pass, child, index);
}

// Ends the detail after the folded line or the total; otherwise asks the host for one more line. A
// line found moves the shift down and sends the walk back to the label; when none is left, the
// total may follow before the detail ends.
TRGLineEnd TRGLayoutControls::NextDetailLine(TRGStructurePass &pass, TRGLayoutChild &child, int &index)
{
    TRGPrint &print = pass.Print;
    TRGLayoutDetail &detail = *m_detail;
    TRGFieldDetail *field = detail.Field;
    TRGInterfaceGenerating *host = print.Report() ? print.Report()->InterfaceGenerating() : nullptr;
    // The label's place is looked up in the walk each time, since handlers may insert or remove
    // controls there.
    const auto stepBack = [&] {
        auto first = std::find(child.Walk->begin(), child.Walk->end(), detail.Controls.front());
        if (first == child.Walk->end())
            throw ERGReportError(detailsReorderFailed());
        index = int(first - child.Walk->begin());
        return TRGLineEnd::Repeat;
    };
    const auto closePreviousLine = [&] {
        if (print.RunMode() == 2 && detail.LinesOutput > 0 && print.Report()->Export())
            print.Report()->Export()->CloseContainer(field, false);
    };
    // Page Y of the bottom of the line just printed.
    const int lineBottom = pass.PageTop + pass.Shift + StructureTop(field, 0) + print.DetailLineHeight;

    bool ends = false;
    if (print.DetailMaxLines > 0 && int(print.DetailLineNumber()) >= print.DetailMaxLines) {
        detailsClearCounters(print);
        RefreshDetailValues(pass, false);
        ends = true;
    } else if (print.DetailTotalPending) {
        print.DetailTotalPending = false;
        ends = true;
    }
    if (!ends) {
        // The number goes up before the question, so the host can read from the print which line
        // is wanted. Without a host there is no line.
        print.SetDetailLineNumber(print.DetailLineNumber() + 1);
        const bool exists = host && askDetail(print, *host, detail);
        detailsCheckPresent(detail);
        if (exists) {
            detail.Label->SetFixedText(print.DetailWording());
            // Later lines move by one line height, which leaves no gap to paint. The first moves
            // by the top offset plus half a line: 30 + 15 / 2 = 37. The wording's line height
            // comes in after that, so it affects the lines that follow; if it stays 15, the gap
            // painted is 37 - 15 = 22.
            int move = print.DetailLineHeight;
            if (print.DetailLineNumber() == 1) {
                move = print.DetailTopOffset + print.DetailLineHeight / 2;
                print.DetailLineHeight = std::max(print.DetailLineHeight, field->WordingLineHeight());
            }
            // The room opened under the line keeps the line's frames.
            PaintDetailFrames(pass, lineBottom, move - print.DetailLineHeight);
            // The controls keep their design position; the larger shift alone puts the repeated
            // line lower on the page.
            pass.Shift += move;
            closePreviousLine();
            RefreshDetailValues(pass, true);
            if (print.DetailMaxLines > 0 && int(print.DetailLineNumber()) == print.DetailMaxLines) {
                // The lines left fold into this one: the host has seen
                // them all before it is printed.
                for (;;) {
                    // Each line beyond the maximum is asked and its values refreshed without going
                    // back to the walk, so nothing is printed until the host runs out.
                    print.SetDetailLineNumber(print.DetailLineNumber() + 1);
                    const bool more = askDetail(print, *host, detail);
                    detailsCheckPresent(detail);
                    if (!more)
                        break;
                    RefreshDetailValues(pass, true);
                }
                detail.Label->SetFixedText(QStringLiteral("Autres comptes"));
            }
            return stepBack();
        }
        // The number counts the question that failed: 1 means the host gave no line, so no total;
        // 4 means three lines were given.
        const bool severalAsked = print.DetailLineNumber() > 1;
        if (print.DetailMaxLines == 0 && severalAsked && !detailsIsXMLExport(print) && !field->TotalOnTop()) {
            // The total two lines under the last one.
            PaintDetailFrames(pass, lineBottom, print.DetailLineHeight);
            pass.Shift += 2 * print.DetailLineHeight;
            closePreviousLine();
            detail.Label->SetFixedText(QStringLiteral("TOTAL"));
            detail.Label->SetLeft(detail.Label->Left() + std::abs(field->DetailWordingHOffset()));
            // Set before the counters are cleared: with the line number back at 0, this flag alone
            // keeps the line in progress for PrepareDetailField and DetailLineDone. The line
            // height is cleared too, so the shift above had to use it first.
            print.DetailTotalPending = true;
            detailsClearCounters(print);
            RefreshDetailValues(pass, true);
            return stepBack();
        }
        // Counts the frames as painted down to the bottom of the field's first text line, without
        // moving back a mark that is already lower.
        if (field->TotalOnTop())
            *child.PaintedTo = std::max(*child.PaintedTo, StructureTop(field, 0) + field->LineHeight());
        detailsClearCounters(print);
    }

    // The detail ends: the wording label leaves the walk and the form.
    RemoveFromWalk(child, detail.Label);
    // Comes after the label has left the walk, because Clear deletes it and the walk would
    // otherwise hold a dangling pointer.
    detail.Clear();
    return TRGLineEnd::Continue;
}

bool TRGLayoutControls::DetailLineDone(const TRGStructurePass &pass) const
{
    if (!m_detail || !m_detail->IsActive())
        return true;
    const TRGPrint &print = pass.Print;
    // The set-up pass has none of the three, so it counts as done and lets EndOfDetailLine ask for
    // the first line.
    const bool inProgress = print.DetailLineNumber() > 0 || print.DetailTotalPending || m_detail->TotalOnTopPass;
    if (!inProgress)
        return true;
    // A control freed meanwhile counts as not done.
    return std::all_of(m_detail->Controls.begin(), m_detail->Controls.end(),
                       [](const TRGField *control) { return control && control->GenerationState() == rgsGenerated; });
}

void TRGLayoutControls::RefreshDetailValues(TRGStructurePass &pass, bool reset)
{
    TRGPrint &print = pass.Print;
    TRGLayoutDetail &detail = *m_detail;
    TRGInterfaceGenerating *host = print.Report() ? print.Report()->InterfaceGenerating() : nullptr;
    // By position: a host answer may free a control (its entry turns null).
    for (size_t i = 0; i < detail.Controls.size(); ++i) {
        // Values are asked for the detail fields alone. The wording label and the calculated
        // fields get no question, but are restarted below like the others.
        if (TRGFieldDetail *control = detailsControlOf(detail.Controls[i]); control && host) {
            TRGCustomField *custom = control->CustomField();
            custom->SetChanged(host->NeedFieldData(&print, TRGInterfaceIteration(), custom));
            // Must come before the restart, which would use the entry even if the host had just
            // freed its control.
            detailsCheckPresent(detail);
        }
        if (reset || print.DetailTotalPending)
            detailsRestart(detail.Controls[i]);
    }
}

void TRGLayoutControls::ReorderDetailControls(TRGStructurePass &pass, TRGLayoutChild &child)
{
    TRGLayoutDetail &detail = *m_detail;
    const std::vector<TControl *> ordered = GetOrderedControls(pass, child.Container);
    // Gives ordered.size() for a control that is not found, which the loop below turns into the
    // error before the sort relies on the places.
    const auto placeOf = [&ordered](const TRGField *control) {
        return std::find(ordered.begin(), ordered.end(), control) - ordered.begin();
    };
    for (const TRGField *control : detail.Controls)
        if (!control || placeOf(control) == std::ptrdiff_t(ordered.size()))
            throw ERGReportError(detailsReorderFailed());
    std::stable_sort(detail.Controls.begin(), detail.Controls.end(),
                     [&placeOf](const TRGField *a, const TRGField *b) { return placeOf(a) < placeOf(b); });
}

void TRGLayoutControls::PaintDetailFrames(TRGStructurePass &pass, int pageY, int height)
{
    TRGPrint &print = pass.Print;
    const int lineHeight = print.DetailLineHeight;
    if (!m_detail || !m_detail->Field || lineHeight <= 0)
        return;
    const int formTop = FormTop(m_detail->Field, 0);
    // The same form band is painted again at each step, so vertical strokes run on without a
    // break. A height of 40 with lines of 15 gives bands of 15, 15 and 10; a height of 0 or less
    // paints nothing.
    for (int covered = 0; covered < height; covered += lineHeight) {
        const int bandHeight = std::min(lineHeight, height - covered);
        PaintBand(pass, QRect(0, formTop, print.Geometry().TotalPageWidth, bandHeight), pageY + covered - formTop);
    }
}

int TRGLayoutControls::GetWordingWidth(TRGStructurePass &pass, const TRGField *label, const TRGField *wording) const
{
    const QRect wordingRect = rgControlFormRect(wording);
    // QRect's right() is the last column inside the rectangle, so the free room starts one
    // further.
    const int from = label ? rgControlFormRect(label).right() + 1 : wordingRect.left();
    const TRGField *field = m_detail ? m_detail->Field : nullptr;
    const QRect band = field ? rgControlFormRect(field) : wordingRect;
    // End of the room when no stroke is found. Without a detail field it equals the start, which
    // gives a width of 0.
    int to = field ? band.left() : from;
    bool stroke = false;
    for (TRGCustomShape *shape : FramesOfForm(pass)) {
        const QRect rect = rgControlFormRect(shape);
        // Frames sharing no row with the detail field cannot cut the wording and are passed over.
        if (rect.bottom() < band.top() || rect.top() > band.bottom())
            continue;
        std::vector<int> edges;
        if (rgOfClass<TRGShape>(shape))
            edges = {rect.left(), rect.right()};
        else if (auto *line = rgOfClass<TRGLine>(shape); line && line->Line() == rgltVertical)
            edges = {rect.left()};
        // The first stroke right of the start replaces the default even when it lies beyond the
        // field; after that, a nearer one wins. From 120 with the field at 300, strokes at 200 and
        // 250 give 80, while a single stroke at 350 gives 230.
        for (int x : edges)
            if (x > from && (!stroke || x < to)) {
                to = x;
                stroke = true;
            }
    }
    // A field standing left of its label would give a negative width; the caller raises the 0 to
    // 1.
    return std::max(0, to - from);
}

// Holds just for the pass that prints the total on top: EndOfDetailLine drops the flag once that
// line is done.
bool TRGLayoutControls::IsDetailTotalOnTopControl(const TRGField *field) const
{
    return m_detail && m_detail->TotalOnTopPass && m_detail->Has(field);
}
