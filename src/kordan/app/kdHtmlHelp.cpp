#include "kdHtmlHelp.h"

#include "kdAppli.h"

void kdCloseHtmlHelp()
{
    if (g_Appli)
        g_Appli->CloseHtmlHelp();
}
