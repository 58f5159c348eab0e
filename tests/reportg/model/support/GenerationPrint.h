#pragma once
// A page generator for tests of the generation interface: the detail line,
// trace positions, look-ahead iterations and display-format styles are
// set by the test; the wording stored by the interface is kept.
#include "reportg/model/core/IRGPrint.h"

#include <QMap>
#include <QSet>

namespace reporttest {

class GenerationPrint : public IRGPrint
{
public:
    explicit GenerationPrint(TRGReport *report = nullptr) : m_report(report) {}

    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int) override {}
    void StartPreview() override {}
    bool IsAttachedToPreview() const override { return false; }
    void NotifyPagesReleased() override {}
    int GenerationPass() const override { return 0; }
    int FormWidth() const override { return 600; }
    TRGReportCurrency OccurrenceCurrency() const override { return rgrcNone; }
    bool DrawsWithoutFill() const override { return false; }

    std::uint32_t DetailLineNumber() const override { return detailLine; }
    QString DetailWording() const override { return wording; }
    void SetDetailWording(const QString &value) override { wording = value; }
    std::uint32_t DetailSumFromLine() const override { return sumFromLine; }
    int TraceTop() const override { return top; }
    int TraceArrayLeft() const override { return arrayLeft; }
    void GetDisplayFormatStyle(TRGDataType type, int index, QString &format) override
    {
        format = styles.value(qMakePair(int(type), index));
    }
    bool IsLookingAhead(const TRGIteration *iteration) const override { return lookingAhead.contains(iteration); }

    std::uint32_t detailLine = 0;
    std::uint32_t sumFromLine = 0;
    QString wording;
    int top = -1;
    int arrayLeft = -1;
    QMap<QPair<int, int>, QString> styles;
    QSet<const TRGIteration *> lookingAhead;

private:
    TRGReport *m_report;
};

} // namespace reporttest
