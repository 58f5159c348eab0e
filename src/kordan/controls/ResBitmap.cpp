#include "ResBitmap.h"

#include "platform/component/ObjectList.h"

namespace {

TObjectList<TResBitmap> &cache()
{
    static TObjectList<TResBitmap> bitmaps;
    return bitmaps;
}

} // namespace

TResBitmap::TResBitmap(const QString &module, const QString &name, const QImage &bitmap)
    : m_module(module), m_name(name), m_bitmap(bitmap)
{
    cache().Add(this);
}

TResBitmap::~TResBitmap()
{
    cache().Extract(this);
}

TResBitmap *TResBitmap::Find(const QString &module, const QString &name)
{
    for (TResBitmap *bitmap : cache())
        if (bitmap->m_name == name && bitmap->m_module == module)
            return bitmap;
    return nullptr;
}
