/*
 * Measures text in whole pixels and caches at three levels: platform font to slot, slot to height
 * and number advances, and slot plus text to width. textWidth finds the slot first, then tries to
 * add up digit advances, and only then looks in the width cache or asks Qt. The caches are mutable
 * and change inside const methods without a lock, so a measurer must stay on one thread.
 */
#include "QtTextMeasurer.h"

#include "FontFactory.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

#include <iterator>
#include <map>

namespace {

constexpr qsizetype QtTextMeasurerMaxWidths = 8192;
constexpr size_t QtTextMeasurerMaxFonts = 256;

// What amounts, quantities and codes are written with.
constexpr char16_t QtTextMeasurerNumberChars[] = u"0123456789 ,.-+\u00A0";
// The literal's closing zero is not counted, which leaves 16 characters.
constexpr int QtTextMeasurerNumberCount = int(std::size(QtTextMeasurerNumberChars)) - 1;

int qtTextMeasurerNumberIndex(QChar c)
{
    const char16_t u = c.unicode();
    // Digits need no search because the table starts with them in order, so '7' is index 7.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    for (int i = 10; i < QtTextMeasurerNumberCount; ++i)
        if (QtTextMeasurerNumberChars[i] == u)
            return i;
    return -1;
}

// The advances of the number characters when Qt lays any text of them out
// as their sum: whole pixels (a character repeated 64 times, QFixed's
// sixty-fourths, measures 64 advances) and no ligature or contextual
// form between two of them. Empty otherwise.
std::vector<int> qtTextMeasurerNumberAdvances(const QFont &font)
{
    const QFontMetrics metrics(font);
    std::vector<int> advances(QtTextMeasurerNumberCount);
    for (int i = 0; i < QtTextMeasurerNumberCount; ++i) {
        const QChar c(QtTextMeasurerNumberChars[i]);
        advances[size_t(i)] = metrics.horizontalAdvance(QString(c));
        // Repeating exposes a hidden fraction: an advance of 7.25 reads as 7 alone, but 64 of them
        // measure 464, not 448.
        if (metrics.horizontalAdvance(QString(64, c)) != 64 * advances[size_t(i)])
            return {};
    }
    for (int i = 0; i < QtTextMeasurerNumberCount; ++i) {
        // Tries all 256 ordered pairs, since a font may shape "1," differently from ",1".
        for (int j = 0; j < QtTextMeasurerNumberCount; ++j) {
            const QChar chars[2] = {QChar(QtTextMeasurerNumberChars[i]), QChar(QtTextMeasurerNumberChars[j])};
            const QString pair(chars, 2);
            if (metrics.horizontalAdvance(pair) != advances[size_t(i)] + advances[size_t(j)])
                return {};
        }
    }
    return advances;
}

} // namespace

QtTextMeasurer::QtTextMeasurer(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96)
{
    m_widths.reserve(QtTextMeasurerMaxWidths);
}

std::shared_ptr<const TextMeasurer> QtTextMeasurer::forResolution(int pixelsPerInch)
{
    // Qt's fonts live on the main thread; so does this cache.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    static std::map<int, std::shared_ptr<const TextMeasurer>> measurers;
    // Normalized before the lookup, so 0 and 96 share one measurer.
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
    // All three go together: key slots and cached widths hold indexes into m_fontSlots and would
    // point at the wrong fonts if they survived it. Each new font slot comes with a new key, so
    // limiting the keys also limits the fonts.
    if (m_keySlots.size() >= QtTextMeasurerMaxFonts) {
        m_keySlots.clear();
        m_fontSlots.clear();
        m_widths.clear();
    }
    QFont made = FontFactory::create(font, m_pixelsPerInch);
    int slot = -1;
    // Different keys can yield equal QFonts; reusing the slot lets them share measured widths.
    for (size_t i = 0; i < m_fontSlots.size() && slot < 0; ++i)
        if (m_fontSlots[i].font == made)
            slot = int(i);
    if (slot < 0) {
        slot = int(m_fontSlots.size());
        m_fontSlots.push_back(FontSlot{std::move(made), -1, {}, false});
    }
    m_keySlots.push_back({std::move(key), slot});
    return slot;
}

int QtTextMeasurer::textWidth(const TFont &font, const QString &text) const
{
    if (text.isEmpty())
        return 0;
    WidthKey key{slotOf(font), text};
    // Taken only after slotOf has run, because that call may grow or clear the vector and leave an
    // earlier reference dangling.
    FontSlot &slot = m_fontSlots[size_t(key.slot)];
    if (const int width = numberWidth(slot, text); width >= 0)
        return width;
    if (const auto known = m_widths.constFind(key); known != m_widths.constEnd())
        return *known;
    const int width = QFontMetrics(slot.font).horizontalAdvance(text);
    // Emptied as a whole rather than entry by entry; the texts still in use are simply measured
    // again.
    if (m_widths.size() >= QtTextMeasurerMaxWidths)
        m_widths.clear();
    m_widths.insert(std::move(key), width);
    return width;
}

int QtTextMeasurer::numberWidth(FontSlot &slot, const QString &text) const
{
    for (const QChar c : text)
        if (qtTextMeasurerNumberIndex(c) < 0)
            return -1;
    // The pair test is costly, so it runs once per slot, and a font that failed is remembered by
    // its empty list.
    if (!slot.numbersChecked) {
        slot.numberAdvances = qtTextMeasurerNumberAdvances(slot.font);
        slot.numbersChecked = true;
    }
    if (slot.numberAdvances.empty())
        return -1;
    int width = 0;
    // With digits 10 pixels wide and a comma 5, "1,25" gives 35 without asking Qt.
    for (const QChar c : text)
        width += slot.numberAdvances[size_t(qtTextMeasurerNumberIndex(c))];
    return width;
}

int QtTextMeasurer::textHeight(const TFont &font, const QString &) const
{
    FontSlot &slot = m_fontSlots[size_t(slotOf(font))];
    // The height depends on the font alone, so one value per slot serves every text.
    if (slot.height < 0)
        slot.height = QFontMetrics(slot.font).height();
    return slot.height;
}

bool QtTextMeasurer::isScalable(const TFont &font) const
{
    // Asks about the family of the font the factory builds, which may differ from the name in the
    // TFont.
    return QFontDatabase::isSmoothlyScalable(FontFactory::create(font, m_pixelsPerInch).family());
}
