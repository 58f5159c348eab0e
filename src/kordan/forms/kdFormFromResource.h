#pragma once
// Forms built from their class resources (kdClassResources.h). A streamed
// form is the headless form that streams know as "TForm": the framework's
// window forms are built in code and have no stream.
#include "platform/controls/THeadlessForm.h"

#include <memory>

// Reads into form the stream of each of its classes, from the one just below
// the platform's form class down to the form's own. The platform's form
// class itself and a form being designed read nothing. Raise EResNotFound
// "Ressource multi-module %s non trouvée" with the class name when none of
// its classes has a stream.
void kdLoadFormResources(THeadlessForm &form);

// A new form of class T, owned by owner (by the caller when owner is null),
// loaded by kdLoadFormResources. On failure the form is freed.
template <class T>
T *CreateFromResource(TComponent *owner)
{
    auto form = std::make_unique<T>(owner);
    kdLoadFormResources(*form);
    return form.release();
}
