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

    // Caption, ClientHeight, ClientWidth, Color (by name), OldCreateOrder,
    // PixelsPerInch and TextHeight, as a form stream holds them; ParentFont
    // defaults to False.
    static void PublishProperties(TPropertyPublisher<THeadlessForm> &p);

    explicit THeadlessForm(TComponent *owner);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }
    // Headless, the client area is the whole form.
    void SetClientWidth(int value) { SetWidth(value); }
    void SetClientHeight(int value) { SetHeight(value); }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int value) { m_pixelsPerInch = value; }
    // Kept as read; nothing here draws the form or runs its events.
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { m_color = value; }
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool value) { m_oldCreateOrder = value; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int value) { m_textHeight = value; }

    // Streams: first the components the form owns that have no parent,
    // then its child controls.
    void GetChildren(const TGetChildProc &proc, TComponent *root) const override;

    static constexpr int DesignPixelsPerInch = 96;

private:
    QString m_caption;
    int m_pixelsPerInch = DesignPixelsPerInch;
    TColor m_color = clBtnFace;
    bool m_oldCreateOrder = false;
    int m_textHeight = 13;
};
