// The "SexAndStatus" field code of an animal: one short text for each of male entire, male
// not entire, female entire and female not entire, given by the code's four arguments or by
// default "M", "MN", "F", "FN"; nothing while the sex is not set. A status that is not set
// counts as entire.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CAnimalEnt;

CString FormatSexAndStatus(CAnimalEnt& animal, const CStringArray& params);
