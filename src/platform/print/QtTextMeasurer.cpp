#include "QtTextMeasurer.h"

#include "FontFactory.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

#include <map>

QtTextMeasurer::QtTextMeasurer(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

std::shared_ptr<const TextMeasurer> QtTextMeasurer::forResolution(int pixelsPerInch)
{
    // Qt's fonts live on the main thread; so does this cache.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    static std::map<int, std::shared_ptr<const TextMeasurer>> measurers;
    const int dpi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    auto &slot = measurers[dpi];
    if (!slot)
        slot = std::make_shared<QtTextMeasurer>(dpi);
    return slot;
}

int QtTextMeasurer::textWidth(const TFont &font, const QString &text) const
{
    if (text.isEmpty())
        return 0;
    FontFactory::Key key = FontFactory::keyOf(font, m_pixelsPerInch);
    for (const Width &known : m_widths)
        if (known.text == text && known.font == key)
            return known.width;
    const int width = QFontMetrics(FontFactory::create(font, m_pixelsPerInch)).horizontalAdvance(text);
    m_widths[m_nextWidth] = {std::move(key), text, width};
    m_nextWidth = (m_nextWidth + 1) % m_widths.size();
    return width;
}

int QtTextMeasurer::textHeight(const TFont &font, const QString &) const
{
    return QFontMetrics(FontFactory::create(font, m_pixelsPerInch)).height();
}

bool QtTextMeasurer::isScalable(const TFont &font) const
{
    return QFontDatabase::isSmoothlyScalable(FontFactory::create(font, m_pixelsPerInch).family());
}
