#pragma once
// Loading of bitmap resources by name. A module's bitmap resources are the
// PNG files of a Qt resource folder: resource NAME of a module is
// "<module>/NAME.png" (names in upper case, as resource names ignore case).
// A missing bitmap is a null QImage.
#include "kordan/app/kdProgramFolder.h"

#include <QImage>
#include <QString>

#include <functional>

// Low-colour screens: the bitmap reduced (kdReducePalette). Old look: the
// 16-colour variant NAME_16C when the module has one, else NAME.
QImage kdLoadResBitmapHandle(const QString &module, const QString &name);
// Raise EResNotFound "Ressource %s non trouvée" for a missing bitmap. On
// low-colour screens each bitmap is loaded once and then served from the
// cache of TResBitmap.
void kdLoadResBitmap(QImage &bitmap, const QString &module, const QString &name);
// On low-colour screens, turns the bitmap into 24 and then 8 bits per pixel;
// otherwise leaves it as it is.
void kdReducePalette(QImage &bitmap);

// The routines that suspend and resume the application object's exception
// trace, handed over for it by the installed forms when it is created, and
// empty ones when it goes; the loading of bitmaps is bracketed by them.
// Without routines they do nothing.
void kdSetTraceRoutines(std::function<void()> suspend, std::function<void()> resume);
void kdSuspendTrace();
void kdResumeTrace();
