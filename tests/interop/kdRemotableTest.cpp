#include "interop/kdNetClass.h"
#include "interop/kdRemotable.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

enum TProbeLevel { plWarning, plError };

class TProbeViolation : public TKdRemotable
{
    DECLARE_CLASS(TProbeViolation, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeViolation> &p)
    {
        p.string("Message", &TProbeViolation::Message);
    }
    QString Message() const { return QStringLiteral("x < y"); }
};

class TProbeResult : public TKdRemotable
{
    DECLARE_CLASS(TProbeResult, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeResult> &p)
    {
        p.integer("Count", &TProbeResult::Count);
        p.boolean("Active", &TProbeResult::Active);
        p.enumeration("Level", &TProbeResult::Level, nullptr, {"plWarning", "plError"});
        p.floating("Rate", &TProbeResult::Rate);
        p.floating("When", &TProbeResult::When, nullptr, TFloatType::Date);
        p.string("Name", &TProbeResult::Name);
        p.object("Violation", &TProbeResult::Violation);
        p.object("Missing", &TProbeResult::Missing);
    }
    int Count() const { return -3; }
    bool Active() const { return true; }
    TProbeLevel Level() const { return plError; }
    double Rate() const { return 1234.5; }
    TDateTime When() const { return EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 42); }
    QString Name() const { return QStringLiteral("Société"); }
    TProbeViolation *Violation() const { return const_cast<TProbeViolation *>(&m_violation); }
    TProbeViolation *Missing() const { return nullptr; }

private:
    TProbeViolation m_violation;
};

class TProbeUnsupported : public TKdRemotable
{
    DECLARE_CLASS(TProbeUnsupported, TKdRemotable)
public:
    static void PublishProperties(TPropertyPublisher<TProbeUnsupported> &p)
    {
        p.character("Initiale", &TProbeUnsupported::Initiale);
    }
    QChar Initiale() const { return QLatin1Char('A'); }
};

TEST(Remotable, ToXmlWritesEveryKindAsElementsWithAPointWhateverTheSettings)
{
    // Under French settings the decimal separator is ",": the host still
    // reads ".".
    EXPECT_EQ(TProbeResult().ToXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TProbeResult><Count>-3</Count>"
                             "<Active>true</Active><Level>plError</Level><Rate>1234.5</Rate>"
                             "<When>2024-02-29T13:05:09.042</When><Name>Société</Name>"
                             "<Violation><Message>x &lt; y</Message></Violation></TProbeResult>\n"));
}

TEST(Remotable, AKindItCannotWriteIsRefusedNamingTheProperty)
{
    try {
        TProbeUnsupported().ToXML();
        ADD_FAILURE() << "written";
    } catch (const EKdRemotableError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Propriété Initiale de type tkChar non géré : "));
    }
}

TEST(NetClass, AttributeAndElementModesAndItems)
{
    TNetRootClass root(QStringLiteral("ToolBar"), QStringLiteral("windows-1252"));
    root.SetMode(true);
    root.WriteValue(QStringLiteral("Name"), QStringLiteral("tb"));
    EXPECT_EQ(root.ReadValue(QStringLiteral("Name")), QStringLiteral("tb"));
    EXPECT_EQ(root.ReadValue(QStringLiteral("Absent")), QString());
    TNetItemClass *button = root.AddItem(QStringLiteral("Button"));
    EXPECT_TRUE(button->AttributeMode());
    button->WriteValue(QStringLiteral("Caption"), QStringLiteral("€"));
    button->SetMode(false);
    button->WriteValue(QStringLiteral("Hint"), QStringLiteral("h"));
    root.AddItemWithValue(QStringLiteral("Text"), QStringLiteral("t"));
    EXPECT_EQ(root.SaveToXML(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                               "<ToolBar Name=\"tb\"><Button Caption=\"€\"><Hint>h</Hint></Button>"
                                               "<Text>t</Text></ToolBar>\n"));
}

} // namespace
