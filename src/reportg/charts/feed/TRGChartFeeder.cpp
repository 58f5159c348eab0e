// Feeding report charts: just before a chart is drawn, every series of its
// chart control gets its points from the value sources the designer chose
// (lists of report fields, iterations asked from the host, calculated or
// total fields computed here), and an iterative series one copy per
// occurrence of its base iteration.
#include "TRGChartFeeder.h"

#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGCustomFieldList.h"
#include "reportg/charts/report/TRGHorizBarSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "platform/component/Class.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/RGOfClass.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/text/RGNumberFormat.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Whether a source asks occurrences of an iteration.
bool asksIteration(const TRGSeriesValue *value)
{
    return value && (value->ValueType() == rgvtIteratField || value->ValueType() == rgvtCalTotField)
        && !value->IIName().isEmpty();
}

TRGInterfaceField describeSourceField(const TRGSeriesValue &value)
{
    TRGInterfaceField field;
    field.DataType = value.IFDataType();
    field.Description = value.IFDescription();
    field.IterationPath = value.IFIterationPath();
    field.Name = value.IFName();
    field.FieldKind = value.ValueType() == rgvtCalTotField ? rgfkCalculated : rgfkIterate;
    return field;
}

// The type a field's value is taken as: the one declared, else the one
// answered (a text answered for a number is still a number, worth 0).
TRGDataType roleType(const TRGInterfaceField &field, const TRGChartFieldValue &value)
{
    return field.DataType != rgdtNone ? field.DataType : value.Data.DataType;
}

bool isNumberType(TRGDataType type)
{
    return type == rgdtNumeric || type == rgdtCurrency || type == rgdtDateTime;
}

double finiteOrZero(long double value)
{
    if (rgIsNullExtended(value))
        return 0;
    const double result = double(value);
    return std::isfinite(result) ? result : 0;
}

bool isLocalKind(TRGFieldKind kind)
{
    return kind == rgfkCalculated || kind == rgfkTotal;
}

// The iterate fields a field reads, through the fields it refers to.
void collectIterateFields(TRGCustomField *field, std::vector<TRGIterateField *> &out, QSet<TRGCustomField *> &seen)
{
    if (!field || seen.contains(field))
        return;
    seen.insert(field);
    if (auto *iterate = rgOfClass<TRGIterateField>(field)) {
        out.push_back(iterate);
        return;
    }
    TRGRefCustomFields *references = field->GetReferencedFields();
    if (!references)
        return;
    // The list is the field's own and refilled on every call: copy it first.
    std::vector<TRGCustomField *> children;
    for (int i = 0; i < references->Count(); ++i)
        children.push_back(references->GetItem(i)->Field());
    for (TRGCustomField *child : children)
        collectIterateFields(child, out, seen);
}

QString iterationNameOf(const TRGIterateField *field)
{
    return field->Iteration() ? field->Iteration()->IterationName() : field->IterationPath();
}

// The value a calculated or total field holds now, as the host would
// answer it.
TRGChartFieldValue localFieldValue(const TRGCustomField *field)
{
    TRGChartFieldValue value;
    value.Currency = field->GetCurrencyGeneration();
    switch (field->DataType()) {
    case rgdtNumeric:
        value.Data = TRGData::numeric(field->GetAsNumeric());
        break;
    case rgdtCurrency:
        value.Data = TRGData::currency(field->GetAsCurrency());
        break;
    case rgdtDateTime:
        value.Data = TRGData::dateTime(field->GetAsDateTime());
        break;
    case rgdtAlphanumeric:
        value.Data = TRGData::alphanumeric(field->GetText());
        break;
    default:
        break;
    }
    return value;
}

const QString &axisName(int source)
{
    static const QString names[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Label")};
    return names[source];
}

} // namespace

// --- names and texts ------------------------------------------------------

QString TRGChartFeeder::GetChartRequestName(const QString &chartName, const QString &seriesName, int n)
{
    return QStringLiteral("%1_%2_%3").arg(chartName, seriesName).arg(n);
}

QString TRGChartFeeder::GetChartBaseRequestName(const QString &chartName, const QString &seriesName,
                                                const QString &iterationName)
{
    return QStringLiteral("%1_%2_IBase_%3").arg(chartName, seriesName, iterationName);
}

