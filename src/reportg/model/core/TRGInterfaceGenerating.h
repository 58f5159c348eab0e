#pragma once
// The report's generation-time data interface: the report pulls its data
// through it, and the application answers through its events. It also
// records the questions and answers of a generation into an event log
// (".log", with the form beside it as ".ifm"), replays such a log in place
// of the application, and writes a readable trace (".lg2").
//
// Every question fires its event only when a handler is set. Sender is this
// component; Print the page generator of the generation, or null.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "platform/component/Component.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TRGCustomField;
class TRGCustomStructure;
class TRGEventLogReader;
class TRGEventLogWriter;
class TRGGraphicStyle;
class TRGGraphicStyleList;
class TRGIteration;
class IRGPrint;
class TRGInterfaceGenerating;

using TRGIGANeedFieldEditAssistanceEvent =
    std::function<void(const TRGInterfaceIteration &Iteration, const TRGInterfaceField &Field, TRGData &Data)>;
using TRGIGANotifyFieldHelpEvent = std::function<void(const TRGInterfaceIteration &Iteration,
                                                      const TRGInterfaceField &Field, const TRGData &Data,
                                                      bool &Continue)>;
using TRGIGANotifyFormNotGeneratedEvent =
    std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print, TRGIGAWhyFormNotGenerated Why)>;
using TRGIGANotifyFormAddTitleBookMarkEvent =
    std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print, QString &TitleBookMark)>;
using TRGIGANeedArrayOccurrenceEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print,
                                                          std::uint32_t OccurrenceNumber, bool &Result)>;
using TRGIGANeedBackGroundEvent =
    std::function<void(TRGInterfaceGenerating *Sender, int ImageNumber, TRGIGABackGroundImage &Result)>;
using TRGIGANeedDetailOccurrenceEvent = std::function<void(
    TRGInterfaceGenerating *Sender, IRGPrint *Print, std::uint32_t OccurrenceNumber, QString &Wording, bool &Result)>;
// Accept false ends the list of styles.
using TRGNeedDisplayFormatStyleEvent =
    std::function<void(TRGDataType DataType, int Index, bool &Accept, QString &Style, QString &Libelle)>;
using TRGNeedGraphicStyleEvent = std::function<void(bool &Accept, TRGGraphicStyle *Style)>;
using TRGIGANeedFileNameEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print, QString &Result)>;
using TRGIGAFieldDataEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print,
                                                const TRGInterfaceIteration &Iteration, const TRGInterfaceField &Field,
                                                TRGData &Data, QString &DisplayFormat, TRGIGAFieldParams &Params)>;
using TRGIGAIterationOccurrenceEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print,
                                                          const TRGInterfaceIteration &Iteration,
                                                          std::uint32_t OccurrenceNumber, bool &Result,
                                                          TRGIGAIterationParams &Params)>;
using TRGIGANeedEditListBoxDataEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print,
                                                          const TRGInterfaceField &Field, TRGData &Data)>;
using TRGIGAProvideArrayOccurrenceEvent = std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print,
                                                             const TRGInterfaceField &Field, int OccurrenceNumber)>;
using TRGIGANotifyPageNumberEvent = std::function<void(IRGPrint *Print, int PageNumber)>;
using TRGIGANotifyStructureGeneratedEvent =
    std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print, TRGCustomStructure *Structure, int Top,
                       int Bottom, QString &NextFile)>;
// Left and Top in device units.
using TRGIGANotifyFieldGeneratedEvent =
    std::function<void(TRGInterfaceGenerating *Sender, IRGPrint *Print, TComponent *Field, int Left, int Top)>;

// The modes of the event log.
enum TRGEventLogMode : std::uint8_t { rgelmOff = 0, rgelmReplay = 1, rgelmRecord = 2, rgelmTrace = 3 };

class TRGInterfaceGenerating : public TComponent
{
    DECLARE_CLASS(TRGInterfaceGenerating, TComponent)
public:
    // The 22 events, in stream order; handlers are set in code.
    static void PublishProperties(TPropertyPublisher<TRGInterfaceGenerating> &p);

    explicit TRGInterfaceGenerating(TComponent *owner);
    // Switches the event log off first.
    ~TRGInterfaceGenerating() override;

    // --- events, in stream order -------------------------------------------
    TRGIGANeedFieldEditAssistanceEvent OnNeedFieldEditAssistance;
    // The preview's field-help request is connected to it.
    TRGIGANotifyFieldHelpEvent OnNotifyFieldHelp;
    TRGIGANotifyFormNotGeneratedEvent OnFormNotGenerated;
    TRGIGANotifyFormAddTitleBookMarkEvent OnFormAddTitleBookMark;
    TRGIGANeedArrayOccurrenceEvent OnNeedArray;
    TRGIGANeedBackGroundEvent OnNeedBackGround;
    TRGIGANeedDetailOccurrenceEvent OnNeedDetail;
    TRGNeedDisplayFormatStyleEvent OnNeedDisplayFormatStyle;
    TRGNeedGraphicStyleEvent OnNeedGraphicStyle;
    // May change the name of the event log (Print is null).
    TRGIGANeedFileNameEvent OnNeedEventLogFileName;
    TRGIGAFieldDataEvent OnNeedFieldData;
    TRGIGANeedFileNameEvent OnNeedGenerateFileName;
    // May change the name of the page image.
    TRGIGANeedFileNameEvent OnNeedImageFileName;
    TRGIGAIterationOccurrenceEvent OnNeedIteration;
    TRGIGANeedEditListBoxDataEvent OnNeedListBoxData;
    TRGIGAIterationOccurrenceEvent OnProvideIteration;
    TRGIGAProvideArrayOccurrenceEvent OnProvideArray;
    TRGIGAProvideArrayOccurrenceEvent OnProvideArrayForReturnValue;
    TRGIGAFieldDataEvent OnProvideFieldData;
    TRGIGANotifyPageNumberEvent OnProvidePageNumber;
    TRGIGANotifyStructureGeneratedEvent OnNotifyStructureGenerated;
    TRGIGANotifyFieldGeneratedEvent OnNotifyFieldGenerated;

