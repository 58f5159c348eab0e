#include "kdBitmap.h"

#include "ResBitmap.h"
#include "kdColor.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>

// The resources sit in a static library: nothing would pull them into the
// program unless they are initialised from code that it calls. Outside any
// namespace, as Q_INIT_RESOURCE requires.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(kdBitmaps);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

std::function<void()> g_suspendTrace;
std::function<void()> g_resumeTrace;

QString resourcePath(const QString &module, const QString &name)
{
    return module + QLatin1Char('/') + name.toUpper() + QStringLiteral(".png");
}

QImage loadResource(const QString &module, const QString &name)
{
    initResources();
    const QString path = resourcePath(module, name);
    if (!QFile::exists(path))
        return QImage();
    return QImage(path);
}

struct TraceSuspension
{
    TraceSuspension() { kdSuspendTrace(); }
    ~TraceSuspension() { kdResumeTrace(); }
};

} // namespace

QImage kdLoadResBitmapHandle(const QString &module, const QString &name)
{
    if (kdIsLowColour()) {
        QImage bitmap;
        {
            TraceSuspension suspended;
            bitmap = loadResource(module, name);
        }
        kdReducePalette(bitmap);
        return bitmap;
    }
    if (kdLook9x()) {
        const QImage variant = loadResource(module, name + QStringLiteral("_16C"));
        if (!variant.isNull())
            return variant;
    }
    return loadResource(module, name);
}

void kdLoadResBitmap(QImage &bitmap, const QString &module, const QString &name)
{
    const bool lowColour = kdIsLowColour();
    if (lowColour) {
        if (const TResBitmap *cached = TResBitmap::Find(module, name)) {
            bitmap = cached->Bitmap();
            return;
        }
    }
    const QImage loaded = kdLoadResBitmapHandle(module, name);
    if (loaded.isNull())
        throw EResNotFound(QStringLiteral("Ressource %1 non trouvée").arg(name));
    bitmap = loaded;
    if (lowColour)
        new TResBitmap(module, name, loaded); // the cache owns it
}

void kdReducePalette(QImage &bitmap)
{
    if (!kdIsLowColour() || bitmap.isNull())
        return;
    bitmap = bitmap.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_Indexed8);
}

void kdSetTraceRoutines(std::function<void()> suspend, std::function<void()> resume)
{
    g_suspendTrace = std::move(suspend);
    g_resumeTrace = std::move(resume);
}

void kdSuspendTrace()
{
    if (g_suspendTrace)
        g_suspendTrace();
}

void kdResumeTrace()
{
    if (g_resumeTrace)
        g_resumeTrace();
}