QString TRGChartFeeder::GetChartIterationContext(const TRGInterfaceIteration &iteration, std::uint32_t occurrence,
                                                 const QString &name)
{
    return iteration.IterationAlias + crlf + iteration.Description + crlf + iteration.IterationName + crlf
        + QString::number(occurrence) + crlf + name;
}

QString TRGChartFeeder::GetChartIterationId(const QString &context, const QString &name)
{
    return context.isEmpty() ? name : context + QStringLiteral("#Toeot") + name;
}

QString TRGChartFeeder::CleanChartLabel(const QString &label)
{
    QString result;
    result.reserve(label.size());
    for (const QChar c : label)
        if (c.unicode() >= 32)
            result += c;
    return result;
}

QString TRGChartFeeder::DataAsText(const TRGData &data)
{
    return data.DataType == rgdtAlphanumeric ? data.text() : QString();
}

QString TRGChartFeeder::FieldAsText(const TRGCustomField *field)
{
    return field && field->DataType() == rgdtAlphanumeric ? field->GetText() : QString();
}

double TRGChartFeeder::DataAsFloat(const TRGChartFeed &feed, const TRGChartFieldValue &value) const
{
    const TRGData &data = value.Data;
    switch (data.DataType) {
    case rgdtNumeric:
        return finiteOrZero(data.Extended);
    case rgdtDateTime:
        return rgIsNullDateTime(data.DateTime) || !std::isfinite(data.DateTime) ? 0 : data.DateTime;
    case rgdtCurrency:
        if (rgIsNullExtended(data.Extended) || !std::isfinite(double(data.Extended)))
            return 0;
        return finiteOrZero(rgConvertCurrency(value.Currency, feed.Currency, m_print.Report()->GetCurrency(), data.Extended,
                                              m_print.Report()->CurrencyRate()));
    default:
        return 0;
    }
}

double TRGChartFeeder::FieldAsFloat(const TRGChartFeed &feed, TRGCustomField *field)
{
    if (!field)
        return 0;
    if (field->IsCalculated())
        field->Calculate(&m_print);
    return DataAsFloat(feed, localFieldValue(field));
}

// --- kinds and sources ----------------------------------------------------

int TRGChartFeeder::GetSeriesFeedKind(const TChartSeries *series)
{
    if (!rgReportSeries(series))
        return 0;
    if (IsIterativeSeries(series))
        return rgsfkIterative;
    const int count = GetSeriesValueCount(series);
    if (count == 1)
        return rgsfkSingleList;
    const TRGSeriesValue *x = GetSeriesValue(series, 0);
    const TRGSeriesValue *y = GetSeriesValue(series, 1);
    if (x->ChildIteration() || y->ChildIteration())
        return rgsfkCrossed;
    bool lists = true;
    bool iterations = true;
    for (int i = 0; i < count; ++i) {
        const TRGValueType type = GetSeriesValue(series, i)->ValueType();
        lists = lists && (type == rgvtNone || type == rgvtListField);
        iterations = iterations && type == rgvtIteratField;
    }
    if (lists)
        return rgsfkLists;
    return iterations ? rgsfkIterations : rgsfkMixed;
}

void TRGChartFeeder::prepareChartSources(TRGChartFeed &feed, const QString &seriesName)
{
    TChartSeries *series = feed.SourceSeries;
    const int count = GetSeriesValueCount(series);
    feed.Sources[rgcsX].Value = count > 0 ? GetSeriesValue(series, 0) : nullptr;
    feed.Sources[rgcsY].Value = count > 1 ? GetSeriesValue(series, 1) : nullptr;
    feed.Sources[rgcsLabel].Value = GetSeriesLabelValues(series);
    static const int requestNumbers[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        TRGChartSource &source = feed.Sources[i];
        TRGSeriesValue *value = source.Value;
        source = TRGChartSource();
        source.Value = value;
        source.RequestName = GetChartRequestName(feed.Chart->Name(), seriesName, requestNumbers[i]);
        if (!asksIteration(value))
            continue;
        for (int j = 0; j < i && source.SharedWith < 0; ++j) {
            TRGChartSource &earlier = feed.Sources[j];
            if (earlier.HasIteration && earlier.Iteration.IterationName == value->IIName()) {
                earlier.Fields.push_back(describeSourceField(*value));
                source.SharedWith = j;
            }
        }
        if (source.SharedWith >= 0)
            continue;
        source.HasIteration = true;
        source.Iteration.IterationAlias = value->IIAlias();
        source.Iteration.Description = value->IIDescription();
        source.Iteration.IterationName = value->IIName();
        source.Iteration.ApplicationName = value->IIAlias().isEmpty() ? value->IIName() : value->IIAlias();
        source.Iteration.IterationId = GetChartIterationId(feed.Context, source.RequestName);
        source.Fields.push_back(describeSourceField(*value));
    }
}

