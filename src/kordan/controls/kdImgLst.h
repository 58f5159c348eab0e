#pragma once
// Image lists filled from bitmaps named in the program's or the framework's
// resources. A bitmap of a disabled item shows its second (disabled) state.
#include "KdObject.h"

#include "platform/component/Component.h"

#include <QImage>
#include <QString>
#include <vector>

class TImageList;

class TKDResItem
{
public:
    QString BitmapName;
    TKDResDll DLL = kdrAppli;
    bool Enabled = true;

    QString DisplayName() const { return BitmapName; }
};

class TKDResCollection
{
public:
    TKDResItem &Add();
    int Count() const { return int(m_items.size()); }
    // Raise EListError for an index out of range.
    TKDResItem &Items(int index);
    void Clear() { m_items.clear(); }

private:
    std::vector<TKDResItem> m_items;
};

class TKDResBmpLoader : public TComponent
{
    DECLARE_CLASS(TKDResBmpLoader, TComponent)
public:
    explicit TKDResBmpLoader(TComponent *owner);

    // The list to fill; not owned.
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *value) { m_images = value; }
    TKDResCollection &Res() { return m_res; }

    // Loads the images outside design time.
    void Loaded() override;
    // Empties Images and adds one image per item of Res. A missing bitmap
    // raises the loader's "Ressource %s non trouvée".
    void LoadImages();

private:
    TImageList *m_images = nullptr;
    TKDResCollection m_res;
};

// Loads the bitmap Name; when not Enabled, a two-state bitmap (twice as wide
// as high) shows its right half on its left; then it is cut to Count squares
// of its height. Raises the loader's error for a missing bitmap.
void kdLoadResGlyph(QImage &Bitmap, bool FromKordan, const QString &Name, bool Enabled, int Count);
// kdLoadResGlyph, then added to the list with its bottom-left pixel as the
// transparent colour; an empty list first takes the bitmap's size. Returns
// the index of the image added.
int kdAddResBitmap(TImageList *ImageList, const QString &Name, bool FromKordan, bool Enabled, int Count);
