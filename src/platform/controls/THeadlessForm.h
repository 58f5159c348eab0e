#pragma once
// The root of a report form: a headless windowed control that streams know
// as "TForm" (platform/ui's TForm is the widget, a different thing). It has
// no parent, so its font is its own.
//
// PixelsPerInch is kept as read but never rescales anything: report forms
// are laid out at the design resolution of 96 pixels per inch.
#include "TWinControl.h"

class THeadlessForm : public TWinControl
{
public:
    // The class is named "TForm" for streams and create-by-name.
    static const TClass *StaticClass();
    const TClass *ClassType() const override { return StaticClass(); }

    explicit THeadlessForm(TComponent *owner);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }
    // Headless, the client area is the whole form.
    void SetClientWidth(int value) { SetWidth(value); }
    void SetClientHeight(int value) { SetHeight(value); }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int value) { m_pixelsPerInch = value; }

    static constexpr int DesignPixelsPerInch = 96;

private:
    QString m_caption;
    int m_pixelsPerInch = DesignPixelsPerInch;
};
