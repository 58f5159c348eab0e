/*
 * Passes the questions of a report run to the application's event handlers and applies the answers
 * to fields, iterations and styles. BeginEventLog chooses the mode for a run: recording writes
 * answers to a log beside a snapshot of the form, replay swaps handlers for readers of such a log,
 * and tracing writes readable lines, from a replay when a log exists. Setting the mode to off
 * closes the files. Most questions follow one path: default answer, handler, log line, trace line,
 * then the effect on the controls. Without a handler most of them return at once and log nothing.
 */
#include "TRGInterfaceGenerating.h"

#include "reportg/model/eventlog/RGEventLogFiles.h"
#include "reportg/model/eventlog/RGEventLogLines.h"
#include "reportg/model/eventlog/RGEventLogReplay.h"
#include "reportg/model/eventlog/RGEventTraceLines.h"
#include "RGFieldControlFormat.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/eventlog/TRGEventLogReader.h"
#include "reportg/model/eventlog/TRGEventLogWriter.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "TRGIteration.h"
#include "TRGReport.h"
#include "IRGPrint.h"
#include "platform/component/Writer.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/TMemoryStream.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString &rgigEventBaseName()
{
    static const QString name = QStringLiteral("RGEvent");
    return name;
}

// The description the application receives for a field: Edit stays false.
TRGInterfaceField rgigDescribe(const TRGCustomField *field)
{
    TRGInterfaceField description;
    field->GetInterfaceField(description);
    description.Edit = false;
    return description;
}

// Numbers and currency amounts add up; any other value is left as
// answered.
void rgigAddKeptValue(const TRGData &kept, TRGData &value)
{
    // Used for running totals: a kept 10 and an answer of 5 give 15. If either side is null the
    // answer stays as it is, so a null is never taken for a number.
    if ((value.DataType != rgdtNumeric && value.DataType != rgdtCurrency) || kept.DataType != value.DataType)
        return;
    if (rgIsNullExtended(kept.Extended) || rgIsNullExtended(value.Extended))
        return;
    value.Extended += kept.Extended;
}

void rgigWriteNewFile(const QString &fileName, const QByteArray &bytes)
{
    const int fd = PrivateFile::createNew(fileName);
    if (fd < 0)
        throw EInOutError(QStringLiteral("Impossible de créer le fichier %1 : %2")
                              .arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    // write may store fewer bytes than asked, so the loop resumes at the first unwritten byte. An
    // interrupted call is repeated; any other failure closes the descriptor before raising.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::close(fd);
            throw EInOutError(QStringLiteral("Erreur d'écriture dans le fichier %1").arg(fileName));
        }
        done += written;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0)
        throw EInOutError(QStringLiteral("Erreur d'écriture dans le fichier %1").arg(fileName));
}

} // namespace

void TRGInterfaceGenerating::PublishProperties(TPropertyPublisher<TRGInterfaceGenerating> &p)
{
    for (const char *name :
         {"OnNeedFieldEditAssistance", "OnNotifyFieldHelp", "OnFormNotGenerated", "OnFormAddTitleBookMark",
          "OnNeedArray", "OnNeedBackGround", "OnNeedDetail", "OnNeedDisplayFormatStyle", "OnNeedGraphicStyle",
          "OnNeedEventLogFileName", "OnNeedFieldData", "OnNeedGenerateFileName", "OnNeedImageFileName",
          "OnNeedIteration", "OnNeedListBoxData", "OnProvideIteration", "OnProvideArray",
          "OnProvideArrayForReturnValue", "OnProvideFieldData", "OnProvidePageNumber", "OnNotifyStructureGenerated",
          "OnNotifyFieldGenerated"})
        p.event(QString::fromLatin1(name));
}

TRGInterfaceGenerating::TRGInterfaceGenerating(TComponent *owner) : TComponent(owner) {}

TRGInterfaceGenerating::~TRGInterfaceGenerating()
{
    // Closing the files can raise, and an exception that leaves a destructor ends the program.
    try {
        SetEventLogMode(rgelmOff);
    } catch (const Exception &) {
        // A log that cannot be flushed while the component goes has nobody
        // left to tell.
    }
}

// --- event log -----------------------------------------------------------------

