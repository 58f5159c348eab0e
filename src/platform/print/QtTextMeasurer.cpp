#include "QtTextMeasurer.h"

#include "FontFactory.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

#include <map>

namespace {

constexpr qsizetype QtTextMeasurerMaxWidths = 8192;
constexpr size_t QtTextMeasurerMaxFonts = 256;

} // namespace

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

int QtTextMeasurer::slotOf(const TFont &font) const
{
    FontFactory::Key key = FontFactory::keyOf(font, m_pixelsPerInch);
    for (const KeySlot &known : m_keySlots)
        if (known.key == key)
            return known.slot;
    if (m_keySlots.size() >= QtTextMeasurerMaxFonts) {
        m_keySlots.clear();
        m_fontSlots.clear();
        m_widths.clear();
    }
    QFont made = FontFactory::create(font, m_pixelsPerInch);
    int slot = -1;
    for (size_t i = 0; i < m_fontSlots.size() && slot < 0; ++i)
        if (m_fontSlots[i].font == made)
            slot = int(i);
    if (slot < 0) {
        slot = int(m_fontSlots.size());
        m_fontSlots.push_back({std::move(made), -1});
    }
    m_keySlots.push_back({std::move(key), slot});
    return slot;
}

int QtTextMeasurer::textWidth(const TFont &font, const QString &text) const
{
    if (text.isEmpty())
        return 0;
    WidthKey key{slotOf(font), text};
    if (const auto known = m_widths.constFind(key); known != m_widths.constEnd())
        return *known;
    const int width = QFontMetrics(m_fontSlots[size_t(key.slot)].font).horizontalAdvance(text);
    if (m_widths.size() >= QtTextMeasurerMaxWidths)
        m_widths.clear();
    m_widths.insert(std::move(key), width);
    return width;
}

int QtTextMeasurer::textHeight(const TFont &font, const QString &) const
{
    FontSlot &slot = m_fontSlots[size_t(slotOf(font))];
    if (slot.height < 0)
        slot.height = QFontMetrics(slot.font).height();
    return slot.height;
}

bool QtTextMeasurer::isScalable(const TFont &font) const
{
    return QFontDatabase::isSmoothlyScalable(FontFactory::create(font, m_pixelsPerInch).family());
}
