/*
 * Carries a report run's questions to the managed host as text messages and reads the answers back
 * piece by piece. Each request method writes its message in the shared m_requestRoom, sends it
 * through ask, then takes the remaining pieces from the front in a fixed order, so the order of
 * the reads is the protocol itself. A refusal returns before an output is touched, which leaves
 * the caller's values as they were. In the other direction, ExecuteCommand answers the host's
 * question about sort fields, finding the interface by the id that senderId gave out. The factory
 * set at the end of the code ties the class to the run.
 */
#include "RGInterop.h"

#include "RGInteropPieces.h"
#include "kdHostFormatSettings.h"
#include "kdNativeFormManager.h"

#include "kordan/interop/kdInteropIds.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/engine/RGBackgroundPicture.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/controls/TRGCustomFieldControl.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGDisplayFormatOverload.h"
#include "reportg/model/text/RGNumberFormat.h"

namespace {

int numberOf(QStringView piece)
{
    // Most pieces are a few plain digits: read them in place; anything else
    // goes through the framework's conversion and its errors.
    if (!piece.isEmpty() && piece.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const QChar c : piece) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            // Nine digits give at most 999,999,999, which an int holds, so this step cannot
            // overflow. "17" is read as 1, then 1 * 10 + 7; "-1" stops at its sign and goes to
            // StrToInt.
            value = value * 10 + (u - u'0');
        }
        if (digits)
            return value;
    }
    return StrToInt(piece.toString());
}

// The five pieces describing the control a request is about: its data
// type, its field's kind and reference name, its left and the engine's
// reserved 0; nothing when it shows no field.
void addControl(TRGInteropMessage &message, TRGCustomFieldControl *control)
{
    // A null control and a control without a field are treated alike: the message then simply ends
    // without these five pieces.
    const TRGCustomField *field = control ? control->CustomField() : nullptr;
    if (!field)
        return;
    message.add(u"DataType", qint64(control->GetDataType()))
        .add(u"FieldKind", qint64(field->FieldKind()))
        .add(u"Name", field->GetReferenceName())
        .add(u"Left", qint64(control->Left()))
        .add(u"Reserved", qint64(0));
}

// A loader that returns nothing and a picture without a graphic both become EInvalidGraphic, so a
// caller never receives an empty picture.
std::unique_ptr<TPicture> loadPicture(const QString &fileName)
{
    std::unique_ptr<TPicture> picture = rgLoadBackgroundPicture(fileName);
    if (!picture || !picture->Graphic())
        throw EInvalidGraphic(QStringLiteral("L'image \"%1\" ne peut être chargée").arg(fileName));
    return picture;
}

// Takes exactly three pieces, type, value and wording, whatever the type, so that rest then stands
// on the display format NeedFieldData reads next. The wording is used for list boxes only.
void applyDataAnswer(QStringView &rest, TRGData &data)
{
    const int type = numberOf(NextPieceView(rest));
    // Checked before the cast below, so a number outside the known types raises an error while
    // data is still unchanged.
    if (!rgIsDataTypeByte(type))
        throw EConvertError(QStringLiteral("'%1' n'est pas un type de donnée correct").arg(type));
    const QStringView value = NextPieceView(rest);
    const QStringView wording = NextPieceView(rest);
    data.DataType = TRGDataType(type);
    switch (data.DataType) {
    case rgdtAlphanumeric:
        data.Text = value.toString();
        break;
    case rgdtNumeric:
    case rgdtCurrency:
        // An empty piece means a null number and is not handed to the conversion; dates follow the
        // same rule.
        data.Extended = value.isEmpty() ? rgNullExtended() : rgStrToFloatPoint(value.toString());
        break;
    case rgdtDateTime:
        data.DateTime = value.isEmpty() ? rgNullDateTime() : ParseInteropDate(value.toString());
        break;
    case rgdtImage:
        data.Picture = loadPicture(value.toString());
        break;
    case rgdtListBox:
        data.Code = value.toString();
        data.Wording = wording.toString();
        break;
    default:
        break;
    }
}

} // namespace

TRGInteropObject::TRGInteropObject(const QString &assemblyName, const QString &className) : TInteropObject(nullptr)
{
    // LoadManagedObject receives no arguments, so both names have to be in place before it is
    // called.
    ManagedAssemblyName = assemblyName;
    ManagedClassName = className;
    LoadManagedObject();
}

bool TRGInteropObject::CanCreate()
{
    return TNativeFormManager::Exists();
}

