#pragma once
// Feeds report charts for one generation: just before a chart is drawn,
// every series of its chart control gets its points from the value sources
// the designer chose, asking the host through the report's generation
// interface. It keeps, for the generation, the series copies it added and
// their templates' former Active.
//
// Ownership: the print keeps one (TRGPrint::KindState) and frees it with
// itself; the print, the report and the charts are references.
#include "TRGChartFeed.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TChartSeries;
class TRGChart;
class TRGCustomField;
class TRGPrint;

class TRGChartFeeder
{
public:
    explicit TRGChartFeeder(TRGPrint &print) : m_print(print) {}
    TRGChartFeeder(const TRGChartFeeder &) = delete;
    TRGChartFeeder &operator=(const TRGChartFeeder &) = delete;

    // Fills every series of the chart's control with points from its value
    // sources, asking the host through the report's generation interface.
    // An iterative series gets one copy per occurrence of its base
    // iteration, added to the control after the series there; the template
    // is left inactive. The copies stay until RemoveChartCopies. Raise
    // ERGException for sources that the series' kind cannot take; the host's
    // exceptions pass. Nothing for a chart without control.
    void FeedChart(TRGChart *chart);
    // Removes and frees the series of the chart's control beyond count (the
    // copies FeedChart added); their template gets back the function the
    // first copy took and its former Active.
    void RemoveChartCopies(TRGChart *chart, int count);
    // Asks occurrence occurrenceNumber (from 1) of the source's iteration
    // and the value of each of its fields into values (one per field).
    // Calculated and total fields are computed here from the iterate fields
    // they read, each asked once per occurrence. False when the host has no
    // such occurrence (values untouched): the calculated fields get their
    // value back.
    bool FetchChartOccurrence(TRGChartFeed &feed, TRGChartSource &source, std::uint32_t occurrenceNumber,
                              std::vector<TRGChartFieldValue> &values);
    // Feeds one axis (rgcsX, rgcsY, rgcsLabel) from its iteration, or from
    // its calculated or total field; count: the occurrences given. Raise
    // ERGException "X's value cannot be null." (Y's, Label's) without such
    // source, and "The list of value for X would be void." when X finds
    // values already there.
    void FeedFromIteration(TRGChartFeed &feed, int source, int &count);
    // X and Y from two nested iterations: a point per inner occurrence of
    // every outer one.
    void FeedCrossedIterations(TRGChartFeed &feed, int &xCount, int &yCount);
    void FeedXFromList(TRGChartFeed &feed);
    void FeedYFromList(TRGChartFeed &feed);
    void FeedLabelsFromList(TRGChartFeed &feed);
    // 1 to 6 (TRGSeriesFeedKind); the first rule that applies.
    static int GetSeriesFeedKind(const TChartSeries *series);
    // "Chart_Series_n" (n: 1 X, 2 Y, 0 label).
    static QString GetChartRequestName(const QString &chartName, const QString &seriesName, int n);
    // "Chart_Series_IBase_Iteration".
    static QString GetChartBaseRequestName(const QString &chartName, const QString &seriesName,
                                           const QString &iterationName);
    // The context lines of an iteration's occurrence, CR LF joined: alias,
    // description, name, occurrence number, and name (a component's or a
    // request's).
    static QString GetChartIterationContext(const TRGInterfaceIteration &iteration, std::uint32_t occurrence,
                                            const QString &name);
    // context "#Toeot" name, or name alone without context.
    static QString GetChartIterationId(const QString &context, const QString &name);
    // Control characters removed: the label on one line.
    static QString CleanChartLabel(const QString &label);
    // Numbers and dates as numbers (NaN and null as 0), amounts converted
    // to the series' currency; anything else 0.
    double DataAsFloat(const TRGChartFeed &feed, const TRGChartFieldValue &value) const;
    // A report field's value the same way, a calculated field calculated
    // first; 0 for none.
    double FieldAsFloat(const TRGChartFeed &feed, TRGCustomField *field);
    // The text of an alphanumeric value or field, empty otherwise.
    static QString DataAsText(const TRGData &data);
    static QString FieldAsText(const TRGCustomField *field);

private:
    // The steps of FeedChart.
    void prepareChartSources(TRGChartFeed &feed, const QString &seriesName);
    void feedChartSeries(TRGChartFeed &feed);
    void feedIterativeSeries(TRGChartFeed &feed);
    void addChartPoints(TRGChartFeed &feed, bool exchange);
    // Labels from the label source's list or iteration.
    void feedChartLabels(TRGChartFeed &feed);
    // The local calculated or total field of a source's field description.
    TRGCustomField *findChartLocalField(const TRGInterfaceField &field) const;
    // The value of a calculated or total field for the occurrence asked.
    TRGChartFieldValue chartLocalValue(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                       std::uint32_t occurrenceNumber, std::vector<TRGChartFieldValue> &fetched,
                                       QHash<TRGCustomField *, TRGData> &asked);
    // Installs, for each iterate field that field reads from the source's
    // iteration, its value for the occurrence (from fetched, else asked and
    // kept in asked); the former values go into exchanged.
    void FetchReferencedIterateFields(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                      const std::vector<TRGChartFieldValue> &fetched,
                                      QHash<TRGCustomField *, TRGData> &asked,
                                      std::vector<std::pair<TRGCustomField *, TRGData>> &exchanged);
    // The field's value and data swap places.
    static void ExchangeIterateValue(TRGCustomField *field, TRGData &data);
    // Gives the saved calculated values back.
    static void restoreChartValues(TRGChartFeed &feed);

    TRGPrint &m_print;
    // The template of each copy FeedChart added, and each template's Active
    // before it was fed.
    QHash<const TChartSeries *, TChartSeries *> m_chartCopies;
    QHash<const TChartSeries *, bool> m_chartTemplates;
};