TRGCustomField *TRGChartFeeder::findChartLocalField(const TRGInterfaceField &field) const
{
    TComponent *form = m_print.Report()->Owner();
    TRGCustomField *found = nullptr;
    // Only the form's own fields: nothing is asked of the design interface.
    if (rgFindCustomField(form, field.Name, true, true, false, false, found, field.FieldKind, true) == rgdtNone
        || !found)
        rgFindCustomField(form, field.Name, true, true, false, false, found, 0, true);
    if (found && (rgOfClass<TRGCalculField>(found) || rgOfClass<TRGTotalField>(found)))
        return found;
    return nullptr;
}

// --- one occurrence -------------------------------------------------------

void TRGChartFeeder::ExchangeIterateValue(TRGCustomField *field, TRGData &data)
{
    std::swap(field->Value(), data);
}

void TRGChartFeeder::restoreChartValues(TRGChartFeed &feed)
{
    for (auto &[field, value] : feed.SavedValues)
        field->Value() = std::move(value);
    feed.SavedValues.clear();
}

void TRGChartFeeder::FetchReferencedIterateFields(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                                  const std::vector<TRGChartFieldValue> &fetched,
                                                  QHash<TRGCustomField *, TRGData> &asked,
                                                  std::vector<std::pair<TRGCustomField *, TRGData>> &exchanged)
{
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    for (TRGIterateField *iterate : feed.ReferencedIterateFields.value(field)) {
        if (iterationNameOf(iterate).compare(source.Iteration.IterationName, Qt::CaseInsensitive) != 0)
            continue;
        TRGData data;
        bool found = false;
        for (std::size_t i = 0; i < source.Fields.size() && !found; ++i) {
            const TRGInterfaceField &known = source.Fields[i];
            if (!source.LocalFields[i] && known.FieldKind == rgfkIterate && known.Name == iterate->ApplicationName()
                && known.DataType == iterate->DataType()) {
                data = fetched[i].Data;
                found = true;
            }
        }
        if (!found) {
            auto at = asked.find(iterate);
            if (at == asked.end()) {
                TRGInterfaceField description;
                iterate->GetInterfaceField(description);
                TRGIGAFieldParams params;
                TRGData answer;
                answer.DataType = iterate->DataType();
                if (host)
                    host->NeedFieldDataOf(&m_print, source.Iteration, params, answer, description);
                at = asked.insert(iterate, answer);
            }
            data = at.value();
        }
        exchanged.emplace_back(iterate, std::move(data));
        ExchangeIterateValue(iterate, exchanged.back().second);
    }
}

TRGChartFieldValue TRGChartFeeder::chartLocalValue(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                                   std::uint32_t occurrenceNumber,
                                                   std::vector<TRGChartFieldValue> &fetched,
                                                   QHash<TRGCustomField *, TRGData> &asked)
{
    auto *total = rgOfClass<TRGTotalField>(field);
    if (!total) {
        const bool saved = std::any_of(feed.SavedValues.begin(), feed.SavedValues.end(),
                                       [field](const auto &entry) { return entry.first == field; });
        if (!saved)
            feed.SavedValues.emplace_back(field, field->Value());
    } else if (occurrenceNumber == 1) {
        total->ResetValue(&m_print);
    }
    // The iterate fields get their page values back whatever happens.
    struct Exchanged
    {
        std::vector<std::pair<TRGCustomField *, TRGData>> values;
        ~Exchanged()
        {
            for (auto it = values.rbegin(); it != values.rend(); ++it)
                ExchangeIterateValue(it->first, it->second);
        }
    } exchanged;
    FetchReferencedIterateFields(feed, source, field, fetched, asked, exchanged.values);
    if (total)
        total->Accumulate(&m_print);
    else
        field->Calculate(&m_print);
    return localFieldValue(field);
}

