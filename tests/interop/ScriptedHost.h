#pragma once
// A managed host for the bridge's own tests: its callback records every
// call and answers from a table by command; a hook runs while the host
// handles a command (the host may run native messages then).
#include "interop/kdNativeFormManager.h"
#include "interop/kdObjectFactory.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/TApplication.h"

#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace interoptest {

struct HostCall
{
    std::int32_t managedId;
    std::string command;
    std::string argument;
};

struct ScriptedHost
{
    std::vector<HostCall> calls;
    std::map<std::string, std::string> answers;
    std::function<void(const std::string &command)> whileHandling;

    static ScriptedHost &instance()
    {
        static ScriptedHost host;
        return host;
    }
    static std::int32_t callback(std::int32_t managedId, const char *command, const char *argument, const char *,
                                 char **result, char **)
    {
        ScriptedHost &host = instance();
        host.calls.push_back({managedId, command, argument});
        if (host.whileHandling)
            host.whileHandling(command);
        const auto answer = host.answers.find(command);
        if (answer != host.answers.end())
            *result = strdup(answer->second.c_str());
        return 0;
    }
    // The commands received, in order.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> names;
        for (const HostCall &call : calls)
            names.push_back(call.command);
        return names;
    }
    std::vector<std::string> argumentsOf(const std::string &command) const
    {
        std::vector<std::string> found;
        for (const HostCall &call : calls)
            if (call.command == command)
                found.push_back(call.argument);
        return found;
    }
};

// The manager as the host makes it (CreateNativeObject), with the host's
// callback; failures of host commands are recorded, not shown.
class ManagerFixture
{
public:
    ManagerFixture()
    {
        ScriptedHost &host = ScriptedHost::instance();
        host = ScriptedHost();
        host.answers["CreateHost"] = "<CreateHostEventResult NativeObjectHostUniqueId=\"77\"/>";
        TApplication::SetOnException([this](QObject *, const Exception &e) {
            failures << QString::fromLatin1(e.ClassName()) + QLatin1String(": ") + e.Message();
        });
        const TObjectFactory::TCreated created =
            ObjectFactory().CreateObject(QStringLiteral("TNativeFormManager"), 5, &ScriptedHost::callback);
        manager = static_cast<TNativeFormManager *>(created.object);
        connectorId = created.connectorId;
    }
    ~ManagerFixture()
    {
        TApplication::SetMainForm(nullptr);
        TNativeFormManager::FreeGhostForm();
        FreeObjectFactory();
        TApplication::SetOnException({});
    }
    ManagerFixture(const ManagerFixture &) = delete;
    ManagerFixture &operator=(const ManagerFixture &) = delete;

    // The host's command to the connector named, as ManagedWorldToNativeObject
    // runs it; answers Result.
    QString send(std::int32_t connector, const QString &command, const QString &argument = QString())
    {
        QString business;
        QString result;
        ObjectFactory().CallObject(connector, command, argument, QString(), business, result);
        return result;
    }
    QString send(const QString &command, const QString &argument = QString())
    {
        return send(connectorId, command, argument);
    }
    ScriptedHost &host() const { return ScriptedHost::instance(); }

    TNativeFormManager *manager = nullptr;
    std::int32_t connectorId = -1;
    QStringList failures;
};

} // namespace interoptest
