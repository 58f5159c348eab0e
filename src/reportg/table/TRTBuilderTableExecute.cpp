// TRTBuilderTable::Execute: the build steps in order, each under its
// failure message, from the template to the written report.
#include "TRTBuilderTable.h"

#include "RTBuilderTexts.h"
#include "RTComponentSearch.h"
#include "RTExceptions.h"
#include "RTFileTools.h"
#include "RTMeasuring.h"
#include "RTTableBuild.h"
#include "TRTStyle.h"

#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"

#include <QFileInfo>

#include <exception>
#include <memory>

namespace {

// Runs step; any failure but the silent abort and the refused width
// warning becomes message, with the cause nested.
template <class Step>
void rtRunBuildStep(const QString &message, Step step)
{
    // The two specific handlers stand before the catch-all, which would otherwise turn a cancelled
    // build or a refused width into a builder error.
    try {
        step();
    } catch (const EAbort &) {
        throw;
    } catch (const ERTCOLUMNWITHOVER &) {
        throw;
    } catch (...) {
        // std::throw_with_nested keeps the exception being handled as the cause, so it has to be
        // called inside this handler.
        std::throw_with_nested(ERTBuilderTableError(message));
    }
}

// The template's bytes: the file when it exists, else the stream's whole
// content; empty when neither gives any. A file that cannot be read raises.
QByteArray rtReadTemplate(const QString &reportFile, TStream *stream)
{
    // An existing file wins over the stream, even when it is empty. A ReportFile that does not
    // exist yet lets the stream supply the template, although the result then goes to the file.
    if (!reportFile.isEmpty() && QFileInfo::exists(reportFile))
        return rtReadReportFile(reportFile);
    if (!stream || stream->Size() == 0)
        return QByteArray();
    // The caller's position is put back after a good read and after a failed one. Reading from 0
    // takes in the whole content even when the caller has just written the stream and left it at
    // its end.
    const qint64 position = stream->Position();
    QByteArray bytes(qsizetype(stream->Size()), Qt::Uninitialized);
    stream->SetPosition(0);
    try {
        stream->ReadBuffer(bytes.data(), bytes.size());
    } catch (...) {
        stream->SetPosition(position);
        throw;
    }
    stream->SetPosition(position);
    return bytes;
}

} // namespace

