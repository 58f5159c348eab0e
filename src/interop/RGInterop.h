#pragma once
// The report run's data exchange with its managed counterpart: each data
// request of a generation is sent to the counterpart as one message of
// pieces (RGInteropPieces.h); an answer whose first piece is "y" fills the
// request's outputs, anything else is a refusal and the run asks its own
// event. The counterpart may ask the sort fields of an iteration
// ("GetIterationSortField").
//
// The run owns the exchange and makes it through the factory the library
// installs when the host initializes it (InstallRunInterop), only when it
// is hosted and both managed names are set. Sender and Print travel as the
// ids the host knows native objects by, never as addresses.
#include "kdInteropObject.h"

#include "reportg/engine/IRGRunInterop.h"

#include <unordered_map>

class TRGRun;

class TRGInteropObject : public TInteropObject, public IRGRunInterop
{
    DECLARE_CLASS(TRGInteropObject, TInteropObject)
public:
    // Loads the counterpart through the native form manager; a failure of
    // the host propagates.
    TRGInteropObject(const QString &assemblyName, const QString &className);

    // The module is hosted: the native form manager exists.
    static bool CanCreate();

    bool NextReport(TRGNextReportParams &answer) override;
    QList<TRGDisplayFormatOverload *> DisplayFormatOverloads() override;
    bool NeedArray(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber, bool &result) override;
    bool NeedBackGround(TRGInterfaceGenerating *sender, int imageNumber, TRGIGABackGroundImage &result) override;
    bool NeedDetail(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber, QString &wording,
                    bool &result) override;
    bool NeedDisplayFormatStyle(TRGDataType dataType, int index, bool &accept, QString &style,
                                QString &libelle) override;
    bool NeedGraphicStyle(bool &accept, TRGGraphicStyle *style) override;
    bool NeedFieldData(TRGInterfaceGenerating *sender, IRGPrint *print, const TRGInterfaceIteration &iteration,
                       const TRGInterfaceField &field, TRGData &data, QString &displayFormat,
                       TRGIGAFieldParams &params) override;
    bool NeedIteration(TRGInterfaceGenerating *sender, IRGPrint *print, const TRGInterfaceIteration &iteration,
                       quint32 occurrenceNumber, bool &result, TRGIGAIterationParams &params) override;

    // "GetIterationSortField": the generation interface's id, the iteration
    // (three pieces) and the index; Result "y", name and kind (0 ascending,
    // 1 descending) when the interface gives one, else "n". Other commands
    // leave Result as it is.
    void ExecuteCommand(TObject *Sender, const QString &Command, const QString &Argument, QString &Result) override;

protected:
    // The connector's call to the counterpart, not one-shot; the bridge's
    // error for a failed call.
    virtual QString CallHost(const QString &command, const QString &argument);

private:
    // The answer's pieces after a leading "y"; false for a refusal.
    bool ask(const QString &command, const QString &argument, QStringView &rest, QString &answer);
    std::int32_t senderId(TRGInterfaceGenerating *sender);
    std::int32_t printId(IRGPrint *print);

    // Where requests are written, kept from one to the next.
    QString m_requestRoom;
    // Ids of layout engines, which are no components: issued in turn.
    std::unordered_map<const IRGPrint *, std::int32_t> m_printIds;
};

// Installs the run's exchange factory (InitializeLibrary) and takes it off
// (the library's end).
void InstallRunInterop();
void RemoveRunInterop();