bool TRGChartFeeder::FetchChartOccurrence(TRGChartFeed &feed, TRGChartSource &source, std::uint32_t occurrenceNumber,
                                          std::vector<TRGChartFieldValue> &values)
{
    if (!source.LocalFieldsResolved) {
        source.LocalFields.assign(source.Fields.size(), nullptr);
        for (std::size_t i = 0; i < source.Fields.size(); ++i) {
            TRGInterfaceField &field = source.Fields[i];
            if (!isLocalKind(field.FieldKind))
                continue;
            TRGCustomField *local = findChartLocalField(field);
            // A field no longer on the form is asked of nobody: its value is
            // empty.
            field.FieldKind = local ? (rgOfClass<TRGTotalField>(local) ? rgfkTotal : rgfkCalculated) : 0;
            source.LocalFields[i] = local;
            if (local && !feed.ReferencedIterateFields.contains(local)) {
                std::vector<TRGIterateField *> iterateFields;
                QSet<TRGCustomField *> seen;
                collectIterateFields(local, iterateFields, seen);
                feed.ReferencedIterateFields.insert(local, iterateFields);
            }
        }
        source.LocalFieldsResolved = true;
    }

    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    if (!host || !host->NeedIteration(&m_print, source.Iteration, nullptr, occurrenceNumber)) {
        restoreChartValues(feed);
        return false;
    }
    std::vector<TRGChartFieldValue> fetched(source.Fields.size());
    // The host's fields first, so that the calculated fields find the
    // iterate values they read among them.
    for (std::size_t i = 0; i < source.Fields.size(); ++i) {
        const TRGInterfaceField &field = source.Fields[i];
        if (source.LocalFields[i] || field.FieldKind == 0)
            continue;
        TRGIGAFieldParams params;
        fetched[i].Data.DataType = field.DataType;
        host->NeedFieldDataOf(&m_print, source.Iteration, params, fetched[i].Data, field);
        fetched[i].Currency = params.CurrencyGeneration;
    }
    QHash<TRGCustomField *, TRGData> asked;
    for (std::size_t i = 0; i < source.Fields.size(); ++i)
        if (source.LocalFields[i])
            fetched[i] = chartLocalValue(feed, source, source.LocalFields[i], occurrenceNumber, fetched, asked);
    values = std::move(fetched);
    return true;
}

// --- axes ---------------------------------------------------------------------

void TRGChartFeeder::FeedXFromList(TRGChartFeed &feed)
{
    const TRGCustomFieldList *list = feed.Sources[rgcsX].Value->CustomFieldList();
    for (int i = 0; i < list->Count(); ++i) {
        TRGSeriesGenerationValue value;
        value.X = FieldAsFloat(feed, list->Objects(i));
        feed.Values.push_back(value);
    }
    feed.XCount = list->Count();
}

void TRGChartFeeder::FeedYFromList(TRGChartFeed &feed)
{
    const TRGCustomFieldList *list = feed.Sources[rgcsY].Value->CustomFieldList();
    const int count = std::min(list->Count(), int(feed.Values.size()));
    for (int i = 0; i < count; ++i)
        feed.Values[i].Y = FieldAsFloat(feed, list->Objects(i));
    feed.YCount = count;
}

void TRGChartFeeder::FeedLabelsFromList(TRGChartFeed &feed)
{
    const TRGCustomFieldList *list = feed.Sources[rgcsLabel].Value->CustomFieldList();
    for (int i = 0; i < int(feed.Values.size()); ++i)
        feed.Values[i].Label = i < list->Count() ? FieldAsText(list->Objects(i)) : QString();
}