    // --- event log -----------------------------------------------------------
    // At the start of a generation, by the printer object's event-log mode:
    // record creates "RGEvent%3.3d.log" and writes the form beside it as
    // ".ifm"; replay opens "RGEvent.log" when it exists; trace also creates
    // "RGEvent%3.3d.lg2". Folders are created private to the user. Raise
    // EInOutError when a file cannot be created.
    void BeginEventLog();
    TRGEventLogMode EventLogMode() const { return m_eventLogMode; }
    // Nothing for the current mode. Replay installs the log readers as the
    // handlers of OnNeedArray, OnNeedDetail, OnNeedFieldData, OnNeedIteration,
    // and of OnNeedDisplayFormatStyle and OnNeedGraphicStyle when they are
    // handled. Off flushes and closes the log and the trace.
    void SetEventLogMode(TRGEventLogMode Mode);
    // The files in use, empty when none.
    QString EventLogFileName() const;
    QString TraceFileName() const;
    // Appends Line to the trace, flushed at once; nothing without a trace.
    void WriteTraceLine(const QString &Line);

    // --- questions -----------------------------------------------------------
    // Does array occurrence n exist.
    virtual bool NeedArray(IRGPrint *Print, std::uint32_t OccurrenceNumber);
    // Page background image 1 or 2; false for another number, when not
    // supplied, or when the file answered does not exist.
    virtual bool NeedBackGround(int ImageNumber, QString &FileName);
    // Detail occurrence Print->DetailLineNumber(); the wording answered is
    // stored in the print (empty when not handled). Logged even when not
    // handled.
    virtual bool NeedDetail(IRGPrint *Print);
    // Asks the field's value for the current occurrence and stores it in the
    // field (with its display format, decimals, currency and edit flag; an
    // iterate field shifts its history). True when the value changed.
    virtual bool NeedFieldData(IRGPrint *Print, const TRGInterfaceIteration &Iteration, TRGCustomField *Field);
    // The same question for a field known only by its description (chart
    // series, arrays): Params cleared first, the value comes back in Data.
    // True when handled. When the event raises, an alphanumeric Data loses
    // its text and the error goes on.
    virtual bool NeedFieldDataOf(IRGPrint *Print, const TRGInterfaceIteration &Iteration, TRGIGAFieldParams &Params,
                                 TRGData &Data, const TRGInterfaceField &Field);
    // Does occurrence n of the iteration exist. IterationControl (may be
    // null) takes the occurrence currency and graphic style answered.
    virtual bool NeedIteration(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                               TRGIteration *IterationControl, std::uint32_t OccurrenceNumber);
    // The entries of a list-box field being edited in the preview.
    virtual void NeedListBoxData(IRGPrint *Print, TRGData &Data, TRGCustomField *FieldComponent);
    // Gives back an occurrence edited in the preview; the answer of the
    // event (false when not handled).
    virtual bool ProvideIteration(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                  std::uint32_t OccurrenceNumber);
    virtual void ProvideArray(IRGPrint *Print, TRGCustomField *FieldComponent, int OccurrenceNumber);
    virtual void ProvideArrayForReturnValue(IRGPrint *Print, TRGCustomField *FieldComponent, int OccurrenceNumber);
    // Gives back a field value edited by the user (a copy of it).
    virtual void ProvideFieldData(IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                  TRGCustomField *FieldComponent);
    // In page-image mode, the numbered page-image name ("RGEvent%3.3d.png"
    // in the image folder unless the event answers another); empty
    // otherwise.
    virtual void NeedImageFileName(IRGPrint *Print, QString &FileName);
    // Style Index of the data type and its label; false ends the list.
    virtual bool NeedDisplayFormatStyle(TRGDataType DataType, int Index, QString &Style, QString &Libelle);
    // Fills Style with the graphic style of that identifier (replayed, else
    // from Styles); false when none has it or StyleId is empty. Raise
    // Exception "La donnée n'est pas une définition de Style graphique"
    // without Style.
    virtual bool NeedGraphicStyle(TRGGraphicStyleList *Styles, const QString &StyleId, TRGGraphicStyle *Style);
    // Sort field Index (1 to 3) of the report iteration whose component name
    // is Iteration.IterationId among the owner's components; false without
    // such iteration, for another index, or when that sort field is unnamed.
    virtual bool GetIterationSortField(const TRGInterfaceIteration &Iteration, int Index, TRGSortFieldKind &Kind,
                                       QString &Name);

private:
    // Writes the line that line() makes to the event log being recorded;
    // without one, the line is not made (a generation asks thousands of values).
    template <class Line>
    void writeLogLine(const Line &line)
    {
        if (m_eventLogMode == rgelmRecord && m_log)
            writeLogText(line());
    }
    void writeLogText(const QString &line);
    // Writes the trace line, or holds it on the iteration while the print
    // looks ahead at it (appended when append).
    void traceOrHold(IRGPrint *print, TRGIteration *iteration, const QString &line, bool append);
    void installReplayReaders();
    void writeFormSnapshot(const QString &fileName);
    void closeFiles();

    TRGEventLogMode m_eventLogMode = rgelmOff;
    std::unique_ptr<TRGEventLogWriter> m_log;
    std::unique_ptr<TRGEventLogReader> m_replay;
    std::unique_ptr<TRGEventLogWriter> m_trace;
};
