// What printed forms read of an animal beyond its stored fields: the named attributes of
// CAnimalEnt::GetAttribute, the form tags that code above the kind answers (listings of
// ancestors, descendants and breedings, analyses), and the one-record summary.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <functional>

class CAnimalEnt;

// A form tag such as "<Descendants,Name,10>": the handler recognises its own names and fills
// the text (FALSE: not its tag). The form templates install theirs; the animal asks them in the
// order they were added, after the tags it answers itself.
using AnimalFormTagHandler =
    std::function<BOOL(CAnimalEnt& ent, const CString& name, const CStringArray& params, CString& text)>;
void AddAnimalFormTagHandler(AnimalFormTagHandler handler);
void ClearAnimalFormTagHandlers();

// Weeks and days as "1 week", "%d weeks", "1 day", "%d days", joined by ", "; empty below 1.
CString FormatDaysAsWeeksAndDays(int nDays);
