#pragma once
// A bitmap that remembers the module and resource name it came from. Every
// TResBitmap is in the process-wide cache from construction to destruction;
// the cache deletes those still alive when the process ends. On low-colour
// screens kdLoadResBitmap serves framework bitmaps from it.
#include <QImage>
#include <QString>

class TResBitmap
{
public:
    TResBitmap(const QString &module, const QString &name, const QImage &bitmap);
    ~TResBitmap();
    TResBitmap(const TResBitmap &) = delete;
    TResBitmap &operator=(const TResBitmap &) = delete;

    const QString &Module() const { return m_module; }
    const QString &Name() const { return m_name; }
    const QImage &Bitmap() const { return m_bitmap; }

    // The cached bitmap of exactly this module and name (case-sensitive),
    // or null.
    static TResBitmap *Find(const QString &module, const QString &name);

private:
    QString m_module;
    QString m_name;
    QImage m_bitmap;
};
