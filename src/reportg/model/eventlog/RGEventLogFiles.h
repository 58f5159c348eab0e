#pragma once
// Names and folders of the event-log files (log, form snapshot, trace, page
// images).
#include <QString>

// The first name made of Wanted's folder, base name, a number written on
// three digits from 1 ("%s%s%3.3d%s") and Wanted's extension that matches
// no existing file (a dangling link counts as existing): "RGEvent.log"
// gives "RGEvent001.log", then "RGEvent002.log". Raise EInOutError when no
// number below 100000 is free.
QString rgNumberedFileName(const QString &Wanted);
// Creates the missing folders of Folder, each private to the user (mode
// 0700); existing ones are left as they are. Raise EInOutError naming the
// folder that cannot be created.
void rgForcePrivateFolders(const QString &Folder);
// The folder part of FileName with its trailing "/", empty when none.
QString rgEventLogFolderOf(const QString &FileName);
// FileName with its extension (from the last "." of its file part)
// replaced by Extension.
QString rgChangeEventLogExtension(const QString &FileName, const QString &Extension);
