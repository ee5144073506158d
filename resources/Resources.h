// The program's converted resources: string tables, dialogs, menus, accelerators, tool bars and
// pictures of every resource area (resources/<area>/).
#pragma once

// Registers every area's tables with the platform layer. Call once at start-up, before
// anything loads a string; later calls do nothing.
void PedivarRegisterResources();
