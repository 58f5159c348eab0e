#pragma once
// Where the program keeps the files that live "beside the program" (error
// log, exception filter, fault reports, proxy settings).
#include <QString>

// The program's own module: in stand-alone mode it holds the framework's
// bitmaps and the application's alike (the Qt resource folder of
// kordan/controls/kdBitmaps.qrc), and the class streams (kdClassResources.h).
QString kdProgramModule();

// Full file name of the module holding this code (the program, or the shared
// library when the framework is built into one).
QString kdModuleFileName();
// Folder of that module, with a trailing "/".
QString kdModuleFolder();

// The file in folder (the module's folder when empty) when that folder is
// writable or the file already exists there; otherwise in the user's state
// folder ($XDG_STATE_HOME, else ~/.local/state, then the module's base
// name), which is created on the way. An installed program thus reads a file
// put beside it by an administrator and writes its own in the user's folder.
QString kdFileBesideProgram(const QString &name, const QString &folder = QString());
