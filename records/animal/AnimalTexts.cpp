// The animal's texts for forms: its named attributes (titled names, variety, gestation,
// breeders and owners, counts, sex and status, inbreeding, genotypes, gene probabilities), the
// form tags of the templates and the summary template.
#include "records/animal/AnimalTexts.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "genetics/GeneProbabilitiesToken.h"
#include "records/FieldCodeListings.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/Inbreeding.h"
#include "records/animal/SexAndStatus.h"

#include <vector>

namespace {
// The list lives inside the function so that it is built on first use; a handler added while
// another source file's statics are being set up still finds it ready.
std::vector<AnimalFormTagHandler>& FormTagHandlers()
{
    static std::vector<AnimalFormTagHandler> handlers;
    return handlers;
}

// Line feeds of a listing made "\r\n", as the forms print them.
CString ToCrLf(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Only a line feed without a carriage return before it gets one, so text that already has
        // "\r\n" is not doubled: "a\nb\r\n" becomes "a\r\nb\r\n". The test for i == 0 keeps the
        // look back inside the text.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The display names of the contacts the links lead to, those set, joined by ", ".
CString ContactNames(CAnimalEnt& ent, CReg* pReg, std::initializer_list<EField> links)
{
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    // The register count is checked first, as a document may hold too few registers to have
    // contacts.
    CReg* pContacts = pDoc && pDoc->GetRegCount() > breg_contacts ? pDoc->GetReg(breg_contacts) : nullptr;
    CString out;
    for (EField link : links) {
        const int entry = ent.GetRefOrDefault(link, ENTRY_NONE);
        // Links that are empty or lead to a contact no longer allocated are skipped, so a gap
        // leaves no stray comma: with the second of three links unset the result is "A, C". A
        // contact linked twice is named twice.
        if (!pContacts || entry >= ENTRY_NONE || !pContacts->IsEntAllocated(entry))
            continue;
        const CString name = pContacts->GetEntName(entry);
        if (name.IsEmpty())
            continue;
        if (!out.IsEmpty())
            out += ", ";
        out += name;
    }
    return out;
}

struct SCountAttribute {
    const char* m_name;
    EField m_field;
};
// Attribute names of forms and the link field whose count each prints. GetAttribute compares the
// names without regard to case.
const SCountAttribute s_counts[] = {
    {"MatingCount", a_brc_matings},
    {"TrialMatingCount", a_brc_trialmatings},
    {"ShowRecordCount", a_brc_showings},
    {"VetRecordCount", a_brc_vetrecs},
    {"VaccinationRecordCount", a_brc_jabrecs},
    {"AccountingRecordCount", a_brc_accts},
    {"OffspringCount", a_brc_offspring},
    {"AppointmentRecordCount", a_brc_appts},
};
}  // namespace

// Handlers are asked in the order they were added and the first to accept a tag wins. An empty one
// is dropped here because GetAttribute calls them without testing.
void AddAnimalFormTagHandler(AnimalFormTagHandler handler)
{
    if (handler)
        FormTagHandlers().push_back(std::move(handler));
}

void ClearAnimalFormTagHandlers()
{
    FormTagHandlers().clear();
}

// TRUE means the name is a gene probabilities token, not that there is something to print: without
// an animal register the text is empty and the result still TRUE. On FALSE the text is left as it
// was.
BOOL FormatGeneProbabilitiesToken(CReg* pAnimals, const CString& name, const CStringArray& params, int sex,
                                  int individual, int father, int mother, CString& text)
{
    CGeneProbabilitiesParams probabilities;
    if (!probabilities.ParseToken(name, params))
        return FALSE;
    text.Empty();
    if (pAnimals) {
        const CAnimalGeneticsRecords records(*pAnimals);
        text = ToCrLf(probabilities.Format(records, sex, individual, father, mother));
    }
    return TRUE;
}

// 68 days give 68 / 7 = 9 weeks and 68 % 7 = 5 days, so "9 weeks, 5 days"; 7 gives "1 week" and 1
// gives "1 day". Zero and negative numbers give an empty text.
CString FormatDaysAsWeeksAndDays(int nDays)
{
    if (nDays < 1)
        return CString();
    const int weeks = nDays / 7, days = nDays % 7;
    CString text, part;
    // The singular pattern has no %d; Format ignores the spare argument.
    if (weeks > 0)
        text.Format(weeks == 1 ? "1 week" : "%d weeks", weeks);
    if (days > 0) {
        part.Format(days == 1 ? "1 day" : "%d days", days);
        text += text.IsEmpty() ? part : ", " + part;
    }
    return text;
}

// The first match wins. Form tags are tried before the fixed names, so an added handler can take
// over any name below it, and what nobody knows goes to the base class. An empty result may mean a
// known name with nothing to print.
CString CAnimalEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    const CString name(pszName ? pszName : "");
    // Markers of an ancestor's background in pedigree charts: nothing to print of their own.
    if (name == "AncestorBkHTMLOn" || name == "AncestorBkHTMLOff" || name == "AncestorBkEscape")
        return CString();

