#pragma once
// The check a design change goes through: which boxes of a laid-out form reach into the left
// or right page margin, run over the bottom of a page they may not span, or overlap each other.
#include "platform/base/String.h"

class CDocForm;

// One line per kind of fault ("- 1 box overlaps the right page margin (Logo)"), empty when
// every box sits well or the form is not laid out.
CString CheckDocFormPlacement(const CDocForm& form);