void TRTBuilderTable::Execute()
{
    // carryOn starts as true, so the build goes on without a handler or when the handler leaves it
    // alone. When it is set to false, the EAbort passes through rtRunBuildStep and leaves Execute
    // before the output is written, so the file or stream keeps its old content.
    const auto reportStep = [this](int step) {
        bool carryOn = true;
        if (OnStepExecute)
            OnStepExecute(this, rtStepCaption(step), step, rtStepCount, carryOn);
        if (!carryOn)
            throw EAbort(QString());
    };

    RTTableLayout layout;
    rtRunBuildStep(rtLayoutStepError(), [&] {
        reportStep(1);
        if (Style())
            Style()->ApplyTo(this);
        // Computed after the style is applied, so that the measures take in what the style has
        // set.
        layout = RTTableLayout::compute(*this);
        if (layout.widthOverflows && !NoUserMessageOnColumWidthOver()) {
            QString shown = rtColumnWidthOverText();
            // Only the text of the question gets newlines; the exception below carries the text
            // unchanged.
            shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (!rgUserInterface().ConfirmWarning(shown, QString()))
                throw ERTCOLUMNWITHOVER(rtColumnWidthOverText());
        }
    });

    // Owned here, never by the builder: it is freed with every way out.
    auto form = std::make_unique<THeadlessForm>(nullptr);
    rtRunBuildStep(rtReadStepError(), [&] {
        const QByteArray bytes = rtReadTemplate(ReportFile(), Stream());
        // An empty template is not an error: the form stays bare and the next step creates what it
        // lacks.
        if (bytes.isEmpty())
            return;
        TMemoryStream input;
        input.WriteBuffer(bytes.constData(), bytes.size());
        // Writing left the position at the end, where the reader would find nothing.
        input.SetPosition(0);
        TReader reader(input);
        reader.ReadRootComponent(form.get());
    });

    // These three are owned by the form, whether read from the template or created below, so they
    // are valid only until form.reset().
    TRGReport *report = nullptr;
    TRGInterfaceDesigning *designing = nullptr;
    TRGInterfaceGenerating *generating = nullptr;
    rtRunBuildStep(rtBaseComponentsStepError(), [&] {
        // A form without a width (no template) takes the table area's, or
        // its bands would be 0 pixels wide.
        if (form->Width() <= 0)
            form->SetBounds(form->Left(), form->Top(), rtCmToPixels(DesignWidth()), form->Height());
        report = rgFindReport(form.get());
        if (!report) {
            report = new TRGReport(form.get());
            rgSetUniqueName(report);
        }
        // A title of blanks counts as missing. The template's own title comes first, then
        // ReportTitle, then the default text.
        if (report->Title().trimmed().isEmpty())
            report->SetTitle(ReportTitle().trimmed().isEmpty() ? rtDefaultReportTitle() : ReportTitle());
        designing = static_cast<TRGInterfaceDesigning *>(
            rtFindComponentOfClass(form.get(), TRGInterfaceDesigning::StaticClass()));
        // A component found in the template is kept with its settings; only a new one has to be
        // named and attached to the report.
        if (!designing) {
            designing = new TRGInterfaceDesigning(form.get());
            rgSetUniqueName(designing);
            report->SetInterfaceDesigning(designing);
        }
        // During the build, fields and iterations are resolved by events, which the two handlers
        // below pass to this builder.
        designing->SetIterateFieldKind(rgikEvent);
        designing->SetIterationKind(rgikEvent);
        designing->SetSortFieldKind(rgikEvent);
        designing->SetUniqueFieldKind(rgikEvent);
        designing->OnFindField = [this](bool &Result, const TRGInterfaceIteration &Iteration,
                                        TRGInterfaceField &Field) { FindField(Result, Iteration, Field); };
        designing->OnFindIteration = [this](bool &Result, TRGInterfaceIteration &Iteration) {
            FindIteration(Result, Iteration);
        };
        generating = static_cast<TRGInterfaceGenerating *>(
            rtFindComponentOfClass(form.get(), TRGInterfaceGenerating::StaticClass()));
        if (!generating) {
            generating = new TRGInterfaceGenerating(form.get());
            rgSetUniqueName(generating);
            report->SetInterfaceGenerating(generating);
        }
    });

    // Built only now because it dereferences report, which the step above has set; had that step
    // failed, its exception would have left Execute.
    RTTableBuild build{*this, layout, *form, *report};
    rtRunBuildStep(rtHighDocumentStepError(), [&] {
        reportStep(2);
        rtBuildHighDocument(build);
    });
    rtRunBuildStep(rtHighPageStepError(), [&] {
        reportStep(3);
        rtBuildHighPage(build);
    });
    // The body and the table head have no progress number of their own: the numbers 1 to 8 follow
    // the reportStep calls, not the calls of rtRunBuildStep.
    rtRunBuildStep(rtBodyStepError(), [&] { rtBuildBody(build); });
    rtRunBuildStep(rtTableBodyStepError(), [&] {
        rtBuildTableHead(build);
        reportStep(4);
        rtBuildGroupHeads(build);
        reportStep(5);
        rtBuildDataRow(build);
        reportStep(6);
        rtBuildFeet(build);
    });
    rtRunBuildStep(rtLowPageStepError(), [&] {
        reportStep(7);
        rtBuildLowPage(build);
    });
    rtRunBuildStep(rtLowDocumentStepError(), [&] {
        reportStep(8);
        rtBuildLowDocument(build);
    });
    // The borders close the table's own drawing.
    rtRunBuildStep(rtTableBodyStepError(), [&] { rtBuildBorders(build); });

    // The handler sees the finished form before it is written, so its changes reach the result. It
    // must not free the form or keep the pointer, as the form is freed below. An exception from it
    // is not wrapped in a step message and leaves the output unwritten.
    if (AfterExecute)
        AfterExecute(this, form.get());

    // The built report keeps no tie to this builder.
    designing->SetIterateFieldKind(rgikFile);
    designing->SetIterationKind(rgikFile);
    designing->SetSortFieldKind(rgikFile);
    designing->SetUniqueFieldKind(rgikFile);
    // The handlers set above capture this builder, so they are cleared along with those that
    // AfterExecute may have set.
    designing->OnChooseField = nullptr;
    designing->OnChooseIteration = nullptr;
    designing->OnFindField = nullptr;
    designing->OnFindIteration = nullptr;
    generating->OnNeedFieldData = nullptr;
    generating->OnNeedIteration = nullptr;

    // The form is written to memory first, so a failure while writing it leaves the report file or
    // the stream as it was.
    TMemoryStream output;
    TWriter writer(output);
    writer.WriteRootComponent(form.get());
    form.reset();
    // The file takes precedence here too. With neither a file nor a stream the result is dropped,
    // and only AfterExecute has seen it.
    if (!ReportFile().isEmpty()) {
        rtWriteReportFile(ReportFile(), output.Bytes());
    } else if (TStream *stream = Stream()) {
        // The result replaces the whole content: a longer template leaves
        // no bytes behind it.
        stream->SetSize(0);
        stream->SetPosition(0);
        stream->WriteBuffer(output.Memory(), output.Size());
    }
}
