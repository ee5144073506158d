// The trial mating kind's window share as the program registers it
// (registers/window/EntKindWindows.h).
#pragma once

#include "registers/window/EntKindWindows.h"

const SEntKindWindows& GetTrialMatingKindWindows();
