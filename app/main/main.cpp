// Pedivar: the desktop records program for cavy breeders.
#include "resources/Resources.h"

#include "app/startup/PvApp.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // Without a desktop session the program still starts, on the offscreen platform.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PedivarRegisterResources();
    CPvApp app;
    return AfxWinMain(argc, argv);
}
