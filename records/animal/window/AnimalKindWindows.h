// The animal kind's window share as the program registers it (registers/window/
// EntKindWindows.h): its record window, record commands, popup menus, check options and the
// hooks of its headless commands.
#pragma once

#include "registers/window/EntKindWindows.h"

const SEntKindWindows& GetAnimalKindWindows();
