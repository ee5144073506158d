// The kind's window share as the program registers it (registers/window/EntKindWindows.h): its
// record window, record commands and popup menus.
#pragma once

#include "registers/window/EntKindWindows.h"

const SEntKindWindows& GetJabRecKindWindows();
