#include "TRTStyle.h"

#include "RTMeasuring.h"
#include "RTTexts.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTable.h"
#include "TRTCustomBuilderData.h"

#include "platform/graphics/TFont.h"
#include "platform/rtl/Exceptions.h"

#include <QList>

#include <algorithm>

namespace {

std::unique_ptr<TFont> rtCreateStyleFont()
{
    std::unique_ptr<TFont> font = rtCreateDefaultFont();
    bool ok = false;
    const int size = rtStyleFontSizeText().trimmed().toInt(&ok);
    font->SetSize(ok ? size : -1);
    return font;
}

void rtTakeNameAndSize(TFont &font, const TFont &from)
{
    font.SetName(from.Name());
    font.SetSize(from.Size());
}

void rtTakeNameSizeAndStyle(TFont &font, const TFont &from)
{
    rtTakeNameAndSize(font, from);
    font.SetStyle(font.Style() | from.Style());
}

// The style's flag and the builder's for the whole of ApplyTo, whichever
// way it ends.
class RTStyleApplication
{
public:
    RTStyleApplication(bool &applying, TRTCustomBuilder &builder)
        : m_applying(applying), m_builder(builder), m_wasApplying(applying), m_wasTaking(builder.TakingStyle())
    {
        m_applying = true;
        m_builder.setTakingStyle(true);
    }
    ~RTStyleApplication()
    {
        m_applying = m_wasApplying;
        m_builder.setTakingStyle(m_wasTaking);
    }
    RTStyleApplication(const RTStyleApplication &) = delete;
    RTStyleApplication &operator=(const RTStyleApplication &) = delete;

private:
    bool &m_applying;
    TRTCustomBuilder &m_builder;
    bool m_wasApplying;
    bool m_wasTaking;
};

} // namespace

TRTStyle::TRTStyle(TComponent *owner)
    : TComponent(owner), m_titleFont(rtCreateStyleFont()), m_tableFootFont(rtCreateStyleFont()),
      m_groupFonts{rtCreateStyleFont(), rtCreateStyleFont(), rtCreateStyleFont()}, m_dataFont(rtCreateStyleFont())
{
}

TRTStyle::~TRTStyle() = default;

TFont *TRTStyle::GroupFont(int level) const
{
    return m_groupFonts[std::clamp(level, 1, 3) - 1].get();
}

void TRTStyle::ApplyTo(TRTCustomBuilder *builder)
{
    if (!builder)
        throw EAssertionFailed(QStringLiteral("TRTStyle.ApplyTo : argument 'Builder' cannot be null"));
    const RTStyleApplication application(m_applying, *builder);
    auto *table = dynamic_cast<TRTBuilderTable *>(builder);

    if (!builder->ModifiedHighTableColor())
        builder->SetHightTableColor(m_titleBandColor);
    if (!builder->ModifiedLowTableColor())
        builder->SetLowTableColor(m_tableFootColor);
    if (table && !builder->ModifiedFont())
        rtTakeNameAndSize(*table->LowTableFont(), *m_tableFootFont);
    if (!builder->ModifiedGrayedLines())
        builder->SetGrayedLines(m_grayedLines);
    if (!builder->ModifiedUserColor())
        builder->SetUserColor(m_userColor);

    for (int i = 0; i < builder->ColumnCount(); ++i) {
        TRTCustomBuilderData *column = builder->Column(i);
        if (!column->ModifiedTitleFont())
            rtTakeNameSizeAndStyle(*column->TitleFont(), *m_titleFont);
        if (!column->ModifiedFont())
            rtTakeNameAndSize(*column->Font(), *m_dataFont);
    }

    if (!table)
        return;
    QList<TRTBuilderGroup *> high;
    QList<TRTBuilderGroup *> low;
    for (int i = 0; i < table->GroupCount(); ++i) {
        TRTBuilderGroup *group = table->Group(i);
        if (group->GroupType() == rtgtHighGroup)
            high.append(group);
        else
            low.prepend(group);
    }
    for (const QList<TRTBuilderGroup *> &kind : {high, low}) {
        for (int i = 0; i < kind.size(); ++i) {
            TRTBuilderGroup *group = kind.at(i);
            if (!group->ModifiedColor())
                group->SetGroupColor(m_groupColor);
            if (!group->ModifiedFont())
                rtTakeNameSizeAndStyle(*group->Font(), *GroupFont(i + 1));
        }
    }
}
