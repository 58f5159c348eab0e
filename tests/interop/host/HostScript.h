#pragma once
// The host's side for the tests that load the bridge: its callback records
// every call and answers from a table by command, and a hook runs while it
// handles a call (a host may call the library back then).
#include "InteropLibrary.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hosttest {

struct HostCall
{
    int32_t managedId;
    std::string command;
    std::string argument;
};

struct HostScript
{
    std::vector<HostCall> calls;
    std::map<std::string, std::string> answers;
    std::function<void(const HostCall &)> whileHandling;

    // Never freed: the library still calls the host from its own ends at
    // exit, after the host's statics are gone.
    static HostScript &instance()
    {
        static HostScript *script = new HostScript;
        return *script;
    }
    static int32_t callback(int32_t managedId, const char *command, const char *argument, const char *, char **result,
                            char **)
    {
        HostScript &host = instance();
        host.calls.push_back({managedId, command, argument});
        if (host.whileHandling)
            host.whileHandling(host.calls.back());
        const auto answer = host.answers.find(command);
        if (answer != host.answers.end())
            *result = strdup(answer->second.c_str());
        return 0;
    }
    std::vector<HostCall> callsOf(const std::string &command) const
    {
        std::vector<HostCall> found;
        for (const HostCall &call : calls)
            if (call.command == command)
                found.push_back(call);
        return found;
    }
};

// A command to the connector named; its Result, or "<failed>" when the
// export failed.
inline std::string sendCommand(const InteropLibrary &lib, int32_t connector, const char *command,
                               const char *argument = "")
{
    char *result = nullptr;
    char *business = nullptr;
    if (lib.ManagedWorldToNativeObject(connector, command, argument, "", &result, &business) != QUENOR_S_OK)
        return "<failed>";
    std::string text = result;
    std::free(result);
    std::free(business);
    return text;
}

} // namespace hosttest
