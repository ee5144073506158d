// Pedivar: the desktop records program for cavy breeders.
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "app/startup/PvApp.h"

int main(int argc, char** argv)
{
    // Without a desktop session the program still starts, on the offscreen platform.
    AfxUseOffscreenWithoutDesktop();
    PedivarRegisterResources();
    CPvApp app;
    return AfxWinMain(argc, argv);
}
