#pragma once
// A table builder for tests: a form owning the builder and its column and
// group descriptors, measured by a fixed-advance measurer (every character
// 7 pixels wide, lines 16 high), and a user interface that answers the
// width warning by script.
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/table/RTBuilderClasses.h"
#include "reportg/table/TRTBuilderGroup.h"
#include "reportg/table/TRTBuilderTable.h"
#include "reportg/table/TRTBuilderTableData.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/rtl/TMemoryStream.h"
#include "support/ScriptedReportUi.h"

#include <QStringList>

#include <memory>

namespace rttest {

// stream holds bytes and nothing else, read from its start.
inline void setBytes(TMemoryStream &stream, const QByteArray &bytes)
{
    stream.Clear();
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
}

// Answers ConfirmWarning with answerOk, OK unless told otherwise.
struct ScriptedWarnings : testsupport::ScriptedReportUi
{
    ScriptedWarnings() { answerOk = true; }
};

// Installs the fixed measurer and the stream classes while it lives.
struct FixedBuilderMeasures
{
    FixedBuilderMeasures()
    {
        RegisterTableBuilderClasses();
        rgSetDesignTextMeasurer(std::make_shared<FixedAdvanceMeasurer>(7, 16));
    }
    ~FixedBuilderMeasures() { rgSetDesignTextMeasurer(nullptr); }
};

// A form owning a builder; columns and groups are owned by the form too.
struct BuilderHost
{
    BuilderHost()
    {
        host->SetName(QStringLiteral("DmPrint"));
        builder = new TRTBuilderTable(host.get());
        builder->SetName(QStringLiteral("RTBuilderTable"));
    }

    // A visible column of that width in letters "A", appended.
    TRTBuilderTableData *addColumn(const QString &fieldName, int displayWidth, bool visible = true)
    {
        auto *column = new TRTBuilderTableData(host.get());
        column->SetName(QStringLiteral("Col%1").arg(++m_names));
        column->SetFieldName(fieldName);
        column->SetTitle(fieldName);
        column->SetDisplayWidth(displayWidth);
        column->SetParentBuilder(builder);
        column->SetVisible(visible);
        return column;
    }

    TRTBuilderGroup *addGroup(TRTGroupType type, TRTBuilderTableData *breakColumn, const QString &caption)
    {
        auto *group = new TRTBuilderGroup(host.get());
        group->SetName(QStringLiteral("Grp%1").arg(++m_names));
        group->SetGroupType(type);
        group->SetBuilderData(breakColumn);
        group->SetCaption(caption);
        group->SetParentBuilder(builder);
        return group;
    }

    FixedBuilderMeasures measures;
    std::unique_ptr<THeadlessForm> host = std::make_unique<THeadlessForm>(nullptr);
    TRTBuilderTable *builder = nullptr;

private:
    int m_names = 0;
};

} // namespace rttest