void TRGInterfaceGenerating::BeginEventLog()
{
    // Files of a former run are closed before new ones are opened.
    SetEventLogMode(rgelmOff);
    IRGPrinter &printer = rgPrinter();
    const int printerMode = printer.EventLogMode();
    const QString folder = printer.GetEventLogFolder();
    if (printerMode != rgelmReplay && printerMode != rgelmRecord && printerMode != rgelmTrace)
        return;
    // The folder is joined without a separator, so it has to end with one.
    const QString defaultName = folder + rgigEventBaseName() + QStringLiteral(".log");
    QString logName = defaultName;
    if (OnNeedEventLogFileName)
        OnNeedEventLogFileName(this, nullptr, logName);
    if (logName.isEmpty())
        logName = defaultName;

    // The log gets a numbered name, and the snapshot takes its name from the log actually opened,
    // so the two stay a pair under the same number.
    if (printerMode == rgelmRecord) {
        rgForcePrivateFolders(rgEventLogFolderOf(logName));
        m_log = std::make_unique<TRGEventLogWriter>(rgNumberedFileName(logName));
        SetEventLogMode(rgelmRecord);
        writeFormSnapshot(rgChangeEventLogExtension(m_log->FileName(), QStringLiteral(".ifm")));
        return;
    }
    // Replay and trace read the log under its plain name, without numbering. A missing file is no
    // error: m_replay simply stays null.
    if (QFileInfo(logName).isFile())
        m_replay = std::make_unique<TRGEventLogReader>(logName);
    if (printerMode == rgelmTrace) {
        const QString traceName = folder + rgigEventBaseName() + QStringLiteral(".lg2");
        rgForcePrivateFolders(rgEventLogFolderOf(traceName));
        m_trace = std::make_unique<TRGEventLogWriter>(rgNumberedFileName(traceName));
    }
    // A trace run with a log becomes a replay that also writes trace lines, since m_trace is
    // already open. Without a log it traces the live handlers. A replay run without a log leaves
    // the mode off.
    if (m_replay)
        SetEventLogMode(rgelmReplay);
    else if (printerMode == rgelmTrace)
        SetEventLogMode(rgelmTrace);
}

void TRGInterfaceGenerating::SetEventLogMode(TRGEventLogMode Mode)
{
    // Stops the readers from being installed again when the mode is already replay.
    if (Mode == m_eventLogMode)
        return;
    m_eventLogMode = Mode;
    if (Mode == rgelmReplay)
        installReplayReaders();
    else if (Mode == rgelmOff)
        closeFiles();
}

void TRGInterfaceGenerating::closeFiles()
{
    // The writers are moved out first, so the members are already empty if a Close raises; the
    // local pointers then still release both writers.
    std::unique_ptr<TRGEventLogWriter> log = std::move(m_log);
    std::unique_ptr<TRGEventLogWriter> trace = std::move(m_trace);
    m_replay.reset();
    if (log)
        log->Close();
    if (trace)
        trace->Close();
}

QString TRGInterfaceGenerating::EventLogFileName() const
{
    if (m_log)
        return m_log->FileName();
    return m_replay ? m_replay->FileName() : QString();
}

QString TRGInterfaceGenerating::TraceFileName() const
{
    return m_trace ? m_trace->FileName() : QString();
}

void TRGInterfaceGenerating::WriteTraceLine(const QString &Line)
{
    if (!m_trace)
        return;
    m_trace->WriteLine(Line);
    // Flushed line by line, so the trace is current up to the last question even if the run stops
    // there.
    m_trace->Flush();
}

void TRGInterfaceGenerating::writeLogText(const QString &line)
{
    // m_log is not tested, so a log has to be open before this is called.
    m_log->WriteLine(line);
}

void TRGInterfaceGenerating::traceOrHold(IRGPrint *print, TRGIteration *iteration, const QString &line, bool append)
{
    if (!m_trace)
        return;
    // A line asked for in advance belongs to an occurrence not yet reached, so it is held with the
    // iteration instead of being written among the current lines. An iteration line starts the
    // held text afresh and field lines are appended: an iteration and two fields give three lines
    // joined by CR LF.
    if (print && iteration && print->IsLookingAhead(iteration)) {
        QString &held = iteration->RunState().TraceLine;
        held = append ? held + QStringLiteral("\r\n") + line : line;
        return;
    }
    WriteTraceLine(line);
}

