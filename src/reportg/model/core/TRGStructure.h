#pragma once
// A band of the report: one of the report's five structures, placed on the
// form and aligned to its top.
#include "TRGCustomStructure.h"

class TRGStructure : public TRGCustomStructure
{
    DECLARE_CLASS(TRGStructure, TRGCustomStructure)
public:
    // HeightFixed, PrintToAllPage (both written when True).
    static void PublishProperties(TPropertyPublisher<TRGStructure> &p);

    using TRGCustomStructure::TRGCustomStructure;

    bool HeightFixed() const { return m_heightFixed; }
    void SetHeightFixed(bool value) { m_heightFixed = value; }
    bool PrintToAllPage() const { return m_printToAllPage; }
    // Sets HeightFixed to the same value.
    void SetPrintToAllPage(bool value);
    // Where the layout engine resumes the structure on the next page, design
    // pixels from its top.
    int ResumeOffset() const { return m_resumeOffset; }
    void SetResumeOffset(int value) { m_resumeOffset = value; }

    // From a structure: the structure's assignment and HeightFixed; raise
    // EConvertError for other sources.
    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGCustomControl *source) override;
    // Raise ERGReportError for another class.
    bool IsEqualPublishedProperties(const TRGCustomControl *other) const override;

    // On the form, full-width condition strips narrower than the new width
    // are widened with it.
    void SetBounds(int left, int top, int width, int height) override;

private:
    bool m_heightFixed = false;
    bool m_printToAllPage = false;
    int m_resumeOffset = 0;
};
