#pragma once
// The framework's push button, with kinds that bring their own caption,
// bitmap and modal result, and its speed button. Glyphs are named bitmaps
// (TKDBitmapObject) fetched at run time.
#include "KdObject.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TSpeedButton.h"

#include <QPixmap>

#include <functional>
#include <memory>

enum TKDButtonKind { kdbkCustom, kdbkOK, kdbkCancel, kdbkHelp, kdbkYes, kdbkNo, kdbkVideo };

// Setting BitmapName or Dll reloads the owner's glyph.
class TKDButtonGlyphObject : public TKDBitmapObject
{
public:
    TKDButtonGlyphObject(QWidget *control, std::function<void()> changed)
        : TKDBitmapObject(control), m_changed(std::move(changed))
    {
    }
    void SetBitmapName(const QString &value) override;
    void SetDll(TKDResDll value) override;
    // Sets both without reloading (the button's kind sets its own glyph).
    void SetQuietly(TKDResDll dll, const QString &bitmapName);

private:
    std::function<void()> m_changed;
};

using TKDSpeedButtonGlyphObject = TKDButtonGlyphObject;

// The glyph with its fuchsia (clFuchsia) pixels made transparent.
QPixmap kdGlyphPixmap(const QImage &bitmap);

// Shows the first of numGlyphs states laid side by side in bitmap.
void kdSetButtonGlyph(QAbstractButton *button, const QImage &bitmap, int numGlyphs);

class TKDButton : public TButton
{
    Q_OBJECT

public:
    explicit TKDButton(QWidget *parent = nullptr);
    ~TKDButton() override;

    TKDButtonKind Kind() const { return m_kind; }
    // A kind other than kdbkCustom gives the button its bitmap, caption,
    // ModalResult and glyph count; OK and Cancel also Default and Cancel.
    void SetKind(TKDButtonKind value);
    TKDButtonGlyphObject *Glyph() const { return m_glyph.get(); }
    int NumGlyphs() const { return m_glyph->NumGlyphs(); }
    void SetNumGlyphs(int value);

    const QString &VideoPath() const { return m_videoPath; }
    void SetVideoPath(const QString &value) { m_videoPath = value; }
    const QString &CommandParameter() const { return m_commandParameter; }
    void SetCommandParameter(const QString &value) { m_commandParameter = value; }

    // After the platform's click, a video button opens VideoPath +
    // CommandParameter when the folder and the file exist.
    void Click() override;

    // The file the video button would open, empty when a piece is missing.
    QString VideoFile() const;

private:
    void GlyphChanged();
    void loadGlyph();

    std::unique_ptr<TKDButtonGlyphObject> m_glyph;
    TKDButtonKind m_kind = kdbkCustom;
    QString m_videoPath;
    QString m_commandParameter;
};

class TKDSpeedButton : public TSpeedButton
{
    Q_OBJECT

public:
    explicit TKDSpeedButton(QWidget *parent = nullptr);
    ~TKDSpeedButton() override;

    TKDSpeedButtonGlyphObject *Glyph() const { return m_glyph.get(); }
    int NumGlyphs() const { return m_glyph->NumGlyphs(); }
    void SetNumGlyphs(int value);
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value) { m_modalResult = value; }

    // The form's ModalResult := ModalResult (mrNone included), then the
    // platform's click.
    void Click() override;

private:
    void GlyphChanged();

    std::unique_ptr<TKDSpeedButtonGlyphObject> m_glyph;
    TModalResult m_modalResult = mrNone;
};
