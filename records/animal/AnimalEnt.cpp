// The animal record's own values and rules: names, sex, variety, new records and their
// presets, the computed counts, the find condition on a name and the generation-gap check.
#include "records/animal/AnimalEnt.h"

#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/KindEntCopy.h"
#include "records/KindIndexes.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Inbreeding.h"

// Computes an animal's derived texts, sets its values on creation and saving, and builds the
// conditions and sort keys by which other records find it. The values live in the base record's
// fields, so the methods read through accessors that take a default for an unset field. A new
// record gets its sex and registry in InitNewRecord, and GetPresetFields names those same fields.
// Both save hooks then fill an empty variety from the breed or the coat. Searches and sorts follow
// a link field to the animal's name, while the gap check reads the parents' birth dates through
// the register.
IMPLEMENT_DYNCREATE(CAnimalEnt, CEnt)

CAnimalEnt::CAnimalEnt()
{
    SetConfig(&GetAnimalEntConfig());
}

CAnimalEnt* CAnimalEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

// ---- Values ---------------------------------------------------------------------------------

int CAnimalEnt::GetSex()
{
    // An unset flag yields the default 2, so the result has three values and must be compared with
    // the enumerators. Used as a truth value, an unknown sex would pass for male.
    return GetBOOLOrDefault(a_flag_male, sex_unknown);
}

BOOL CAnimalEnt::CanJoinPopulationAnalysis()
{
    // A lock that was never set counts as unlocked.
    return GetSex() != sex_unknown && !GetBOOLOrDefault(a_flag_inbreedinglock, FALSE);
}

namespace {
// The texts that are not empty, joined by single blanks.
CString JoinNonEmpty(std::initializer_list<CString> parts)
{
    CString out;
    for (const CString& part : parts) {
        if (part.IsEmpty())
            continue;
        // The blank is written only once something stands before it, so an empty title leaves none
        // in front: "", "Rex" and "II" give "Rex II".
        if (!out.IsEmpty())
            out += ' ';
        out += part;
    }
    return out;
}
}  // namespace

CString CAnimalEnt::GetShortTitledName()
{
    // A title or suffix without a name gives no text at all.
    if (IsFieldEmpty(a_str_name))
        return CString();
    return JoinNonEmpty(
        {GetTextOrDefault(a_str_title_short, ""), GetTextFieldVal(a_str_name), GetTextOrDefault(a_str_namesuffix, "")});
}

CString CAnimalEnt::GetFullTitledName()
{
    if (IsFieldEmpty(a_str_name))
        return CString();
    return JoinNonEmpty(
        {GetTextOrDefault(a_str_title_full, ""), GetTextFieldVal(a_str_name), GetTextOrDefault(a_str_namesuffix, "")});
}

CString CAnimalEnt::GetSexLetter()
{
    switch (GetSex()) {
    case sex_male:
        return ExpandTerms("~MaleLetter~");
    case sex_female:
        return ExpandTerms("~FemaleLetter~");
    default:
        return "?";
    }
}

CString CAnimalEnt::GetVarietyText()
{
    if (IsFieldEmpty(a_str_breeddb_full))
        return CString();
    const CString full = GetTextFieldVal(a_str_breeddb_full);
    const CString group = GetTextOrDefault(a_str_breeddb_group, "");
    // The group is cut only from the end, and case counts: "Blue Persian" with the group "Persian"
    // gives "Blue". When the group is the whole breed, or only blanks stand before it, the full
    // text is returned, so a breed that is set does not come out empty.
    if (!group.IsEmpty() && group.GetLength() < full.GetLength() && full.Right(group.GetLength()) == group) {
        CString rest = full.Left(full.GetLength() - group.GetLength());
        rest.Trim();
        if (!rest.IsEmpty())
            return rest;
    }
    return full;
}

// ---- New records ------------------------------------------------------------------------------

void CAnimalEnt::InitNewRecord(const CFieldValArray* pPresets, DWORD dwFlags)
{
    // The base runs first, so the sex from the flags and the default registry overwrite whatever
    // that call left in the two fields.
    CEnt::InitNewRecord(pPresets, dwFlags);
    // Male is tested first, so flags naming both sexes give a male here, while AddNewRecordKind
    // refuses them. With neither flag the sex stays as the base call left it.
    if (dwFlags & apf_male)
        SetBOOLFieldVal(a_flag_male, TRUE);
    else if (dwFlags & apf_female)
        SetBOOLFieldVal(a_flag_male, FALSE);
    const CString registry = animalpref::GetString("DefaultRegistry");
    if (!registry.IsEmpty())
        SetTextFieldVal(a_str_regbody, registry);
}