void TRGInterfaceGenerating::installReplayReaders()
{
    // The readers get no occurrence number or field name, at most a data type, so a replay depends
    // on the questions coming in the recorded order. Each one tests m_replay when called, because
    // closeFiles resets it while the handlers stay installed.
    OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t, bool &Result) {
        Result = m_replay && rgReplayArray(*m_replay);
    };
    OnNeedDetail = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t, QString &Wording, bool &Result) {
        Wording.clear();
        Result = m_replay && rgReplayDetail(*m_replay, Wording);
    };
    OnNeedFieldData = [this](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                             const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat,
                             TRGIGAFieldParams &Params) {
        if (m_replay)
            rgReplayField(*m_replay, Field.DataType, Data, DisplayFormat, Params);
    };
    OnNeedIteration = [this](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &, std::uint32_t,
                             bool &Result, TRGIGAIterationParams &Params) {
        Result = m_replay && rgReplayIteration(*m_replay, Params);
    };
    // NeedDisplayFormatStyle asks and logs nothing without a handler, so a reader is installed
    // only in place of an existing one.
    if (OnNeedDisplayFormatStyle)
        OnNeedDisplayFormatStyle = [this](TRGDataType, int, bool &Accept, QString &Style, QString &Libelle) {
            Accept = m_replay && rgReplayDisplayFormatStyle(*m_replay, Style, Libelle);
        };
    if (OnNeedGraphicStyle)
        OnNeedGraphicStyle = [this](bool &Accept, TRGGraphicStyle *Style) {
            Accept = m_replay && rgReplayGraphicStyle(*m_replay, Style);
        };
}

void TRGInterfaceGenerating::writeFormSnapshot(const QString &fileName)
{
    // Events are never part of a component stream, so the handlers need not
    // be cleared while the form is written.
    TComponent *form = Owner();
    if (!form)
        return;
    // The form is streamed to memory first: if that raises, the former snapshot has not been
    // removed yet.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteRootComponent(form);
    const QByteArray bytes(static_cast<const char *>(stream.Memory()), qsizetype(stream.Size()));
    // A stale snapshot under the log's free number is replaced; a link is
    // removed, never followed.
    QFile::remove(fileName);
    rgigWriteNewFile(fileName, bytes);
}

// --- questions -------------------------------------------------------------------

bool TRGInterfaceGenerating::NeedArray(IRGPrint *Print, std::uint32_t OccurrenceNumber)
{
    if (!OnNeedArray)
        return false;
    bool result = false;
    OnNeedArray(this, Print, OccurrenceNumber, result);
    writeLogLine([&] { return rgLogArrayLine(result); });
    // Without a generator there is no position, and -1 stands in for both coordinates.
    if (m_trace)
        WriteTraceLine(rgTraceArrayLine(Print ? Print->TraceArrayLeft() : -1, Print ? Print->TraceTop() : -1,
                                        OccurrenceNumber, result));
    return result;
}

bool TRGInterfaceGenerating::NeedBackGround(int ImageNumber, QString &FileName)
{
    // A number other than 1 or 2 leaves FileName untouched. Otherwise FileName is cleared and then
    // holds whatever the handler named, even when the answer is false because no such file exists.
    if (ImageNumber < 1 || ImageNumber > 2)
        return false;
    FileName.clear();
    if (!OnNeedBackGround)
        return false;
    TRGIGABackGroundImage image;
    OnNeedBackGround(this, ImageNumber, image);
    FileName = image.FileName;
    return !FileName.isEmpty() && QFileInfo(FileName).isFile();
}

bool TRGInterfaceGenerating::NeedDetail(IRGPrint *Print)
{
    const std::uint32_t line = Print ? Print->DetailLineNumber() : 0;
    QString wording;
    bool result = false;
    // Unlike most questions, this one goes on without a handler: the answer is then false with an
    // empty wording, which still replaces the generator's former wording and is still logged.
    if (OnNeedDetail)
        OnNeedDetail(this, Print, line, wording, result);
    if (Print)
        Print->SetDetailWording(wording);
    writeLogLine([&] { return rgLogDetailLine(result, wording); });
    if (m_trace)
        WriteTraceLine(rgTraceDetailLine(Print ? Print->TraceTop() : -1, line, wording, result));
    return result;
}

