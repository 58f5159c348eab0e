#include "kdManagedWorldConnector.h"

#include "kdInteropTexts.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FpuControlWord.h"

#include <QVarLengthArray>

#include <array>
#include <cstdlib>

namespace {

// A text lent to the host for one call: CP1252 and its terminator, on the
// stack when short (most commands and arguments).
class TLentText
{
public:
    explicit TLentText(const QString &text) : m_bytes(text.size() + 1)
    {
        if (text.isEmpty()) {
            m_bytes[0] = '\0';
            return;
        }
        static const CodePage &page = CodePage::cp1252();
        m_bytes[page.encodeInto(text, m_bytes.data())] = '\0';
    }
    const char *data() const { return m_bytes.constData(); }

private:
    QVarLengthArray<char, 256> m_bytes;
};

// Host blocks freed on every way out, thrown exceptions included.
struct THostTexts
{
    char *first = nullptr;
    char *second = nullptr;
    ~THostTexts()
    {
        std::free(first);
        std::free(second);
    }
};

// Every ASCII character as a text of its own, for the one-character
// answers hosts give most (flags, digits): handed out without a block to
// make or a count to keep.
constexpr std::array<char16_t, 128> kAsciiCharacters = [] {
    std::array<char16_t, 128> characters{};
    for (std::size_t i = 0; i < characters.size(); ++i)
        characters[i] = char16_t(i);
    return characters;
}();

// The host's answer (null: empty).
QString ReadHostAnswer(const char *answer)
{
    if (answer && answer[0] != '\0' && answer[1] == '\0') {
        const auto byte = static_cast<unsigned char>(answer[0]);
        if (byte < kAsciiCharacters.size())
            return QString::fromRawData(reinterpret_cast<const QChar *>(&kAsciiCharacters[byte]), 1);
    }
    // Other short answers repeat too ("Oui", ids): shared instead of
    // made anew.
    thread_local TKDKeptInteropTexts keptAnswers;
    return keptAnswers.read(answer);
}

} // namespace

TKDManagedWorldConnector::TKDManagedWorldConnector(TComponent *owner)
    : TComponent(owner)
{
}

TKDManagedWorldConnector::~TKDManagedWorldConnector()
{
    if (m_managedId == 0)
        return;
    // The host releases its counterpart; a failure there must not escape a
    // destructor.
    try {
        QString ignored;
        CallManagedWorld(this, QStringLiteral("Destroy"), QString(), true, ignored);
    } catch (...) {
    }
}

void TKDManagedWorldConnector::CallWithArgs(const QString &command, const QStringList &args, QString &result)
{
    CallManagedWorld(this, command, args.join(u';'), false, result);
}

TKDManagedWorldConnector *FindConnector(TComponent *component)
{
    if (!component)
        return nullptr;
    for (int i = 0; i < component->ComponentCount(); ++i) {
        TComponent *owned = component->Components(i);
        if (auto *connector = dynamic_cast<TKDManagedWorldConnector *>(owned))
            return connector;
        if (auto *provider = dynamic_cast<IKDConnectorProvider *>(owned))
            if (TKDManagedWorldConnector *connector = provider->GetConnector())
                return connector;
    }
    return nullptr;
}

void CallManagedWorld(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                      bool oneShot, QString &result)
{
    QString result2;
    CallManagedWorldEx(connector, command, argument, QString(), result2, oneShot, result);
}

void CallManagedWorldEx(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                        const QString &argument2, QString &result2, bool oneShot, QString &result)
{
    result.clear();
    result2.clear();
    const TManagedCallback callback = connector->Callback();
    if (!callback)
        return;
    const TLentText commandText(command);
    const TLentText argumentText(argument);
    const TLentText argument2Text(argument2);
    THostTexts answers;
    {
        TFpuControlWordScope hostWord;
        const std::int32_t id = connector->ManagedId();
        if (oneShot)
            connector->SetManagedId(0);
        const std::int32_t code = callback(id, commandText.data(), argumentText.data(), argument2Text.data(),
                                           &answers.first, &answers.second);
        if (code != 0)
            CheckManagedCallResult(connector, code);
        if (oneShot)
            connector->SetCallback(nullptr);
    }
    result = ReadHostAnswer(answers.first);
    result2 = TakeInteropText(answers.second);
}

void CheckManagedCallResult(TKDManagedWorldConnector *connector, std::int32_t code)
{
    const TManagedCallback callback = connector->Callback();
    if (code == 0 || !callback)
        return;
    THostTexts error;
    const std::int32_t code2 = callback(connector->ManagedId(), "GetLastException", "", "", &error.first,
                                        &error.second);
    if (code2 != 0)
        throw EKDManagedWorldError(QStringLiteral("Erreur lors d'un appel vers le monde managé code %1").arg(code));
    if (error.first)
        throw EKDManagedWorldError(
            QStringLiteral("Erreur lors d'un appel vers le monde managé. %1").arg(InteropTextIn(error.first)));
}
