#include "kdFunctionManager.h"

#include "platform/component/ClassRegistry.h"

void kdRegisterFunctionManagerClasses()
{
    RegisterClasses({TKDCustomFunctionContainer::StaticClass(), TKDFunctionManager::StaticClass()});
}