BOOL CAnimalEnt::AddNewRecordKind(DWORD dwFlags)
{
    const DWORD sex = dwFlags & (apf_male | apf_female);
    // Both bits together give 3 and no bit gives 0, and either fails the two comparisons. A sex
    // already set is refused too, so this call can fill in the sex but not change it.
    if ((sex != apf_male && sex != apf_female) || GetSex() != sex_unknown)
        return FALSE;
    GetFieldValForEdit(a_flag_male);
    SetBOOLFieldVal(a_flag_male, sex == apf_male);
    return TRUE;
}

void CAnimalEnt::GetPresetFields(DWORD dwFlags, CFieldArray& fields) const
{
    CEnt::GetPresetFields(dwFlags, fields);
    // The base call may already have listed the sex, and the test keeps it from being listed
    // twice.
    if ((dwFlags & (apf_male | apf_female)) && !fields.Contains(a_flag_male))
        fields.AddField(a_flag_male);
    if (!animalpref::GetString("DefaultRegistry").IsEmpty())
        fields.AddField(a_str_regbody);
}

void CAnimalEnt::GetCompositeFieldParts(EField field, CRefArray& refs) const
{
    // Emptied before the switch, so a field that is not one of the counts gives an empty list and
    // not the caller's old entries.
    refs.RemoveAll();
    switch (field) {
    case a_brc_offspring:
        refs.Add(ref_a_father);
        refs.Add(ref_a_mother);
        break;
    case a_brc_matings:
        refs.Add(ref_m_father);
        refs.Add(ref_m_mother);
        break;
    case a_brc_showings:
        refs.Add(ref_s_animal);
        break;
    case a_brc_vetrecs:
        refs.Add(ref_v_animal);
        break;
    case a_brc_jabrecs:
        refs.Add(ref_j_animal);
        break;
    case a_brc_trialmatings:
        refs.Add(ref_tm_father);
        refs.Add(ref_tm_mother);
        break;
    case a_brc_accts:
        refs.Add(ref_ac_animal);
        break;
    case a_brc_appts:
        refs.Add(ref_ap_animal);
        break;
    default:
        break;
    }
}

// ---- Saving -----------------------------------------------------------------------------------

namespace {
// The variety a record without one gets: the breed without its group, else its colour and
// pattern.
void ComputeVariety(CAnimalEnt& ent)
{
    // The setting is read only for a record that would get a variety: every record an import
    // adds passes here.
    if (!ent.IsFieldEmpty(a_str_breeddb_var))
        return;
    CString variety = ent.GetVarietyText();
    // The coat is used only when no full breed is stored. Colour "Black" and pattern "Tabby" give
    // "Black Tabby"; a part of blanks alone is trimmed to nothing and skipped.
    if (variety.IsEmpty()) {
        for (EField field : {a_str_breeddb_coatcolour, a_str_breeddb_coatpattern}) {
            CString part = ent.GetTextOrDefault(field, "");
            part.Trim();
            if (part.IsEmpty())
                continue;
            if (!variety.IsEmpty())
                variety += ' ';
            variety += part;
        }
    }
    if (!variety.IsEmpty() && animalpref::GetInt("AutoComputeVarietyField", 1) != 0)
        ent.SetTextFieldVal(a_str_breeddb_var, variety);
}
}  // namespace

void CAnimalEnt::BeforeInsert()
{
    ComputeVariety(*this);
}

void CAnimalEnt::BeforeUpdate()
{
    // A variety the user has cleared is empty here, so it is filled again on this save while the
    // preference is on.
    ComputeVariety(*this);
}

CRegTransientState* CAnimalEnt::NewRegTransientState() const
{
    return new CAnimalRegTransientState;
}

// ---- Searches -------------------------------------------------------------------------------

BOOL AnimalLinkCondition(CEnt& linked, EField linkField, CEntMatchData& search)
{
    // An animal without a name returns FALSE from here and does not fall back to the match by
    // entry number.
    if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(&linked))
        return pAnimal->BuildFindMatchData(search, linkField);
    return kindindex::EntryLinkCondition(linked.GetEntryNo(), linkField, search);
}

