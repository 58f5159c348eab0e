/* Built as C: the bridge's header must hold nothing a C host cannot read. */
#include "quenor_interop.h"

/* What the host sees of the header's constants. */
int32_t interopHeaderUnexpected(void)
{
    return QUENOR_E_UNEXPECTED;
}

/* The callback type, as a C host writes one. */
static int32_t silentCallback(int32_t managedId, const char *command, const char *argument, const char *argument2,
                              char **result, char **result2)
{
    (void)managedId;
    (void)command;
    (void)argument;
    (void)argument2;
    (void)result;
    (void)result2;
    return QUENOR_S_OK;
}

QuenorManagedCallback interopHeaderCallback(void)
{
    return silentCallback;
}