void TRGChartFeeder::FeedFromIteration(TRGChartFeed &feed, int source, int &count)
{
    TRGChartSource &from = feed.Sources[source];
    if (!from.Value)
        throw ERGException(QStringLiteral("%1's value cannot be null.").arg(axisName(source)));
    if (source == rgcsX && !feed.Values.empty())
        throw ERGException(QStringLiteral("The list of value for X would be void."));
    count = 0;

    if (from.HasIteration) {
        std::vector<TRGChartFieldValue> values;
        bool yFromX = false;
        for (std::uint32_t occurrence = 1; FetchChartOccurrence(feed, from, occurrence, values); ++occurrence) {
            const std::size_t rank = std::size_t(count);
            ++count;
            const auto textAt = [&](std::size_t i) {
                return i < values.size() && roleType(from.Fields[i], values[i]) == rgdtAlphanumeric;
            };
            if (source == rgcsX) {
                TRGSeriesGenerationValue value;
                value.X = DataAsFloat(feed, values[0]);
                if (textAt(1)) {
                    value.Label = DataAsText(values[1].Data);
                } else if (values.size() > 1 && isNumberType(roleType(from.Fields[1], values[1]))) {
                    value.Y = DataAsFloat(feed, values[1]);
                    yFromX = true;
                }
                if (textAt(2))
                    value.Label = DataAsText(values[2].Data);
                feed.Values.push_back(value);
            } else if (source == rgcsY) {
                if (feed.XCount == rgNoCount || rank >= feed.Values.size())
                    feed.Values.emplace_back();
                TRGSeriesGenerationValue &value = feed.Values[rank];
                value.Y = DataAsFloat(feed, values[0]);
                if (textAt(1))
                    value.Label = DataAsText(values[1].Data);
            } else if (rank < feed.Values.size()) {
                feed.Values[rank].Label = DataAsText(values[0].Data);
            }
        }
        if (source == rgcsX) {
            feed.XCount = count;
            if (yFromX)
                feed.YCount = count;
        } else if (source == rgcsY) {
            feed.YCount = count;
        }
        return;
    }

    // Without iteration: one calculated or total field. A source whose
    // field another source's iteration asked was fed with it.
    if (from.SharedWith >= 0 || from.Value->ValueType() != rgvtCalTotField)
        return;
    TRGInterfaceField description = describeSourceField(*from.Value);
    TRGCustomField *field = findChartLocalField(description);
    if (source == rgcsX) {
        // One value, which counts as having its Y.
        feed.XCount = field ? 1 : 0;
        feed.YCount = feed.XCount;
        if (field)
            feed.Values.push_back(TRGSeriesGenerationValue{FieldAsFloat(feed, field), 0, QString()});
    } else if (source == rgcsY) {
        if (!field)
            return;
        const double y = FieldAsFloat(feed, field);
        if (feed.XCount == rgNoCount && feed.Values.empty())
            feed.Values.emplace_back();
        for (TRGSeriesGenerationValue &value : feed.Values)
            value.Y = y;
        feed.YCount = int(feed.Values.size());
    } else if (field) {
        if (field->IsCalculated())
            field->Calculate(&m_print);
        const QString text = FieldAsText(field);
        for (TRGSeriesGenerationValue &value : feed.Values)
            value.Label = text;
    }
    count = field ? 1 : 0;
}

void TRGChartFeeder::FeedCrossedIterations(TRGChartFeed &feed, int &xCount, int &yCount)
{
    xCount = 0;
    yCount = 0;
    int outerIndex = rgcsX;
    int innerIndex = rgcsY;
    if (feed.Sources[rgcsX].Value && feed.Sources[rgcsX].Value->ChildIteration())
        std::swap(outerIndex, innerIndex);
    TRGChartSource &outer = feed.Sources[outerIndex];
    TRGChartSource &inner = feed.Sources[innerIndex];
    if (outer.HasIteration && inner.HasIteration) {
        std::vector<TRGChartFieldValue> outerValues;
        std::vector<TRGChartFieldValue> innerValues;
        for (std::uint32_t occurrence = 1; FetchChartOccurrence(feed, outer, occurrence, outerValues);
             ++occurrence) {
            ++xCount;
            inner.Iteration.IterationId = GetChartIterationId(
                GetChartIterationContext(outer.Iteration, occurrence, outer.RequestName), inner.RequestName);
            int innerCount = 0;
            for (std::uint32_t innerOccurrence = 1;
                 FetchChartOccurrence(feed, inner, innerOccurrence, innerValues); ++innerOccurrence) {
                ++innerCount;
                // Each axis keeps its own source's value, whichever iteration
                // holds the other.
                const TRGChartFieldValue &x = outerIndex == rgcsX ? outerValues[0] : innerValues[0];
                const TRGChartFieldValue &y = outerIndex == rgcsX ? innerValues[0] : outerValues[0];
                TRGSeriesGenerationValue value{DataAsFloat(feed, x), DataAsFloat(feed, y), QString()};
                if (outerValues.size() > 1 && roleType(outer.Fields[1], outerValues[1]) == rgdtAlphanumeric)
                    value.Label = DataAsText(outerValues[1].Data);
                else if (innerValues.size() > 1 && roleType(inner.Fields[1], innerValues[1]) == rgdtAlphanumeric)
                    value.Label = DataAsText(innerValues[1].Data);
                feed.Values.push_back(value);
            }
            yCount = std::max(yCount, innerCount);
        }
    }
    feed.XCount = xCount;
    feed.YCount = yCount;
}

