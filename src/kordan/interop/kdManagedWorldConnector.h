#pragma once
// The channel between one native object and its counterpart in the managed
// host: the host's id of the counterpart, the host's callback, and the
// handlers of the commands and window messages the host sends the owner.
// The host names a connector by its id (TKDInteropIds), never its address.
#include "platform/component/Component.h"
#include "platform/rtl/Exception.h"

#include <cstdint>
#include <functional>

class InteropBusinessResult;

// The host's entry point (standard C calling convention): its id of the
// counterpart, the command, two arguments (CP1252, lent for the call), and
// two answers the host may set to malloc blocks that the caller frees.
// Non-zero means failure.
using TManagedCallback = std::int32_t (*)(std::int32_t managedId, const char *command, const char *argument,
                                          const char *argument2, char **result, char **result2);

// Raised when the host fails a call.
RTL_DECLARE_EXCEPTION(EKDManagedWorldError, Exception)

class TKDManagedWorldConnector : public TComponent
{
    DECLARE_CLASS(TKDManagedWorldConnector, TComponent)
public:
    using TCommandEvent = std::function<void(TObject *Sender, const QString &Command, const QString &Argument,
                                             QString &Result, InteropBusinessResult *BusinessResult)>;
    using TMessageEvent = std::function<void(TObject *Sender, std::uintptr_t Wnd, std::uint32_t Msg,
                                             std::int32_t LParam, std::int32_t WParam, std::int32_t &Handled)>;

    explicit TKDManagedWorldConnector(TComponent *owner);
    // Sends "Destroy" as a one-shot call while bound to a counterpart.
    ~TKDManagedWorldConnector() override;

    // 0 when not bound.
    std::int32_t ManagedId() const { return m_managedId; }
    void SetManagedId(std::int32_t id) { m_managedId = id; }
    // Null when not bound.
    TManagedCallback Callback() const { return m_callback; }
    void SetCallback(TManagedCallback callback) { m_callback = callback; }

    TCommandEvent OnCommand;
    TMessageEvent OnMessage;

    // Joins args with ";" (nothing escaped) and calls the host, not one-shot.
    void CallWithArgs(const QString &command, const QStringList &args, QString &result);

private:
    std::int32_t m_managedId = 0;
    TManagedCallback m_callback = nullptr;
};

// A component whose connector is its owner's (the framework's per-form
// manager): FindConnector asks it.
class IKDConnectorProvider
{
public:
    virtual ~IKDConnectorProvider() = default;
    virtual TKDManagedWorldConnector *GetConnector() = 0;
};

// The connector component owns, else the one the first owned connector
// provider gives; null when none.
TKDManagedWorldConnector *FindConnector(TComponent *component);

// The one way out to the host: calls the connector's callback with its
// managed id, the floating-point control word at 0x027F for the call and the
// caller's put back after. Nothing happens (empty answers) without a
// callback. OneShot clears the managed id before the call and the callback
// after: a call made meanwhile sends 0, none goes out after. A failure the
// host describes raises EKDManagedWorldError.
void CallManagedWorld(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                      bool oneShot, QString &result);
void CallManagedWorldEx(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                        const QString &argument2, QString &result2, bool oneShot, QString &result);
// After a call that answered code: nothing when 0; else asks the host for
// its "GetLastException" and raises it, or "... code %d" when that fails
// too; a host that describes nothing leaves the call counted as done.
void CheckManagedCallResult(TKDManagedWorldConnector *connector, std::int32_t code);
