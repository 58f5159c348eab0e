#pragma once
// A function computing a series' points from its data sources: copy, add,
// subtract, multiply, divide, high, low or average. The function is a
// component of the form; a stream writes it as a child of its series.
//
// With one source the points are taken Period at a time (all of them when
// Period is 0) and each group gives one point at the X of its first point;
// with several sources, point i of the result combines point i of each
// source. Copy takes the first source's points as they are.
#include "platform/component/Component.h"

#include <vector>

class TChartSeries;

class TTeeFunction : public TComponent
{
    DECLARE_CLASS(TTeeFunction, TComponent)
public:
    // Period, default 0.
    static void PublishProperties(TPropertyPublisher<TTeeFunction> &p);

    explicit TTeeFunction(TComponent *owner);
    // Leaves its series.
    ~TTeeFunction() override;

    TChartSeries *ParentSeries() const { return m_parentSeries; }
    void SetParentSeries(TChartSeries *series);

    // Points per group of a single source; 0: all of them.
    double Period() const { return m_period; }
    // Raise EChartException for a negative or non-finite value.
    void SetPeriod(double value);

    // Fills dest from its data sources.
    void Calculate(TChartSeries &dest) const;

    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *parent) override;

protected:
    // The value of one group; values is never empty.
    virtual double Combine(const std::vector<double> &values) const = 0;
    // Copy keeps every point rather than grouping.
    virtual bool CopiesPoints() const { return false; }

private:
    friend class TChartSeries;

    TChartSeries *m_parentSeries = nullptr;
    double m_period = 0;
};

#define DECLARE_TEE_FUNCTION(Name)                                                           \
    class Name : public TTeeFunction                                                         \
    {                                                                                        \
        DECLARE_CLASS(Name, TTeeFunction)                                                    \
    public:                                                                                  \
        using TTeeFunction::TTeeFunction;                                                    \
                                                                                             \
    protected:                                                                               \
        double Combine(const std::vector<double> &values) const override;                    \
    };

// The first value.
class TCopyTeeFunction : public TTeeFunction
{
    DECLARE_CLASS(TCopyTeeFunction, TTeeFunction)
public:
    using TTeeFunction::TTeeFunction;

protected:
    double Combine(const std::vector<double> &values) const override { return values.front(); }
    bool CopiesPoints() const override { return true; }
};
// The sum.
DECLARE_TEE_FUNCTION(TAddTeeFunction)
// The first value less the others.
DECLARE_TEE_FUNCTION(TSubtractTeeFunction)
// The product.
DECLARE_TEE_FUNCTION(TMultiplyTeeFunction)
// The first value divided by the others; 0 when one of them is 0.
DECLARE_TEE_FUNCTION(TDivideTeeFunction)
// The largest value.
DECLARE_TEE_FUNCTION(THighTeeFunction)
// The smallest value.
DECLARE_TEE_FUNCTION(TLowTeeFunction)
// The mean.
DECLARE_TEE_FUNCTION(TAverageTeeFunction)

#undef DECLARE_TEE_FUNCTION