void TRGChartFeeder::feedChartLabels(TRGChartFeed &feed)
{
    const TRGSeriesValue *labels = feed.Sources[rgcsLabel].Value;
    if (!labels)
        return;
    if (labels->ValueType() == rgvtListField) {
        FeedLabelsFromList(feed);
    } else if (labels->ValueType() == rgvtIteratField || labels->ValueType() == rgvtCalTotField) {
        int count = 0;
        FeedFromIteration(feed, rgcsLabel, count);
    }
}

void TRGChartFeeder::addChartPoints(TRGChartFeed &feed, bool exchange)
{
    if (feed.XCount == rgNoCount && feed.YCount == rgNoCount)
        return;
    const int count = std::min({feed.XCount, feed.YCount, int(feed.Values.size())});
    for (int i = 0; i < count; ++i) {
        const TRGSeriesGenerationValue &value = feed.Values[i];
        const double x = feed.XCount == rgNoCount ? i : value.X;
        const double y = feed.YCount == rgNoCount ? i : value.Y;
        const QString label = CleanChartLabel(value.Label);
        if (exchange)
            feed.Series->AddXY(y, x, label, clTeeColor);
        else
            feed.Series->AddXY(x, y, label, clTeeColor);
    }
}

// --- series -------------------------------------------------------------------

void TRGChartFeeder::feedChartSeries(TRGChartFeed &feed)
{
    const int kind = GetSeriesFeedKind(feed.Series);
    TRGSeriesValue *x = feed.Sources[rgcsX].Value;
    TRGSeriesValue *y = feed.Sources[rgcsY].Value;
    TRGSeriesValue *labels = feed.Sources[rgcsLabel].Value;
    const auto isList = [](const TRGSeriesValue *value) { return value && value->ValueType() == rgvtListField; };
    const auto isFed = [](const TRGSeriesValue *value) {
        return value && (value->ValueType() == rgvtIteratField || value->ValueType() == rgvtCalTotField);
    };
    int count = 0;
    switch (kind) {
    case rgsfkLists:
        for (int i = 0; i < 3; ++i) {
            const TRGSeriesValue *value = feed.Sources[i].Value;
            if (value && value->ValueType() != rgvtNone && value->ValueType() != rgvtListField)
                throw ERGException(
                    QStringLiteral("ValueType for %1 can't be different of 'rgvtListField'.").arg(axisName(i)));
        }
        feed.XCount = 0;
        feed.YCount = 0;
        if (isList(x))
            FeedXFromList(feed);
        if (isList(y))
            FeedYFromList(feed);
        if (isList(labels))
            FeedLabelsFromList(feed);
        addChartPoints(feed, false);
        break;
    case rgsfkSingleList:
        if (isList(x))
            FeedXFromList(feed);
        else if (isFed(x))
            FeedFromIteration(feed, rgcsX, count);
        feedChartLabels(feed);
        for (const TRGSeriesGenerationValue &value : feed.Values)
            feed.Series->Add(value.X, CleanChartLabel(value.Label), clTeeColor);
        break;
    case rgsfkIterations:
    case rgsfkMixed:
        if (isList(x))
            FeedXFromList(feed);
        else if (isFed(x))
            FeedFromIteration(feed, rgcsX, count);
        if (feed.YCount == rgNoCount) {
            if (isList(y))
                FeedYFromList(feed);
            else if (isFed(y))
                FeedFromIteration(feed, rgcsY, count);
        }
        feedChartLabels(feed);
        addChartPoints(feed, false);
        break;
    case rgsfkCrossed: {
        int xCount = 0;
        int yCount = 0;
        FeedCrossedIterations(feed, xCount, yCount);
        feedChartLabels(feed);
        // One point per value, whatever the counts.
        feed.XCount = feed.YCount = int(feed.Values.size());
        addChartPoints(feed, rgOfClass<TRGHorizBarSeries>(feed.Series) != nullptr);
        break;
    }
    default:
        break;
    }
}

