#pragma once
// What the bridge asks of a form it hosts in a window of the managed host,
// and where in the host a framework form goes.
#include "platform/ui/TMessage.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QObject;

// The destination in the host of a form the application opens.
enum class TKDInteropDestinationSwapper { Primary, Secondary, Current };

// "Primary", "Secondary" or "Current": the name the host reads.
QString kdDestinationSwapperName(TKDInteropDestinationSwapper swapper);

// A release request a hosted form kept while the host deferred releases:
// the window it was posted to and the message. No window: none kept.
struct TKDReleaseMessage
{
    QPointer<QObject> window;
    TMessage message;

    bool isEmpty() const { return window.isNull(); }
};

class IKDHostableForm
{
public:
    virtual ~IKDHostableForm() = default;
    virtual bool IsHosted() const = 0;
    // A stay-on-top form made a normal form under the host.
    virtual bool IsStayOnTopHosted() const = 0;
    // A hosted child that has no host window yet.
    virtual bool MustReparent() const = 0;
    virtual void BeginReparent() = 0;
    virtual void EndReparent() = 0;
    // Places the form in the host's window parentWnd.
    virtual void SetHostWindow(std::uintptr_t parentWnd) = 0;
    // What the last CloseQuery answered.
    virtual bool GetCloseResult() const = 0;
    virtual TKDReleaseMessage GetReleaseLaterMessage() const = 0;
    // An empty message clears the one kept.
    virtual void SetReleaseLaterMessage(const TKDReleaseMessage &message) = 0;
};
