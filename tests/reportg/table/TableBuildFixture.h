#pragma once
// A table built by Execute into the template of grid printing: the report form with
// its five bands (page head 17 + 113 high, an empty Body 160 high at 130,
// page foot and document foot 40 high), a builder, and what the build
// writes, read back and seen as plain values. Text is measured 7 pixels a
// character and 16 a line, whatever the font.
#include "reportg/table/RTBuilderClasses.h"
#include "reportg/table/TRTBuilderGroup.h"
#include "reportg/table/TRTBuilderTable.h"
#include "reportg/table/TRTBuilderTableData.h"

#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/rtl/TMemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace rtbuild {

// A line or rectangle on the form, in form pixels. kind: 'H' and 'V'
// lines, 'R' rectangles.
struct Shape
{
    char kind;
    int top;
    int left;
    int width;
    int height;
    bool operator==(const Shape &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Shape &s)
{
    return out << s.kind << "(top " << s.top << ", left " << s.left << ", " << s.width << " x " << s.height << ")";
}

inline Shape horizontal(int top, int left, int length) { return {'H', top, left, length, 1}; }
inline Shape vertical(int top, int left, int length) { return {'V', top, left, 1, length}; }
inline Shape rectangle(int top, int left, int width, int height) { return {'R', top, left, width, height}; }

// Every line and rectangle of the form in creation order.
inline std::vector<Shape> shapesOf(const TComponent &form)
{
    std::vector<Shape> shapes;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent *c = form.Components(i);
        if (auto *line = dynamic_cast<TRGLine *>(c))
            shapes.push_back({line->Line() == rgltVertical ? 'V' : 'H', line->Top(), line->Left(),
                              line->Line() == rgltVertical ? 1 : line->Width(),
                              line->Line() == rgltVertical ? line->Height() : 1});
        else if (auto *box = dynamic_cast<TRGShape *>(c))
            shapes.push_back({'R', box->Top(), box->Left(), box->Width(), box->Height()});
    }
    return shapes;
}

template <class T>
std::vector<T *> controlsIn(const TWinControl &parent)
{
    std::vector<T *> found;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto *c = dynamic_cast<T *>(parent.Controls(i)))
            found.push_back(c);
    return found;
}

template <class T>
std::vector<T *> componentsOf(const TComponent &form)
{
    std::vector<T *> found;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto *c = dynamic_cast<T *>(form.Components(i)))
            found.push_back(c);
    return found;
}

// One template, builder and build; a test may make several.
struct TableBuildSetup
{
    TableBuildSetup()
    {
        rgSetDesignTextMeasurer(std::make_shared<FixedAdvanceMeasurer>(7, 16));
        RegisterReportModelClasses();
        RegisterTableBuilderClasses();
        owner = std::make_unique<TComponent>(nullptr);
        builder = new TRTBuilderTable(owner.get());
        builder->SetName(QStringLiteral("RTBuilderTable"));
        templ = std::make_unique<THeadlessForm>(nullptr);
        templ->SetName(QStringLiteral("fAssistantGridEdition"));
        templ->SetBounds(0, 0, 741, 500);
        templReport = new TRGReport(templ.get());
        templReport->SetName(QStringLiteral("RGReport"));
        const int tops[] = {0, 17, 130, 290, 330};
        const int heights[] = {17, 113, 160, 40, 40};
        for (int i = 0; i < TRGReport::StructureCount; ++i) {
            auto *structure = new TRGStructure(templ.get());
            structure->SetName(QStringLiteral("RGStructure%1").arg(i + 1));
            // Placed before it joins the form, which stacks bands by their tops.
            structure->SetBounds(0, tops[i], 733, heights[i]);
            structure->SetParent(templ.get());
            templReport->SetStructure(i, structure);
        }
        templReport->LowPage()->SetLowMode(rglmMobile);
        auto *designing = new TRGInterfaceDesigning(templ.get());
        designing->SetName(QStringLiteral("RGInterfaceDesigning1"));
        templReport->SetInterfaceDesigning(designing);
        auto *generating = new TRGInterfaceGenerating(templ.get());
        generating->SetName(QStringLiteral("RGInterfaceGenerating1"));
        templReport->SetInterfaceGenerating(generating);
    }
    ~TableBuildSetup() { rgSetDesignTextMeasurer(nullptr); }

    TRTBuilderTableData *column(const char *field, const char *title, int displayWidth,
                                TRTDataType type = rtdtAlphanumeric)
    {
        auto *c = new TRTBuilderTableData(owner.get());
        c->SetFieldName(QString::fromUtf8(field));
        c->SetTitle(QString::fromUtf8(title));
        c->SetDisplayWidth(displayWidth);
        c->SetDataType(type);
        c->SetParentBuilder(builder);
        c->SetVisible(true);
        return c;
    }

    TRTBuilderGroup *group(TRTBuilderTableData *breakColumn, const char *caption, TRTGroupType type = rtgtHighGroup)
    {
        auto *g = new TRTBuilderGroup(owner.get());
        g->SetGroupType(type);
        g->SetBuilderData(breakColumn);
        g->SetCaption(QString::fromUtf8(caption));
        g->SetParentBuilder(builder);
        return g;
    }

    // The three columns grid printing gives a text, a number and a Boolean:
    // 10, 8 and 4 letters (70, 56 and 28 pixels), lines on their right.
    void gridColumns()
    {
        builder->SetNoUserMessageOnColumWidthOver(true);
        code = column("CODE", "Code", 10);
        code->SetFieldAlignment(rtfaLeftJustify);
        montant = column("MONTANT", "Montant", 8, rtdtNumeric);
        montant->SetDisplayFormat(QStringLiteral("# ##0,00"));
        montant->SetFieldAlignment(rtfaRightJustify);
        actif = column("ACTIF", "Actif", 4);
        actif->SetCheckBox(true);
        actif->SetFieldAlignment(rtfaCenter);
        for (TRTBuilderTableData *c : {code, montant, actif})
            c->SetRightLine(true);
    }

    // Builds from the template as it stands and reads the report back.
    void build()
    {
        TMemoryStream stream;
        {
            TWriter writer(stream);
            writer.WriteRootComponent(templ.get());
        }
        builder->SetStream(&stream);
        builder->Execute();
        builder->SetStream(nullptr);
        stream.SetPosition(0);
        form = std::make_unique<THeadlessForm>(nullptr);
        TReader reader(stream);
        reader.ReadRootComponent(form.get());
        report = componentsOf<TRGReport>(*form).at(0);
        const std::vector<TRGIteration *> iterations = componentsOf<TRGIteration>(*form);
        iteration = iterations.empty() ? nullptr : iterations.back();
        header = iteration ? controlsIn<TRGGroup>(*iteration).at(0) : nullptr;
    }

    // The template.
    std::unique_ptr<TComponent> owner;
    TRTBuilderTable *builder = nullptr;
    std::unique_ptr<THeadlessForm> templ;
    TRGReport *templReport = nullptr;
    TRTBuilderTableData *code = nullptr;
    TRTBuilderTableData *montant = nullptr;
    TRTBuilderTableData *actif = nullptr;
    // The report built, as read back.
    std::unique_ptr<THeadlessForm> form;
    TRGReport *report = nullptr;
    TRGIteration *iteration = nullptr;
    TRGGroup *header = nullptr;
};

struct TableBuild : ::testing::Test, TableBuildSetup
{
};

} // namespace rtbuild
