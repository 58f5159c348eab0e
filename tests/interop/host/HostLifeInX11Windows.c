/* A host written in C, as a host's author would write one from the header:
 * the library loaded with dlopen, its functions found with dlsym, and X11
 * windows of the host's own as the parents of a native form. It runs a
 * host's whole life twice in one process: initialise, the form manager given
 * the host's application window, a form placed in another host window and
 * shown, the form freed, the host's window destroyed, idle messages, the
 * manager freed, finalise. What it checks is read back from the X server
 * (window tree, mapping); the test also fails on an X error the library
 * prints.
 *
 * Usage: HostLifeInX11Windows <library> (under an X server). Exit status 0
 * when every check held; each failed check is printed. */
#define _POSIX_C_SOURCE 200809L

#include "quenor_interop.h"

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int32_t (*InitializeLibrary_)(void);
static int32_t (*FinalizeLibrary_)(void);
static int32_t (*CreateNativeObject_)(const char *, int32_t, QuenorManagedCallback, int32_t *, int32_t *);
static int32_t (*FreeNativeObject_)(int32_t);
static int32_t (*GetHwndOfNativeControl_)(int32_t, uintptr_t, uintptr_t *);
static int32_t (*ManagedWorldToNativeObject_)(int32_t, const char *, const char *, const char *, char **, char **);
static int32_t (*Win32MsgManagedWorldToNativeObject_)(int32_t, uintptr_t, uint32_t, int32_t, int32_t, int32_t *);
static int32_t (*GetLastException_)(char **);

static Display *display;
static int failures;
static int xErrors;

#define CHECK(condition, what)                                                                                 \
    do {                                                                                                       \
        if (!(condition)) {                                                                                    \
            ++failures;                                                                                        \
            printf("FAILED line %d (round %d): %s\n", __LINE__, round, what);                                  \
        }                                                                                                      \
    } while (0)

/* An export's result; a failure is printed with the library's description. */
static int succeeded(int32_t code, const char *call)
{
    char *xml = NULL;
    if (code == QUENOR_S_OK)
        return 1;
    GetLastException_(&xml);
    printf("%s answered %d: %s\n", call, (int)code, xml ? xml : "(no description)");
    free(xml);
    return 0;
}

static int32_t hostCallback(int32_t managedId, const char *command, const char *argument, const char *argument2,
                            char **result, char **result2)
{
    (void)managedId;
    (void)argument;
    (void)argument2;
    (void)result2;
    if (strcmp(command, "CreateHost") == 0)
        *result = strdup("<CreateHostEventResult NativeObjectHostUniqueId=\"101\"/>");
    return 0;
}

static int onXError(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    ++xErrors;
    return 0;
}

static void *find(void *module, const char *name)
{
    void *f = dlsym(module, name);
    if (!f) {
        printf("missing %s\n", name);
        exit(2);
    }
    return f;
}

static Window makeWindow(Window parent, int width, int height)
{
    Window w = XCreateSimpleWindow(display, parent, 0, 0, (unsigned)width, (unsigned)height, 0, 0, 0);
    XMapWindow(display, w);
    XSync(display, False);
    return w;
}

/* The host's idle notice to the manager's connector. */
static int32_t idle(int32_t managerConnector)
{
    int32_t handled = 0;
    return Win32MsgManagedWorldToNativeObject_(managerConnector, 0, 1380, 0, 0, &handled);
}

static int32_t command(int32_t connector, const char *name, const char *argument)
{
    char *result = NULL;
    char *business = NULL;
    const int32_t code = ManagedWorldToNativeObject_(connector, name, argument, "", &result, &business);
    free(result);
    free(business);
    return code;
}

/* Window w's parent and number of children, as the X server has them. */
static Window parentOf(Window w, unsigned *childCount)
{
    Window root = 0, parent = 0, *children = NULL;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    if (childCount)
        *childCount = count;
    return parent;
}

static int isViewable(Window w)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

/* The X server sees another client's requests once that client flushed
 * them: the library flushes as its idle work ends. Rounds, not time. */
static int settled(int32_t managerConnector, int (*holds)(Window, Window), Window a, Window b)
{
    const struct timespec pause = {0, 10000000};
    int i;
    for (i = 0; i < 100; ++i) {
        idle(managerConnector);
        XSync(display, False);
        if (holds(a, b))
            return 1;
        nanosleep(&pause, NULL);
    }
    return 0;
}