    // The form tags: gene probabilities here, the listings and analyses of the templates.
    CString probabilities;
    // The animal's own entry and both parents are passed along; a parent that isn't set goes in as
    // ENTRY_NONE.
    if (FormatGeneProbabilitiesToken(m_pReg, name, params, GetSex(), GetEntryNo(),
                                     GetRefOrDefault(a_refanimal_father, ENTRY_NONE),
                                     GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), probabilities))
        return probabilities;
    for (const AnimalFormTagHandler& handler : FormTagHandlers()) {
        // A fresh text for each handler, so whatever one that declines has written does not reach
        // the next.
        CString text;
        if (handler(*this, name, params, text))
            return ToCrLf(text);
    }
    CString listing;
    if (GetFieldCodeListing(*this, name, params, listing))
        return listing;

    if (name.CompareNoCase("Variety") == 0)
        return GetVarietyText();
    if (name.CompareNoCase("GestationPeriodDescription") == 0) {
        // Only a known male is left out; an animal of unknown sex still gets the period.
        if (GetSex() == sex_male)
            return CString();
        int days = 0;
        CString text = GetTextOrDefault(a_str_breeddb_gestation, "");
        text.Trim();
        // The breed's own figure counts only if it reads as a number above zero. Otherwise the
        // preference is used, and 68 days if that isn't set either.
        if (!StrToInt(text, days) || days <= 0)
            days = animalpref::GetInt("DefaultDaysGestation", 68);
        return FormatDaysAsWeeksAndDays(days);
    }
    if (name.CompareNoCase("ShortTitledName") == 0)
        return GetShortTitledName();
    if (name.CompareNoCase("FullTitledName") == 0)
        return GetFullTitledName();
    if (name.CompareNoCase("AllGenotypes") == 0)
        return GetGenotypeText();
    if (name.CompareNoCase("AssumedGenotype") == 0)
        return GetAssumedGenotypeText();
    // A form prints what there is: why no phenotype can be given is left out.
    static const char* const kPhenotypeTokens[] = {"Phenotype", "PhenotypeWithCarriedTraits", "CarriedTraits"};
    // The mode is the token's place in the array counted from 1, so "CarriedTraits" asks for mode
    // 3. Reordering the names would change what each one prints.
    for (int mode = 1; mode <= 3; ++mode)
        if (name.CompareNoCase(kPhenotypeTokens[mode - 1]) == 0) {
            CString text;
            GetPhenotypeText(text, mode, TRUE);
            return text;
        }
    for (const SCountAttribute& count : s_counts)
        if (name.CompareNoCase(count.m_name) == 0)
            return GetLinkCountText(count.m_field);
    if (name.CompareNoCase("AdditionalBreeders") == 0)
        return ContactNames(*this, m_pReg, {a_refcontact_breeder2, a_refcontact_breeder3});
    if (name.CompareNoCase("AllBreeders") == 0)
        return ContactNames(*this, m_pReg, {a_refcontact_breeder, a_refcontact_breeder2, a_refcontact_breeder3});
    if (name.CompareNoCase("AdditionalOwners") == 0)
        return ContactNames(*this, m_pReg, {a_refcontact_owner2, a_refcontact_owner3});
    if (name.CompareNoCase("AllOwners") == 0)
        return ContactNames(*this, m_pReg, {a_refcontact_owner, a_refcontact_owner2, a_refcontact_owner3});
    if (name.CompareNoCase("InbreedingCoefficient") == 0)
        return m_pReg ? FormatInbreedingToken(*m_pReg, GetEntryNo(), params) : CString();
    // The label of an ancestor's cell in a pedigree chart.
    if (name.CompareNoCase("GenderAsAncestor") == 0) {
        const int sex = GetSex();
        // The terms are expanded here, unlike in the summary template, which returns them as they
        // are. With the sex unknown the cell gets no label.
        return sex == sex_unknown ? CString() : ExpandTerms(sex == sex_male ? "~Father~" : "~Mother~");
    }
    if (name.CompareNoCase("SexAndStatus") == 0)
        return FormatSexAndStatus(*this, params);
    return CEnt::GetAttribute(pszName, params);
}

// Neither the ~terms~ nor the codes are filled in here. <InbreedingCoefficient> and
// <OffspringCount> are names that GetAttribute answers, so renaming them there means changing this
// text too.
CString CAnimalEnt::GetSummaryTemplate()
{
    return "    ~Name~: <Name>\n    ~FullAnimalTitle~: <FullTitle>\n    ~Sex~: <Sex>\n    ~DateOfBirth~: "
           "<DateOfBirth>\n    ~InbreedingCoefficient~: <InbreedingCoefficient>\n    ~ShortRegistrationNo~: "
           "<RegNo>\n    ~Variety~: <Var>\n    ~Father~: <FatherFullTitledName>\n    ~Mother~: "
           "<MotherFullTitledName>\n    ~OfTheFather~ ~ShortRegistrationNo~: <FatherRegNo>\n    ~Breeder~: "
           "<BreederFullName>\n    ~Owner~: <OwnerFullName>\n    #~Offspring~: <OffspringCount>\n";
}

CString CAnimalEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    // The style is checked against the number of layouts before the hook sees it, and with no hook
    // set there is no form; the form type is passed on unchecked.
    if (nStyle < 0 || nStyle >= ANIMAL_DETAILS_LAYOUTS || !AnimalDetailsSpecHook())
        return CString();
    return AnimalDetailsSpecHook()(GetConfig(), nFormType, nStyle);
}

// The agreement template is the first letter template, the letter the second.
CString CAnimalEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    // Style 0 is the sale contract and 1 the example agreement; higher styles give an empty text.
    return GetAnimalSampleAgreementText(nStyle);
}

CString CAnimalEnt::GetSecondLetterFormText(int, int nStyle, const CString&)
{
    // Only style 0 has a text here, the example letter.
    return GetAnimalSampleLetterText(nStyle);
}
