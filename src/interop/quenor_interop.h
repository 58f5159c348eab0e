/* The library's face to a managed host: twelve exported C functions.
 *
 * Loading: dlopen("libquenor_interop.so"), then dlsym each name below.
 * Call order: InitializeLibrary first (it makes the library's application
 * object on the calling thread when the host has none), then create objects,
 * send them commands, free them, and FinalizeLibrary last. Every call comes
 * from that one thread. Before InitializeLibrary, after FinalizeLibrary (until
 * InitializeLibrary again) and once the native application has terminated,
 * what needs the native toolkit fails, its failure saying why: creating a
 * form or the form manager, freeing or placing a form, and commands and
 * messages to a connector.
 *
 * Results: every host-facing export returns QUENOR_S_OK, or
 * QUENOR_E_UNEXPECTED when it failed; GetLastException then describes the
 * failure as XML. A null text or out pointer is such a failure, but for
 * GetLastException's own: GetLastException(NULL) fails and leaves the failure
 * kept as it was.
 *
 * Texts: CP1252, zero-terminated. Texts in are read during the call only.
 * Texts out are blocks from malloc that the host frees with free(), even
 * when empty (a one-byte block holding the terminator). The callback's
 * texts out go the other way: the host allocates them with malloc (or leaves
 * them null) and the library frees them.
 *
 * Ids: objects and connectors are named by positive 32-bit ids that the
 * library issues and never reuses; 0, a negative id, a freed object's id or
 * one of another kind fails with the message "Mauvaise Id". Window handles
 * are uintptr_t.
 *
 * On x86, the x87 floating-point control word is 0x027F when each of the
 * eight host-facing exports returns (InitializeLibrary to GetLastException);
 * the four switches leave the caller's word as it was. */
#ifndef QUENOR_INTEROP_H
#define QUENOR_INTEROP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QUENOR_S_OK ((int32_t)0)
/* 0x8000FFFF */
#define QUENOR_E_UNEXPECTED ((int32_t)(-2147418113))

#if defined(__GNUC__)
#define QUENOR_INTEROP_API __attribute__((visibility("default")))
#else
#define QUENOR_INTEROP_API
#endif

/* The host's entry point, handed over with each object it creates. Returns 0
 * on success. *result and *result2 start null; the host may set each to a
 * malloc block, which the library frees. */
typedef int32_t (*QuenorManagedCallback)(int32_t managedId, const char *command, const char *argument,
                                         const char *argument2, char **result, char **result2);

/* Fails once the native application has started terminating (with no new
 * failure kept). */
QUENOR_INTEROP_API int32_t InitializeLibrary(void);
QUENOR_INTEROP_API int32_t FinalizeLibrary(void);
/* Creates an object of a registered class. *connectorId is -1 when the object
 * has no connector; both ids are -1 when the class is not registered. */
QUENOR_INTEROP_API int32_t CreateNativeObject(const char *className, int32_t managedId,
                                              QuenorManagedCallback callback, int32_t *connectorId,
                                              int32_t *nativeObject);
QUENOR_INTEROP_API int32_t FreeNativeObject(int32_t nativeObject);
/* Places a native control in the host's window and gives its window. */
QUENOR_INTEROP_API int32_t GetHwndOfNativeControl(int32_t nativeObject, uintptr_t parentWnd, uintptr_t *wnd);
/* Sends a command to the connector's object. *result and
 * *businessResultXml receive malloc blocks (result first). */
QUENOR_INTEROP_API int32_t ManagedWorldToNativeObject(int32_t connectorId, const char *command,
                                                      const char *argument, const char *argument2,
                                                      char **result, char **businessResultXml);
/* Lets the native side see a message of the host's loop first; *handled
 * (in and out) becomes 1 when the host must neither translate nor dispatch
 * it. Note the order: lParam before wParam. */
QUENOR_INTEROP_API int32_t Win32MsgManagedWorldToNativeObject(int32_t connectorId, uintptr_t wnd, uint32_t msg,
                                                              int32_t lParam, int32_t wParam, int32_t *handled);
/* The last failure as "<ExternalExceptionFromNativeWorld ClassName=...
 * Message=... Abort=... NativeErrorBoxAlreadyShown=.../>", a malloc block.
 * With xml NULL it fails and the failure kept stays as it was. */
QUENOR_INTEROP_API int32_t GetLastException(char **xml);

/* Switches the library sets on itself; each stores its argument and returns
 * it. */
QUENOR_INTEROP_API int32_t InDllInterop(int32_t value);
QUENOR_INTEROP_API int32_t InIdleFromInterop(int32_t value);
QUENOR_INTEROP_API int32_t ControlsInDllInterop(int32_t value);
QUENOR_INTEROP_API uintptr_t SetApplicationHandleInDBCtrls(uintptr_t handle);

#ifdef __cplusplus
}
#endif

#endif