void TRGChartFeeder::feedIterativeSeries(TRGChartFeed &feed)
{
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    TChartSeries *model = feed.SourceSeries;
    const TClass *seriesClass = ReportSeriesClass(model);
    TRGChartControl *control = feed.Chart->RGChartControl();
    if (!host || !seriesClass)
        return;
    if (!m_chartTemplates.contains(model))
        m_chartTemplates.insert(model, model->Active());
    model->SetActive(true);

    TRGInterfaceIteration base;
    GetSeriesBaseIteration(model, base);
    TRGInterfaceField title;
    GetSeriesTitleField(model, title);
    title.FieldKind = rgfkIterate;
    const QString baseName = GetChartBaseRequestName(feed.Chart->Name(), model->Name(), base.IterationName);
    base.IterationId = GetChartIterationId(feed.Context, baseName);
    prepareChartSources(feed, model->Name());
    const auto isFed = [](const TRGSeriesValue *value) {
        return value && (value->ValueType() == rgvtIteratField || value->ValueType() == rgvtCalTotField);
    };

    for (std::uint32_t occurrence = 1; host->NeedIteration(&m_print, base, nullptr, occurrence); ++occurrence) {
        feed.Values.clear();
        feed.XCount = rgNoCount;
        feed.YCount = rgNoCount;
        TRGIGAFieldParams params;
        TRGData titleValue;
        titleValue.DataType = title.DataType;
        host->NeedFieldDataOf(&m_print, base, params, titleValue, title);

        std::unique_ptr<TObject> made(seriesClass->Create(model->Owner()));
        auto *copy = rgOfClass<TChartSeries>(made.get());
        if (!copy)
            return;
        CopySeriesProperties(model, copy);
        copy->SetParentChart(control);
        made.release();
        m_chartCopies.insert(copy, model);
        copy->SetTitle(DataAsText(titleValue));
        feed.Series = copy;

        const QString context = GetChartIterationContext(base, occurrence, baseName);
        for (TRGChartSource &source : feed.Sources)
            if (source.HasIteration)
                source.Iteration.IterationId = GetChartIterationId(context, source.RequestName);
        int count = 0;
        if (isFed(feed.Sources[rgcsX].Value))
            FeedFromIteration(feed, rgcsX, count);
        if (feed.YCount == rgNoCount && isFed(feed.Sources[rgcsY].Value))
            FeedFromIteration(feed, rgcsY, count);
        feedChartLabels(feed);
        addChartPoints(feed, false);
    }
    model->SetActive(false);
}

void TRGChartFeeder::FeedChart(TRGChart *chart)
{
    TRGChartControl *control = chart ? chart->RGChartControl() : nullptr;
    if (!control)
        return;
    // Requests made inside an iteration carry the occurrence being laid out.
    QString context;
    for (TControl *parent = chart->Parent(); parent; parent = parent->Parent()) {
        if (auto *iteration = rgOfClass<TRGIteration>(parent)) {
            TRGInterfaceIteration enclosing;
            enclosing.IterationAlias = iteration->IterationAlias();
            enclosing.Description = iteration->Description();
            enclosing.IterationName = iteration->IterationName();
            context = GetChartIterationContext(enclosing, iteration->RunState().AskedAtPageStart, iteration->Name());
            break;
        }
    }
    // The copies join the list while it is walked.
    const QList<TChartSeries *> seriesList = control->SeriesList();
    for (TChartSeries *series : seriesList) {
        if (!rgReportSeries(series))
            continue;
        TRGChartFeed feed;
        feed.Chart = chart;
        feed.Series = series;
        feed.SourceSeries = series;
        feed.Currency = GetSeriesCurrency(series);
        feed.Context = context;
        struct GiveBack
        {
            TRGChartFeed &feed;
            ~GiveBack() { restoreChartValues(feed); }
        } giveBack{feed};
        series->Clear();
        if (GetSeriesFeedKind(series) == rgsfkIterative) {
            feedIterativeSeries(feed);
        } else {
            prepareChartSources(feed, series->Name());
            feedChartSeries(feed);
        }
    }
}

void TRGChartFeeder::RemoveChartCopies(TRGChart *chart, int count)
{
    TRGChartControl *control = chart ? chart->RGChartControl() : nullptr;
    if (!control)
        return;
    while (control->SeriesCount() > std::max(count, 0)) {
        TChartSeries *copy = control->Series(control->SeriesCount() - 1);
        if (TChartSeries *model = m_chartCopies.take(copy); model && copy->FunctionType() && !model->FunctionType())
            copy->MoveFunctionTo(model);
        control->RemoveSeries(copy);
        delete copy;
    }
    for (TChartSeries *series : control->SeriesList())
        if (auto at = m_chartTemplates.find(series); at != m_chartTemplates.end()) {
            series->SetActive(at.value());
            m_chartTemplates.erase(at);
        }
}
