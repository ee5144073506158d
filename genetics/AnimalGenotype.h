// The genotype services of an animal record: its genotype from its genotype fields (with or
// without the assumed pairs), its phenotype texts, and the checks of its genotype against
// its descriptive fields and against its parents.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "genetics/AllelePairList.h"

class CGenome;
class CGeneticsRecords;
class CPotentialLitter;

constexpr UINT DG_NAMEPARENT = 1;  // name the parent ("~father~", "~mother~") in error texts
constexpr UINT DG_ADDASSUMED = 2;  // complete the genotype with the assumed pairs
constexpr UINT DG_ALLOWEMPTY = 4;  // carry on when the genotype text is empty
constexpr UINT DG_LENIENT = 8;     // parse leniently, collecting warnings

BOOL DetermineGenotype(const CGeneticsRecords& records, int entry, int sex, CString& genotypeText,
                       CString* canonicalText, CAllelePairList& genotype, const CGenome** sectionOut,
                       const CGenome** genesOut, CAllelePairList* assumedOut, CString& error, CStringArray* warnings,
                       UINT options);
// mode 1 phenotype, 2 with carried traits, 3 carried traits only.
CString GetAnimalPhenotypeText(const CGeneticsRecords& records, int entry, int mode, BOOL quiet,
                               CString* assumedTextOut = nullptr);
// The pairs the assumed rules add; empty unless displayAssumed (the user's preference).
CString GetAnimalAssumedGenotypeText(const CGeneticsRecords& records, int entry, BOOL displayAssumed);
// Appends "E" (error) and "W" (warning) lines.
void VerifyGenotypeAgainstParents(const CGeneticsRecords& records, int entry, CStringArray& messages,
                                  CPotentialLitter* litterOut = nullptr);
void VerifyGenotypeAgainstFields(const CGeneticsRecords& records, int entry, CStringArray& problems,
                                 CStringArray* confirmed = nullptr);