CAnimalEnt* LinkedAnimal(CEnt& ent, CReg& animals, EField link)
{
    const int entry = ent.GetRefOrDefault(link, ENTRY_NONE);
    // Each test guards the next: GetEnt is reached only for an entry the register holds, and the
    // cast turns a record of another kind into null.
    return entry != ENTRY_NONE && animals.IsEntAllocated(entry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(entry))
                                                                : nullptr;
}

BOOL CAnimalEnt::BuildFindMatchData(CEntMatchData& search, EField linkField)
{
    if (IsFieldEmpty(a_str_name))
        return FALSE;
    // Nothing is deleted here, because the name condition is handed to the link condition and that
    // one to the search.
    auto* pName = new CTextFieldMatchData(a_str_name, fcond_specific);
    pName->m_nFlags = MT_EXACT | MT_NOCASE;
    pName->m_strPattern = GetTextFieldVal(a_str_name);
    search.AddCondition(new CRefFieldMatchData(linkField, fcond_specific, pName));
    search.m_nMode = 0;
    return TRUE;
}

void AddNameSortKey(CEntCompareData& order)
{
    order.AddKey(new CTextFieldCompareData(a_str_name, TRUE));
}

void AddAnimalNameSortKey(CEntCompareData& order, EField linkField)
{
    order.AddKey(new CRefFieldCompareData(linkField, TRUE, new CTextFieldCompareData(a_str_name, TRUE)));
}

// ---- Generation gaps -----------------------------------------------------------------------------

int GenerationGapMonths(int childYear, int childMonth, int parentYear, int parentMonth)
{
    // Both dates become running month numbers. A parent of November 2019 and a child of February
    // 2021 give 24253 - 24238 + 1 = 16. The same month gives 1, and a child born before its parent
    // gives 0 or less, which falls below any minimum in force.
    return (12 * childYear + childMonth - 1) - (12 * parentYear + parentMonth - 1) + 1;
}

void CAnimalEnt::CheckGenerationGaps(CStringArray& lines)
{
    lines.RemoveAll();
    const int minGap = animalpref::MinGenGap(), maxGap = animalpref::MaxGenGap();
    // A limit of 0 is switched off, and with both off there is nothing to check.
    if ((minGap == 0 && maxGap == 0) || IsFieldEmpty(a_date_birth))
        return;
    int year = 0, month = 0, day = 0;
    GetDateFieldVal(a_date_birth, year, month, day);
    // A birth date without a month cannot be measured in months; a parent's date is skipped below
    // for the same reason.
    if (month == 0)
        return;
    struct SParent {
        EField field;
        const char* word;
    };
    for (const SParent& parent : {SParent{a_refanimal_mother, "~mother~"}, SParent{a_refanimal_father, "~father~"}}) {
        const int entry = GetRefOrDefault(parent.field, ENTRY_NONE);
        if (!m_pReg || !m_pReg->IsEntAllocated(entry))
            continue;
        CEntFieldValPtr born;
        m_pReg->GetEntFieldVal(born, entry, a_date_birth);
        int py = 0, pm = 0, pd = 0;
        born.GetDate(py, pm, pd, 0, 0, 0);
        if (!born.IsSet() || pm == 0)
            continue;
        const int gap = GenerationGapMonths(year, month, py, pm);
        CString line;
        // A gap equal to a limit passes: with a minimum of 12, a gap of 12 is accepted and 11 is
        // reported.
        if (minGap > 0 && gap < minGap)
            line.Format("Generation gap is less than the minimum when compared to the ~dateofbirth~ of the %s of "
                        "this ~animal~ (min. %d month(s))",
                        ExpandTerms(parent.word).GetString(), minGap);
        else if (maxGap > 0 && gap > maxGap)
            line.Format("Generation gap is greater than the maximum when compared to the ~dateofbirth~ of the %s of "
                        "this ~animal~ (max. %d month(s))",
                        ExpandTerms(parent.word).GetString(), maxGap);
        // The line is empty when neither limit was broken. The markers in the message itself, such
        // as ~animal~, are expanded only here, after Format has put in the parent's word.
        if (!line.IsEmpty())
            lines.Add(ExpandTerms(line));
    }
}
