#include "kdButton.h"

#include "kordan/app/kdAppli.h"
#include "kordan/app/kdMessages.h"
#include "platform/ui/TForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

struct KindLook {
    const char *bitmap;
    int message;
    TModalResult modalResult;
};

KindLook lookOf(TKDButtonKind kind)
{
    switch (kind) {
    case kdbkOK:
        return {"I_OK", 2120, mrOk};
    case kdbkCancel:
        return {"I_ANNULER", 2121, mrCancel};
    case kdbkHelp:
        return {"I_AIDE", 2122, mrNone};
    case kdbkYes:
        return {"I_OUI", 2123, mrYes};
    case kdbkNo:
        return {"I_NON", 2124, mrNo};
    case kdbkVideo:
    case kdbkCustom:
        break;
    }
    return {"I_VIDEO", 2125, mrNone};
}

} // namespace

void TKDButtonGlyphObject::SetBitmapName(const QString &value)
{
    TKDBitmapObject::SetBitmapName(value);
    if (m_changed)
        m_changed();
}

void TKDButtonGlyphObject::SetDll(TKDResDll value)
{
    TKDBitmapObject::SetDll(value);
    if (m_changed)
        m_changed();
}

void TKDButtonGlyphObject::SetQuietly(TKDResDll dll, const QString &bitmapName)
{
    TKDBitmapObject::SetDll(dll);
    TKDBitmapObject::SetBitmapName(bitmapName);
}

QPixmap kdGlyphPixmap(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QPixmap();
    // Glyphs are drawn on fuchsia, the colour that stands for "no paint".
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qRgba(255, 0, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

void kdSetButtonGlyph(QAbstractButton *button, const QImage &bitmap, int numGlyphs)
{
    if (bitmap.isNull()) {
        button->setIcon(QIcon());
        return;
    }
    const int width = bitmap.width() / std::max(1, numGlyphs);
    const QImage first = bitmap.copy(0, 0, std::max(1, width), bitmap.height());
    button->setIcon(QIcon(kdGlyphPixmap(first)));
    button->setIconSize(first.size());
}

TKDButton::TKDButton(QWidget *parent)
    : TButton(parent), m_glyph(std::make_unique<TKDButtonGlyphObject>(this, [this] { GlyphChanged(); }))
{
}

TKDButton::~TKDButton() = default;

void TKDButton::SetKind(TKDButtonKind value)
{
    if (value == m_kind)
        return;
    m_kind = value;
    if (value == kdbkCustom)
        return;
    const KindLook look = lookOf(value);
    m_glyph->SetQuietly(kdrKordan, QString::fromLatin1(look.bitmap));
    SetModalResult(look.modalResult);
    setText(g_Appli ? g_Appli->GetDllMessage(look.message, true) : kdLoadResString(look.message));
    m_glyph->SetNumGlyphs(2);
    loadGlyph();
    if (value == kdbkOK) {
        SetCancel(false);
        SetDefault(true);
    } else if (value == kdbkCancel) {
        SetDefault(false);
        SetCancel(true);
    }
    update();
}

void TKDButton::SetNumGlyphs(int value)
{
    m_glyph->SetNumGlyphs(value);
    loadGlyph();
}

void TKDButton::GlyphChanged()
{
    m_kind = kdbkCustom;
    loadGlyph();
    update();
}

void TKDButton::loadGlyph()
{
    kdSetButtonGlyph(this, m_glyph->LoadBitmapHandle(), m_glyph->NumGlyphs());
}

QString TKDButton::VideoFile() const
{
    QString folder = m_videoPath.trimmed();
    const QString file = m_commandParameter.trimmed();
    if (folder.isEmpty() || file.isEmpty() || !QFileInfo(m_videoPath).isDir())
        return QString();
    QString path = m_videoPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += m_commandParameter;
    return QFileInfo::exists(path) ? path : QString();
}

void TKDButton::Click()
{
    TButton::Click();
    if (m_kind != kdbkVideo)
        return;
    const QString file = VideoFile();
    if (!file.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

TKDSpeedButton::TKDSpeedButton(QWidget *parent)
    : TSpeedButton(parent), m_glyph(std::make_unique<TKDSpeedButtonGlyphObject>(this, [this] { GlyphChanged(); }))
{
}

TKDSpeedButton::~TKDSpeedButton() = default;

void TKDSpeedButton::SetNumGlyphs(int value)
{
    m_glyph->SetNumGlyphs(value);
    GlyphChanged();
}

void TKDSpeedButton::GlyphChanged()
{
    kdSetButtonGlyph(this, m_glyph->LoadBitmapHandle(), m_glyph->NumGlyphs());
    update();
}

void TKDSpeedButton::Click()
{
    // Only a form of its own (not one placed inside another window) takes it.
    if (TForm *form = TForm::GetParentForm(this))
        form->SetModalResult(m_modalResult);
    TSpeedButton::Click();
}
