// How the GEDCOM import names the animals of a file's individuals: each individual found again as
// the animal of the database it is, by what identifies it, or named as a new animal whose name no
// other has. Private to exchange/gedcom.
#pragma once

#include "platform/base/String.h"

#include <functional>

class CReg;
class CImportContext;
struct CGedcomFamilies;
struct CGedcomText;

// Gives each individual its number (CGedcomIndividual::nNumber) and tells the report what it
// decided. nameOf gives the name the animal will have (the name column's reading of the
// individual's name; null: the name itself).
void NameGedcomIndividuals(CGedcomFamilies& families, const CGedcomText& text,
                           const std::function<CString(const CString&)>& nameOf, CReg& animals,
                           const CImportContext& context);
