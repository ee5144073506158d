#pragma once
// Details style configuration: the four option catalogues (ancestor, animal, mating, trial
// mating), the fourteen details kinds with their letters, the defaults a kind or an
// ancestor generation starts from, the compact style codes of wizards and templates, the
// options' help texts, the catalogues' term maps of user field names, and the ancestor field
// lists of text forms and pedigree imports.
#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/StyleSpec.h"

class CReg;

// The details kinds, 0 to 13 ("i u a g s c z m o x n y t b").
constexpr int STYLE_KIND_COUNT = 14;
// Compact style codes.
enum : int {
    STYLECODE_FULL_BREED = 0x1,
    STYLECODE_VARIETY = 0x2,
    STYLECODE_IMPORTABLE = 0x4,
    STYLECODE_PHENOTYPES = 0x10,
    STYLECODE_REG_NUMBERS = 0x20,
    STYLECODE_INBREEDING = 0x40,
};
constexpr int DefaultStyleCode()
{
    return STYLECODE_VARIETY;
}

// Option numbers the builders and boxes test.
enum : int {
    STYLEOPT_INCLUDE_LABELS = 31,
    ANCOPT_SEX = 44,
    ANCOPT_EXCLUDE_TAGS = 85,
    ANCOPT_EXCLUDE_PARENT_LABEL = 86,
    ANCOPT_PICTURE1 = 226,
    ANCOPT_STRIP_PREFIX = 230,
    ANCOPT_ADDITIONAL_TITLES = 231,
    ANCOPT_FULL_TITLE = 232,
};

CStyleConfigInfo& GetAncestorStyleConfigInfo();
CStyleConfigInfo& GetAnimalStyleConfigInfo();
CStyleConfigInfo& GetMatingStyleConfigInfo();
CStyleConfigInfo& GetTrialMatingStyleConfigInfo();
// Group 2: mating, group 4: trial mating, else the animal catalogue.
CStyleConfigInfo& GetStyleConfigInfoForKind(int nKind);
// The number of definition rows of each catalogue (headings and separators included), in
// the order ancestor, animal, mating, trial mating.
int GetStyleCatalogueRowCount(int nCatalogue);

// 6-10: 2, 11-13: 4, anything else 1.
int StyleKindGroup(int nKind);
// The kind's letter; empty outside 0-13.
CString StyleKindToLetter(int nKind);
// TRUE for exactly one known letter; the kind is untouched otherwise.
BOOL StyleKindFromLetter(LPCTSTR text, int& nKind);

void InitStyleConfigForKind(int nKind, int nCode, CStyleSpec& spec);
// Where the kind's details go when an option has no position of its own (the default alignment
// InitStyleConfigForKind sets); -1 for a kind outside 1-13, which sets none.
int StyleKindDefaultAlignment(int nKind);
// Generation g counts from 0; the count is not used.
void InitAncestorStyleConfigForGeneration(int nCode, int nGeneration, int nCount, CStyleSpec& spec);
void AncestorStyleSelectPicture1(CStyleSpec& spec);
CString DescribeStyleOptions(int nCode);
// The codes wizards offer, their descriptions and whether each is a simple one (neither
// full breed nor phenotypes). Variant bit 1 adds the phenotype codes, bit 2 "Importable".
void ListStyleConfigOptions(CArray<int, int>& codes, CStringArray& texts, CArray<int, int>& simple, int nVariant);
CString BuildStyleOptionDescription(LPCTSTR description, LPCTSTR label, LPCTSTR markup);

// The 25 user field names of the register under the kind name ("AnimalUser1Name" ...).
void FillStyleTermMap(CReg* pReg, CMapStringToString& map, LPCTSTR kindName);
// After a database was loaded or its field names changed: the catalogues of the register's
// kind are rebuilt on next use with its field names.
void ResetStyleConfigMaps(CReg* pReg);
// The catalogue's own term map (ancestor, animal, mating, trial mating).
CMapStringToString& GetStyleTermMap(int nCatalogue);

// ", _Name-*-0-0" for every field of every selected ancestor option with a label; the
// subject of a chart (generation -1) always lists its sex.
void AppendAncestorFieldList(int nGeneration, const CStyleSpec& spec, CString& out);
BOOL FindAncestorFieldIds(LPCTSTR name, int& nFirst, int& nSecond);

BOOL AncestorStyleExcludesTagSymbols(const CStyleSpec& spec);
BOOL AncestorStyleExcludesParentLabel(const CStyleSpec& spec);
BOOL AncestorStyleHasPicture1(const CStyleSpec& spec);
BOOL AncestorStyleHasPicture2(const CStyleSpec& spec);
BOOL AncestorStyleHasPicture3(const CStyleSpec& spec);
BOOL AncestorStyleHasPicture4(const CStyleSpec& spec);
BOOL AncestorStyleStripsUserPrefix(const CStyleSpec& spec);
BOOL AncestorStyleHasAdditionalTitles(const CStyleSpec& spec);
BOOL AncestorStyleUsesFullTitle(const CStyleSpec& spec);
BOOL DetailsStyleExcludesTagSymbols(const CStyleSpec& spec, int nKind);
BOOL DetailsStyleStripsUserPrefix(const CStyleSpec& spec, int nKind);
BOOL DetailsStyleHasAdditionalTitles(const CStyleSpec& spec, int nKind);
BOOL DetailsStyleUsesFullTitle(const CStyleSpec& spec, int nKind);
BOOL DetailsStyleIncludesPedigreeOf(const CStyleSpec& spec, int nKind);