bool TRGInterfaceGenerating::NeedFieldData(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                           TRGCustomField *Field)
{
    if (!OnNeedFieldData || !Field)
        return false;
    auto *application = Field ? Field->AsApplicationField() : nullptr;
    auto *iterate = Field ? Field->AsIterateField() : nullptr;

    // The handler writes straight into the field's value, so the former one is copied first. It
    // serves three times below: as the previous value, as the base of a detail sum and for the
    // final comparison.
    TRGData kept;
    rgDataCopy(Field->Value(), kept);
    TRGData &value = Field->Value();
    // An image field gets an empty picture for the handler to fill. It is removed again if the
    // handler raises, but a picture that was there before is kept.
    const bool pictureCreated = value.DataType == rgdtImage && !value.Picture;
    if (pictureCreated)
        value.Picture = std::make_unique<TPicture>();

    const TRGInterfaceField description = rgigDescribe(Field);
    // The format proposed to the handler is that of the control showing the field, if it has one,
    // else the field's own.
    QString proposed = rgFieldControlDisplayFormat(Field, Print);
    if (proposed.isEmpty())
        proposed = description.DisplayFormat;
    QString displayFormat = proposed;
    TRGIGAFieldParams params;
    params.CurrencyGeneration = Field->CurrencyGeneration();
    params.DecimalNumber = Field->DecimalNumber();
    params.EditAllowed = application && application->EditAllowed();

    try {
        OnNeedFieldData(this, Print, Iteration, description, value, displayFormat, params);
    } catch (...) {
        if (pictureCreated)
            value.Picture.reset();
        throw;
    }

    // Logged before any detail sum is added, so the log holds the bare answer and a replay adds it
    // up again without counting twice.
    writeLogLine([&] { return rgLogFieldLine(value, displayFormat, params); });
    if (m_trace)
        traceOrHold(Print, iterate ? iterate->Iteration() : nullptr,
                    rgTraceFieldLine(description, rgLogFieldValueText(value)), true);

    // The former format and currency have to be read before the setters below overwrite them. The
    // qualified call bypasses any override of GetDisplayFormat.
    const QString formerFormat = Field->TRGCustomField::GetDisplayFormat();
    const TRGFieldCurrency formerCurrency = Field->CurrencyGeneration();
    Field->SetDecimalNumber(params.DecimalNumber);
    Field->SetCurrencyGeneration(params.CurrencyGeneration);
    Field->SetDisplayFormat(displayFormat);
    if (application) {
        application->SetEditAllowed(params.EditAllowed);
        // Only a format the handler changed is marked as coming from the host; getting the
        // proposal back does not count.
        if (displayFormat != proposed)
            application->SetDisplayFormatFromHost();
    }
    // The history moves back one step, oldest first: with previous 1, kept 2 and answer 3, older
    // becomes 1 and previous 2. In the reverse order older would also receive 2.
    if (iterate) {
        iterate->SetPreviousCurrencyGeneration(formerCurrency);
        iterate->SetOlderDisplayFormat(iterate->PreviousDisplayFormat());
        iterate->SetPreviousDisplayFormat(formerFormat);
        rgDataCopy(iterate->PreviousValue(), iterate->OlderValue());
        rgDataCopy(kept, iterate->PreviousValue());
    }
    if (Field->FieldKind() == rgfkDetail && Print && Print->DetailSumFromLine() > 0 &&
        Print->DetailLineNumber() > Print->DetailSumFromLine())
        rgigAddKeptValue(kept, value);
    // Compares after the summing, so an answer of 0 added to a running total counts as unchanged.
    return rgDataDiffer(kept, value);
}

