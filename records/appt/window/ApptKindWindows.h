// The appointment kind's window share as the program registers it (registers/window/
// EntKindWindows.h): its record window, record commands, popup menus and the reminder dialog of
// the idle step.
#pragma once

#include "registers/window/EntKindWindows.h"

const SEntKindWindows& GetApptKindWindows();
