#include "TPicture.h"

#include "EInvalidGraphic.h"
#include "TBitmap.h"
#include "TIcon.h"
#include "TJPEGImage.h"
#include "TMetafile.h"
#include "TPNGObject.h"
#include "platform/rtl/TStream.h"

TPicture::TPicture() = default;

void TPicture::PublishProperties(TPropertyPublisher<TPicture> &p)
{
    p.binaryEntry("Data", &TPicture::ReadData, &TPicture::WriteData, &TPicture::hasData);
}
TPicture::~TPicture() = default;

const TClass *TPicture::findGraphicClass(const QString &className)
{
    for (const TClass *cls : {TBitmap::StaticClass(), TJPEGImage::StaticClass(), TPNGObject::StaticClass(),
                              TMetafile::StaticClass(), TIcon::StaticClass()})
        if (cls->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return cls;
    return nullptr;
}

void TPicture::SetGraphic(const TGraphic *graphic)
{
    if (!graphic) {
        takeGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy(static_cast<TGraphic *>(graphic->ClassType()->Create()));
    copy->Assign(graphic);
    takeGraphic(std::move(copy));
}

void TPicture::Assign(const TPersistent *source)
{
    if (!source)
        SetGraphic(nullptr);
    else if (const auto *picture = dynamic_cast<const TPicture *>(source))
        SetGraphic(picture->Graphic());
    else if (const auto *graphic = dynamic_cast<const TGraphic *>(source))
        SetGraphic(graphic);
    else
        TPersistent::Assign(source);
}

void TPicture::ReadData(TStream &stream)
{
    static const QString truncated = QStringLiteral("Données d'image tronquées");
    const qint64 count = stream.Size() - stream.Position();
    QByteArray bytes(qMax<qint64>(count, 0), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), bytes.size());
    if (bytes.isEmpty())
        throw EInvalidGraphic(truncated);
    const int nameLength = quint8(bytes.at(0));
    if (1 + nameLength > bytes.size())
        throw EInvalidGraphic(truncated);
    const QString className = QString::fromLatin1(bytes.mid(1, nameLength));
    const TClass *cls = findGraphicClass(className);
    if (!cls) {
        takeGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> graphic(static_cast<TGraphic *>(cls->Create()));
    graphic->loadPayload(bytes.mid(1 + nameLength));
    takeGraphic(std::move(graphic));
}

void TPicture::WriteData(TStream &stream) const
{
    if (!m_graphic)
        return;
    const QByteArray name = m_graphic->ClassName().toLatin1();
    QByteArray bytes(1, char(quint8(name.size())));
    bytes += name;
    bytes += m_graphic->payload();
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TPicture::takeGraphic(std::unique_ptr<TGraphic> graphic)
{
    if (!graphic && !m_graphic)
        return;
    m_graphic = std::move(graphic);
    if (m_graphic)
        m_graphic->OnChange = [this](TGraphic *) { Changed(); };
    Changed();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}
