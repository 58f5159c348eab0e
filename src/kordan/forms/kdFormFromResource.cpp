#include "kdFormFromResource.h"

#include "kordan/app/kdClassResources.h"
#include "platform/rtl/Exceptions.h"

void kdLoadFormResources(THeadlessForm &form)
{
    const TClass *formClass = THeadlessForm::StaticClass();
    if (form.ClassType() == formClass || (form.ComponentState() & csDesigning))
        return;
    if (!kdLoadInheritedResources(&form, formClass))
        throw EResNotFound(
            QStringLiteral("Ressource multi-module %1 non trouvée").arg(form.ClassType()->ClassName()));
}