bool TRGInterfaceGenerating::NeedFieldDataOf(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                             TRGIGAFieldParams &Params, TRGData &Data, const TRGInterfaceField &Field)
{
    if (!OnNeedFieldData)
        return false;
    // There is no field component here to supply defaults or to receive the answer: the caller
    // gets Data and Params, while the display format is only logged. True means that the handler
    // was asked, not that the value changed.
    Params.CurrencyGeneration = rgfcReportCurrency;
    Params.DecimalNumber = 0;
    QString displayFormat = Field.DisplayFormat;
    try {
        OnNeedFieldData(this, Print, Iteration, Field, Data, displayFormat, Params);
    } catch (...) {
        // A text left half filled by a failing handler is dropped before the exception goes on.
        if (Data.DataType == rgdtAlphanumeric)
            Data.Text.reset();
        throw;
    }
    writeLogLine([&] { return rgLogFieldLine(Data, displayFormat, Params); });
    if (m_trace)
        WriteTraceLine(rgTraceFieldLine(Field, rgLogFieldValueText(Data)));
    return true;
}

bool TRGInterfaceGenerating::NeedIteration(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                           TRGIteration *IterationControl, std::uint32_t OccurrenceNumber)
{
    if (!OnNeedIteration)
        return false;
    TRGIGAIterationParams params;
    // Input tells the handler that the occurrence is being asked for in advance.
    params.Input = Print && IterationControl && Print->IsLookingAhead(IterationControl) ? 1 : 0;
    bool result = false;
    OnNeedIteration(this, Print, Iteration, OccurrenceNumber, result, params);
    // A currency of rgrcNone or an empty style identifier means no choice, and the iteration keeps
    // what it had. Both are applied whatever the result.
    if (IterationControl) {
        if (params.OccurrenceCurrency != rgrcNone)
            IterationControl->SetOccurrenceCurrency(params.OccurrenceCurrency);
        if (!params.GraphicStyleId.isEmpty())
            IterationControl->SetOccurrenceGraphicStyleId(params.GraphicStyleId);
    }
    writeLogLine([&] { return rgLogIterationLine(result, params.OccurrenceCurrency); });
    // Passes false to start the held text of a new occurrence; the field lines that follow are
    // appended to it.
    if (m_trace)
        traceOrHold(Print, IterationControl, rgTraceIterationLine(Iteration, OccurrenceNumber, result), false);
    return result;
}

void TRGInterfaceGenerating::NeedListBoxData(IRGPrint *Print, TRGData &Data, TRGCustomField *FieldComponent)
{
    if (!OnNeedListBoxData || !FieldComponent)
        return;
    OnNeedListBoxData(this, Print, rgigDescribe(FieldComponent), Data);
}

bool TRGInterfaceGenerating::ProvideIteration(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                              std::uint32_t OccurrenceNumber)
{
    if (!OnProvideIteration)
        return false;
    TRGIGAIterationParams params;
    bool result = false;
    // params only satisfies the event's signature; what the handler puts there is discarded.
    OnProvideIteration(this, Print, Iteration, OccurrenceNumber, result, params);
    return result;
}

void TRGInterfaceGenerating::ProvideArray(IRGPrint *Print, TRGCustomField *FieldComponent, int OccurrenceNumber)
{
    if (OnProvideArray && FieldComponent)
        OnProvideArray(this, Print, rgigDescribe(FieldComponent), OccurrenceNumber);
}

void TRGInterfaceGenerating::ProvideArrayForReturnValue(IRGPrint *Print, TRGCustomField *FieldComponent,
                                                        int OccurrenceNumber)
{
    if (OnProvideArrayForReturnValue && FieldComponent)
        OnProvideArrayForReturnValue(this, Print, rgigDescribe(FieldComponent), OccurrenceNumber);
}

void TRGInterfaceGenerating::ProvideFieldData(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                              TRGCustomField *FieldComponent)
{
    if (!OnProvideFieldData || !FieldComponent)
        return;
    const TRGInterfaceField description = rgigDescribe(FieldComponent);
    // The handler works on copies of the value, format and parameters, so its changes never reach
    // the field.
    TRGData value(FieldComponent->Value());
    QString displayFormat = description.DisplayFormat;
    TRGIGAFieldParams params;
    params.CurrencyGeneration = FieldComponent->CurrencyGeneration();
    params.DecimalNumber = FieldComponent->DecimalNumber();
    OnProvideFieldData(this, Print, Iteration, description, value, displayFormat, params);
}