// Every request method reaches the host through ask, and so through this one virtual call; an
// override can supply the answers itself.
QString TRGInteropObject::CallHost(const QString &command, const QString &argument)
{
    QString answer;
    CallManagedWorld(Connector(), command, argument, false, answer);
    return answer;
}

// Takes the first piece off and tells whether it was a yes. rest is a view into answer, not a
// copy: the caller must keep answer alive and unmodified until its last piece is read, which is
// why both are the caller's variables.
bool TRGInteropObject::ask(const QString &command, const QString &argument, QStringView &rest, QString &answer)
{
    answer = CallHost(command, argument);
    rest = answer;
    return IsYes(NextPieceView(rest));
}

// A missing sender travels as 0, the number ExecuteCommand treats as no interface. Other ids come
// from the table that ExecuteCommand searches when the host sends one back.
std::int32_t TRGInteropObject::senderId(TRGInterfaceGenerating *sender)
{
    return sender ? TKDInteropIds::Instance().IdOf(sender) : 0;
}

// The first engine gets 1, the second 2, and an engine already met keeps its number. Entries are
// only added, never removed, so the size plus one is always an unused id; 0 stays reserved for no
// engine.
std::int32_t TRGInteropObject::printId(IRGPrint *print)
{
    if (!print)
        return 0;
    const auto found = m_printIds.find(print);
    if (found != m_printIds.end())
        return found->second;
    const auto id = std::int32_t(m_printIds.size() + 1);
    m_printIds.emplace(print, id);
    return id;
}

// The return value says whether the host answered, result what it answered: "y" followed by "n"
// returns true with result false, while a refusal returns false and leaves result alone.
bool TRGInteropObject::NeedIteration(TRGInterfaceGenerating *sender, IRGPrint *print,
                                     const TRGInterfaceIteration &iteration, quint32 occurrenceNumber, bool &result,
                                     TRGIGAIterationParams &params)
{
    // The message is written in the buffer all requests share, so its text must be done with
    // before another request is built there.
    TRGInteropMessage request(QStringLiteral("NeedIteration"), &m_requestRoom);
    request.add(u"Sender", senderId(sender))
        .add(u"Print", printId(print))
        .addIteration(iteration)
        .add(u"OccurrenceNumber", qint64(occurrenceNumber))
        .add(u"OccurrenceCurrency", qint64(params.OccurrenceCurrency))
        .addFlag(u"Input", params.Input != 0);
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedIteration"), request.text(), rest, answer))
        return false;
    result = IsYes(NextPieceView(rest));
    params.OccurrenceCurrency = TRGReportCurrency(numberOf(NextPieceView(rest)));
    return true;
}

// Two display formats are sent under the same name: first the field's own, then, after the data,
// the current one in displayFormat. Only the second is replaced by the answer.
bool TRGInteropObject::NeedFieldData(TRGInterfaceGenerating *sender, IRGPrint *print,
                                     const TRGInterfaceIteration &iteration, const TRGInterfaceField &field,
                                     TRGData &data, QString &displayFormat, TRGIGAFieldParams &params)
{
    TRGInteropMessage request(QStringLiteral("NeedFieldData"), &m_requestRoom);
    request.add(u"Sender", senderId(sender))
        .add(u"Print", printId(print))
        .addIteration(iteration)
        .add(u"DataType", qint64(field.DataType))
        .add(u"Description", field.Description)
        .add(u"DisplayFormat", field.DisplayFormat)
        .addFlag(u"Edit", field.Edit)
        .addFlag(u"AllowRichText", field.AllowRichText)
        .add(u"FieldKind", qint64(field.FieldKind))
        .add(u"Name", field.Name)
        .add(u"Size", qint64(field.Size))
        .addData(field.Name, data)
        .add(u"DisplayFormat", displayFormat)
        .add(u"CurrencyGeneration", qint64(params.CurrencyGeneration))
        .add(u"DecimalNumber", qint64(params.DecimalNumber))
        .addFlag(u"EditAllowed", params.EditAllowed);
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedFieldData"), request.text(), rest, answer))
        return false;
    // Has to come first, as the data's three pieces lead the answer. If it throws, the format and
    // params still hold the caller's values.
    applyDataAnswer(rest, data);
    displayFormat = NextPiece(rest);
    params.CurrencyGeneration = TRGFieldCurrency(numberOf(NextPieceView(rest)));
    params.DecimalNumber = numberOf(NextPieceView(rest));
    params.EditAllowed = IsYes(NextPieceView(rest));
    return true;
}

