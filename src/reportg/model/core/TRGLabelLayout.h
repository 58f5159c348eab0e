#pragma once
// The label sheet of a label report: a user-defined format or one of
// seventeen predefined sheets. Lengths are design pixels (96 per inch); the
// sheet margins are the report's MarginTop and MarginLeft.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

class TRGReport;

enum TRGLabelFormat {
    rglfUserDefined,
    rglfInMac220709,
    rglfInMac220710,
    rglfInMac220712,
    rglfRajaES4,
    rglfRajaES16,
    rglfRajaES24,
    rglfAvery5160,
    rglfAvery5161,
    rglfAvery5162,
    rglfAvery5163,
    rglfAvery5164,
    rglfAvery5196,
    rglfAvery5197,
    rglfAvery5198,
    rglfAvery5199,
    rglfAvery5199a,
    rglfAvery5395,
};
constexpr int rgLabelFormatCount = rglfAvery5395 + 1;

class TRGLabelLayout : public TPersistent
{
    DECLARE_CLASS(TRGLabelLayout, TPersistent)
public:
    // The six numbers are written only in the user-defined format.
    static void PublishProperties(TPropertyPublisher<TRGLabelLayout> &p);

    // User-defined, all numbers 0. report is kept, not owned.
    explicit TRGLabelLayout(TRGReport *report);

    // From another label layout: its format, and its numbers when that is
    // the user-defined one. Raise EConvertError for other sources.
    void Assign(const TPersistent *source) override;

    // The name of the chosen sheet.
    QString Description() const;
    TRGLabelFormat Format() const { return m_format; }
    // A predefined sheet sets the numbers and the report's margins; the
    // user-defined format keeps them. Raise EConvertError out of range.
    void SetFormat(TRGLabelFormat value);

    int Height() const { return m_height; }
    int Width() const { return m_width; }
    int HorizontalGap() const { return m_horizontalGap; }
    int VerticalGap() const { return m_verticalGap; }
    int HorizontalNumber() const { return m_horizontalNumber; }
    int VerticalNumber() const { return m_verticalNumber; }
    // A change switches to the user-defined format first.
    void SetHeight(int value);
    void SetWidth(int value);
    void SetHorizontalGap(int value);
    void SetVerticalGap(int value);
    void SetHorizontalNumber(int value);
    void SetVerticalNumber(int value);

private:
    void setNumber(int &number, int value);

    TRGReport *m_report;
    TRGLabelFormat m_format = rglfUserDefined;
    int m_height = 0;
    int m_width = 0;
    int m_horizontalGap = 0;
    int m_verticalGap = 0;
    int m_horizontalNumber = 0;
    int m_verticalNumber = 0;
};
