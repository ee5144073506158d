// The pictures the main menu shows beside its commands: the tool bars' pictures, and which
// command borrows another's.
#pragma once

// Registers both tool bars as sources of menu pictures (the small bar's first), the main
// menu's command texts and the picture aliases. Once per process is enough; again is harmless.
void RegisterMainMenuPictures();