bool TRGInteropObject::NeedArray(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber,
                                 bool &result)
{
    TRGInteropMessage request(QStringLiteral("NeedArray"), &m_requestRoom);
    request.add(u"Sender", senderId(sender))
        .add(u"Print", printId(print))
        .add(u"OccurrenceNumber", qint64(occurrenceNumber));
    // Only a TRGPrint can tell its current column. For a null print or another implementation the
    // cast gives null and the request goes without the control's pieces.
    if (const auto *engine = dynamic_cast<const TRGPrint *>(print))
        addControl(request, engine->CurrentArrayColumn());
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedArray"), request.text(), rest, answer))
        return false;
    result = IsYes(NextPieceView(rest));
    return true;
}

// The wording goes out with the request and comes back, possibly changed. Unlike NeedIteration,
// the yes or no comes last: after the leading "y", the pieces "Total" and "y" set wording to
// "Total" and result to true.
bool TRGInteropObject::NeedDetail(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber,
                                  QString &wording, bool &result)
{
    TRGInteropMessage request(QStringLiteral("NeedDetail"), &m_requestRoom);
    request.add(u"Sender", senderId(sender))
        .add(u"Print", printId(print))
        .add(u"OccurrenceNumber", qint64(occurrenceNumber))
        .add(u"Wording", wording);
    if (const auto *engine = dynamic_cast<const TRGPrint *>(print))
        addControl(request, engine->CurrentDetailField());
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedDetail"), request.text(), rest, answer))
        return false;
    wording = NextPiece(rest);
    result = IsYes(NextPieceView(rest));
    return true;
}

// Only the file name is exchanged and no picture is loaded here. An accepted answer replaces the
// name even when its piece is empty.
bool TRGInteropObject::NeedBackGround(TRGInterfaceGenerating *sender, int imageNumber, TRGIGABackGroundImage &result)
{
    TRGInteropMessage request(QStringLiteral("NeedBackground"), &m_requestRoom);
    request.add(u"Sender", senderId(sender))
        .add(u"ImageNumber", qint64(imageNumber))
        .add(u"FileName", result.FileName);
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedBackground"), request.text(), rest, answer))
        return false;
    result.FileName = NextPiece(rest);
    return true;
}

bool TRGInteropObject::NeedDisplayFormatStyle(TRGDataType dataType, int index, bool &accept, QString &style,
                                              QString &libelle)
{
    TRGInteropMessage request(QStringLiteral("NeedDisplayFormatStyle"), &m_requestRoom);
    request.add(u"Datatype", qint64(dataType)).add(u"Index", qint64(index));
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedDisplayFormatStyle"), request.text(), rest, answer))
        return false;
    accept = IsYes(NextPieceView(rest));
    style = NextPiece(rest);
    libelle = NextPiece(rest);
    return true;
}

// The answer is a run of groups of three pieces, type, kinds and format, read until nothing is
// left. The caller owns the returned objects; a refusal gives an empty list.
QList<TRGDisplayFormatOverload *> TRGInteropObject::DisplayFormatOverloads()
{
    QList<TRGDisplayFormatOverload *> list;
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedDisplayFormatOverload"), QString(), rest, answer))
        return list;
    try {
        while (!rest.isEmpty()) {
            auto overload = std::make_unique<TRGDisplayFormatOverload>();
            overload->DataType = TRGDataType(numberOf(NextPieceView(rest)));
            overload->Kinds = 0;
            const QStringView kinds = NextPieceView(rest);
            if (!kinds.isEmpty())
                for (const QStringView token : kinds.split(u'+')) {
                    // Each number sets one bit: "0+2" gives 1 | 4 = 5. Numbers outside 0 to 15 are
                    // skipped, and an empty piece leaves the set at 0.
                    const int kind = numberOf(token.trimmed());
                    if (kind >= 0 && kind <= 15)
                        overload->Kinds |= TRGDisplayFormatOverload::TKinds(1u << kind);
                }
            overload->DisplayFormat = NextPiece(rest);
            // Until this point the unique_ptr owns the object, so a piece that fails to convert
            // frees it, and the handler below frees those already in the list.
            list.append(overload.release());
        }
    } catch (...) {
        qDeleteAll(list);
        throw;
    }
    return list;
}