static int placedIn(Window own, Window parent)
{
    return parentOf(own, NULL) == parent;
}

static int shownIn(Window own, Window parent)
{
    return placedIn(own, parent) && isViewable(own);
}

static void hostLife(int round, Window applicationWindow)
{
    char handle[32];
    int32_t manager = 0, managerConnector = 0, form = 0, formConnector = 0;
    uintptr_t own = 0;
    unsigned children = 99;
    const Window formWindow = makeWindow(applicationWindow, 400, 300);

    CHECK(succeeded(InitializeLibrary_(), "InitializeLibrary"), "InitializeLibrary");
    CHECK(succeeded(CreateNativeObject_("TNativeFormManager", 9, hostCallback, &managerConnector, &manager),
                    "CreateNativeObject(TNativeFormManager)"),
          "the manager is created");
    snprintf(handle, sizeof handle, "%lu", (unsigned long)applicationWindow);
    CHECK(succeeded(command(managerConnector, "SetApplicationHandle", handle), "SetApplicationHandle"),
          "SetApplicationHandle with the host's window");

    CHECK(succeeded(CreateNativeObject_("THostTestChild", 20, hostCallback, &formConnector, &form),
                    "CreateNativeObject(THostTestChild)"),
          "the form is created");
    CHECK(succeeded(GetHwndOfNativeControl_(form, (uintptr_t)formWindow, &own), "GetHwndOfNativeControl"),
          "the form is placed");
    CHECK(own != 0 && own != formWindow, "the form's own window is answered");
    CHECK(succeeded(command(formConnector, "SetVisible", "1"), "SetVisible"), "the form is shown");
    CHECK(settled(managerConnector, shownIn, (Window)own, formWindow),
          "the form's window is a shown child of the host's window");

    CHECK(succeeded(FreeNativeObject_(form), "FreeNativeObject(form)"), "the form is freed");
    XSync(display, False);
    parentOf(formWindow, &children);
    CHECK(children == 0, "once freed, nothing of the form is left in the host's window");
    /* The host lets its window go before its next idle time. */
    XDestroyWindow(display, formWindow);
    XSync(display, False);
    /* Its release runs now; an X error it caused would be printed by the
     * library as "XCB error", which fails the test. */
    CHECK(succeeded(idle(managerConnector), "idle message 1380"), "an idle message after the form was freed");
    CHECK(succeeded(idle(managerConnector), "idle message 1380"), "a second idle message");

    CHECK(succeeded(FreeNativeObject_(manager), "FreeNativeObject(manager)"), "the manager is freed");
    CHECK(succeeded(FinalizeLibrary_(), "FinalizeLibrary"), "FinalizeLibrary");
    XSync(display, False);
    CHECK(isViewable(applicationWindow), "the host's application window is still there");
}

int main(int argc, char **argv)
{
    void *module;
    int round = 0;
    Window applicationWindow;
    if (argc != 2) {
        printf("usage: %s <library>\n", argv[0]);
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        printf("no X display\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IONBF, 0);
    XSetErrorHandler(onXError);
    module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        printf("%s\n", dlerror());
        return 2;
    }
    *(void **)&InitializeLibrary_ = find(module, "InitializeLibrary");
    *(void **)&FinalizeLibrary_ = find(module, "FinalizeLibrary");
    *(void **)&CreateNativeObject_ = find(module, "CreateNativeObject");
    *(void **)&FreeNativeObject_ = find(module, "FreeNativeObject");
    *(void **)&GetHwndOfNativeControl_ = find(module, "GetHwndOfNativeControl");
    *(void **)&ManagedWorldToNativeObject_ = find(module, "ManagedWorldToNativeObject");
    *(void **)&Win32MsgManagedWorldToNativeObject_ = find(module, "Win32MsgManagedWorldToNativeObject");
    *(void **)&GetLastException_ = find(module, "GetLastException");

    applicationWindow = makeWindow(DefaultRootWindow(display), 800, 600);
    for (round = 1; round <= 2; ++round)
        hostLife(round, applicationWindow);
    round = 0;
    CHECK(xErrors == 0, "no X error on the host's own connection");
    XDestroyWindow(display, applicationWindow);
    XCloseDisplay(display);
    /* Left loaded: Qt, once started inside it, cannot be unloaded. */
    if (failures == 0)
        printf("host life: all checks held\n");
    return failures == 0 ? 0 : 1;
}
