#pragma once
// Lengths kept in inches, written and read in the user's unit (the "MeasurementUnits"
// preference: 0 inches, 1 millimetres, 2 centimetres, 3 points). Headless, so that stored
// forms and frames write their lengths the same way the dialogs show them.
#include "platform/base/String.h"

#include "foundation/Decimal.h"

int GetMeasurementUnits();
CString MeasurementToText(const CDecimal& inches);
// A number with an optional unit "CM", "MM" or "PT" (any case); no unit means the user's
// unit, another text inches; an empty number reads as 0. FALSE when the number does not read.
BOOL ParseMeasurement(LPCTSTR text, CDecimal& inches);
