#include "kdImgLst.h"

#include "kdBitmap.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/TImageList.h"

#include <QPainter>

TKDResItem &TKDResCollection::Add()
{
    m_items.emplace_back();
    return m_items.back();
}

TKDResItem &TKDResCollection::Items(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_items[size_t(index)];
}

TKDResBmpLoader::TKDResBmpLoader(TComponent *owner) : TComponent(owner) {}

void TKDResBmpLoader::Loaded()
{
    TComponent::Loaded();
    if (!ComponentState().testFlag(csDesigning))
        LoadImages();
}

void TKDResBmpLoader::LoadImages()
{
    if (!m_images)
        return;
    m_images->Clear();
    for (int i = 0; i < m_res.Count(); ++i) {
        const TKDResItem &item = m_res.Items(i);
        kdAddResBitmap(m_images, item.BitmapName, item.DLL == kdrKordan, item.Enabled, 1);
    }
}

void kdLoadResGlyph(QImage &Bitmap, bool FromKordan, const QString &Name, bool Enabled, int Count)
{
    Q_UNUSED(FromKordan); // stand-alone, both are the program's own resources
    kdLoadResBitmap(Bitmap, kdProgramModule(), Name);
    const int h = Bitmap.height();
    if (!Enabled && Bitmap.width() == 2 * h) {
        QImage copy = Bitmap.convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&copy);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, copy.copy(h, 0, h, h));
        painter.end();
        Bitmap = copy;
    }
    if (Count > 0 && Bitmap.width() > Count * h)
        Bitmap = Bitmap.copy(0, 0, Count * h, h);
}

int kdAddResBitmap(TImageList *ImageList, const QString &Name, bool FromKordan, bool Enabled, int Count)
{
    QImage bitmap;
    kdLoadResGlyph(bitmap, FromKordan, Name, Enabled, Count);
    if (ImageList->Count() == 0)
        ImageList->SetSize(bitmap.width(), bitmap.height());
    return ImageList->AddMasked(bitmap, bitmap.pixelColor(0, bitmap.height() - 1));
}
