// What printed forms read of an animal beyond its stored fields: the named attributes of
// CAnimalEnt::GetAttribute, the form tags that code above the kind answers (listings of
// ancestors, descendants and breedings, analyses), and the one-record summary.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <functional>

class CAnimalEnt;
class CReg;

// A form tag such as "<Descendants,Name,10>": the handler recognises its own names and fills
// the text (FALSE: not its tag). The form templates install theirs; the animal asks them in the
// order they were added, after the tags it answers itself.
using AnimalFormTagHandler =
    std::function<BOOL(CAnimalEnt& ent, const CString& name, const CStringArray& params, CString& text)>;
void AddAnimalFormTagHandler(AnimalFormTagHandler handler);
void ClearAnimalFormTagHandlers();

// The "GeneInheritanceProbabilities" token (any case) for an animal, or for the offspring of a
// pair with no individual (ENTRY_NONE) and sex 2: FALSE when the name is another. Nothing
// without the animal register.
BOOL FormatGeneProbabilitiesToken(CReg* pAnimals, const CString& name, const CStringArray& params, int sex,
                                  int individual, int father, int mother, CString& text);

// The texts new letter and agreement forms of animals start from: variant 0 an example letter;
// agreement variant 0 a pet sale contract, 1 an example agreement; other variants nothing.
CString GetAnimalSampleLetterText(int nVariant);
CString GetAnimalSampleAgreementText(int nVariant);

// Weeks and days as "1 week", "%d weeks", "1 day", "%d days", joined by ", "; empty below 1.
CString FormatDaysAsWeeksAndDays(int nDays);