void TRGInterfaceGenerating::NeedImageFileName(IRGPrint *Print, QString &FileName)
{
    FileName.clear();
    IRGPrinter &printer = rgPrinter();
    // In other output modes FileName stays empty and the handler is not asked.
    if (printer.OutputMode() != 1)
        return;
    const QString defaultName = printer.GetImageFolder() + rgigEventBaseName() + QStringLiteral(".png");
    QString name = defaultName;
    if (OnNeedImageFileName)
        OnNeedImageFileName(this, Print, name);
    // An empty answer falls back to the default, and one ending in a slash is taken as a folder:
    // "out/" becomes "out/RGEvent.png". The folder is created before a numbered name is derived
    // from the result.
    if (name.isEmpty())
        name = defaultName;
    else if (name.endsWith(u'/'))
        name += rgigEventBaseName() + QStringLiteral(".png");
    rgForcePrivateFolders(rgEventLogFolderOf(name));
    FileName = rgNumberedFileName(name);
}

bool TRGInterfaceGenerating::NeedDisplayFormatStyle(TRGDataType DataType, int Index, QString &Style, QString &Libelle)
{
    Style.clear();
    Libelle.clear();
    if (!OnNeedDisplayFormatStyle)
        return false;
    // Style and Libelle may come back filled even when the handler refuses, so callers have to
    // test the result.
    bool accept = false;
    OnNeedDisplayFormatStyle(DataType, Index, accept, Style, Libelle);
    writeLogLine([&] { return rgLogDisplayFormatStyleLine(accept, Style, Libelle); });
    if (m_trace)
        WriteTraceLine(rgTraceDisplayFormatStyleLine(DataType, accept, Style, Libelle));
    return accept;
}

bool TRGInterfaceGenerating::NeedGraphicStyle(TRGGraphicStyleList *Styles, const QString &StyleId,
                                              TRGGraphicStyle *Style)
{
    if (!Style)
        throw Exception(QStringLiteral("La donnée n'est pas une définition de Style graphique"));
    // Cleared before the search, so a caller that ignores a false answer does not keep the former
    // style.
    Style->Clear();
    if (StyleId.trimmed().isEmpty())
        return false;
    const TRGGraphicStyle *found = nullptr;
    // Declared outside the branch because found may point to it until the copy below is done.
    TRGGraphicStyle scratch(nullptr);
    // The handler is asked only in a replay, and its style counts only if the identifier matches,
    // ignoring case. Otherwise the style comes from the list.
    if (m_eventLogMode == rgelmReplay && OnNeedGraphicStyle) {
        bool accept = false;
        OnNeedGraphicStyle(accept, &scratch);
        if (accept && scratch.Id().compare(StyleId, Qt::CaseInsensitive) == 0)
            found = &scratch;
    } else if (Styles) {
        const int index = Styles->IndexOf(StyleId);
        if (index >= 0)
            found = Styles->Items(index);
    }
    if (found) {
        Style->AssignStyle(found);
        // The identifier is filled in only if AssignStyle left it empty, while the label is copied
        // in any case.
        if (Style->Id().isEmpty())
            Style->SetId(found->Id());
        Style->SetLabel(found->Label());
    }
    writeLogLine([&] { return rgLogGraphicStyleLine(found ? Style : nullptr); });
    if (m_trace)
        WriteTraceLine(rgTraceGraphicStyleLine(found ? Style : nullptr));
    return found != nullptr;
}

bool TRGInterfaceGenerating::GetIterationSortField(const TRGInterfaceIteration &Iteration, int Index,
                                                   TRGSortFieldKind &Kind, QString &Name)
{
    // Sort fields are numbered from 1 to 3. Kind and Name are written only when the answer is
    // true, so they keep the caller's values for an unknown iteration or an unused sort field.
    if (Index < 1 || Index > 3 || !Owner())
        return false;
    auto *iteration = dynamic_cast<TRGIteration *>(Owner()->FindComponent(Iteration.IterationId));
    if (!iteration || iteration->SortFieldName(Index).isEmpty())
        return false;
    Name = iteration->SortFieldName(Index);
    Kind = iteration->SortFieldKind(Index);
    return true;
}
