/*
 * Starts from the default settings; an unset or empty variable changes nothing.
 */
#include "AssistantReglages.h"

AssistantReglages AssistantReglages::depuisEnvironnement()
{
    AssistantReglages r;
    const QString url = qEnvironmentVariable("QUENOR_URL_DOCUMENTATION");
    if (!url.isEmpty())
        r.urlDocumentation = url;
    return r;
}
