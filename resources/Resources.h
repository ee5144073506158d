// The program's converted resources (string table and, later, dialogs and menus).
#pragma once

// Registers every converted table with the platform layer. Call once at start-up, before
// anything loads a string; later calls do nothing.
void PedivarRegisterResources();