// style must not be null, since an accepted answer writes to it directly. The id and label are
// always replaced, even by empty text.
bool TRGInteropObject::NeedGraphicStyle(bool &accept, TRGGraphicStyle *style)
{
    QString answer;
    QStringView rest;
    if (!ask(QStringLiteral("NeedGraphicStyle"), QString(), rest, answer))
        return false;
    accept = IsYes(NextPieceView(rest));
    style->SetId(NextPiece(rest));
    style->SetLabel(NextPiece(rest));
    // From here on an empty piece means "no change": the style keeps its present value, and the
    // piece is still consumed so that the next ones stay aligned.
    if (const QString piece = NextPiece(rest); !piece.isEmpty())
        style->SetLineStyle(TPenStyle(numberOf(piece)));
    if (const QString piece = NextPiece(rest); !piece.isEmpty())
        style->SetLineColor(TColor(numberOf(piece)));
    if (const QString piece = NextPiece(rest); !piece.isEmpty())
        style->SetShapeStyle(TBrushStyle(numberOf(piece)));
    if (const QString piece = NextPiece(rest); !piece.isEmpty())
        style->SetShapeColor(TColor(numberOf(piece)));
    if (const QString piece = NextPiece(rest); !piece.isEmpty())
        style->SetShapeCornerCurve(numberOf(piece));
    return true;
}

bool TRGInteropObject::NextReport(TRGNextReportParams &answer)
{
    QString text;
    QStringView rest;
    if (!ask(QStringLiteral("NeedReport"), QString(), rest, text))
        return false;
    // The remaining pieces are read whatever HasNext says, so even an answer announcing no further
    // report must carry two numbers that convert.
    answer.HasNext = IsYes(NextPieceView(rest));
    answer.ReportFileName = NextPiece(rest);
    answer.TwoPass = IsYes(NextPieceView(rest));
    answer.FirstNumber = numberOf(NextPieceView(rest));
    answer.SecondNumber = numberOf(NextPieceView(rest));
    const QString side = NextPiece(rest);
    // The comparison is exact, case included; any other text, an empty piece among them, gives 2.
    // ExportKind below follows the same pattern.
    answer.StartSide = side == u"Current" ? 0 : side == u"Recto" ? 1 : 2;
    answer.PDFFileName = NextPiece(rest);
    answer.NoFileSplit = IsYes(NextPieceView(rest));
    const QString kind = NextPiece(rest);
    answer.ExportKind = kind == u"Text" ? 0 : kind == u"Xml" ? 1 : 2;
    return true;
}

void TRGInteropObject::ExecuteCommand(TObject *, const QString &Command, const QString &Argument, QString &Result)
{
    if (Command != u"GetIterationSortField")
        return;
    // Set as soon as the command is recognised, so each early return below already leaves a
    // refusal for the host.
    Result = YesNo(false);
    QStringView rest = Argument;
    const QString id = NextPiece(rest);
    // Only an interface the host was told of: an id naming nothing (or
    // anything else) answers as 0 does.
    int number = 0;
    if (!TryStrToInt(id, number) || number == 0)
        return;
    // The id may name a component of another class; the cast then gives null and the refusal
    // stands.
    auto *generating = dynamic_cast<TRGInterfaceGenerating *>(TKDInteropIds::Instance().FindComponent(number));
    if (!generating)
        return;
    TRGInterfaceIteration iteration;
    iteration.Description = NextPiece(rest);
    iteration.IterationId = NextPiece(rest);
    iteration.IterationName = NextPiece(rest);
    // Unlike the id, an index that is no number raises the conversion's error instead of answering
    // "n".
    const int index = numberOf(NextPieceView(rest));
    TRGSortFieldKind kind = rgsfkAscending;
    QString name;
    // Built whole before Result changes: a name holding the separator is
    // refused and the host keeps "n".
    if (generating->GetIterationSortField(iteration, index, kind, name))
        Result = TRGInteropMessage(QStringLiteral("GetIterationSortField"))
                     .addFlag(u"Found", true)
                     .add(u"Name", name)
                     .add(u"Kind", qint64(kind))
                     .text();
}

void InstallRunInterop()
{
    rgSetRunInteropFactory(
        [](TRGRun *, const QString &assemblyName, const QString &className) -> std::unique_ptr<IRGRunInterop> {
            // Hosting is tested each time a run asks for its exchange, not at installation.
            // Without a host the run gets a null pointer.
            if (!TRGInteropObject::CanCreate())
                return nullptr;
            return std::make_unique<TRGInteropObject>(assemblyName, className);
        });
}

void RemoveRunInterop()
{
    // Puts an empty function in the factory's place, so the engine no longer holds a lambda whose
    // code belongs to this library.
    rgSetRunInteropFactory({});
}
