/*
 * Builds the document and text form templates that list the breedings of an animal or of a pair,
 * and expands the field code those forms carry. A template writes no listing itself: it puts a
 * code with the sort order, counted from 1, into the form's text. ParseKind later turns that code
 * back into a sort order and optional markups, and one of the two GetBreedingsText methods gathers
 * the offspring. BuildBreedingsListing then groups them into breedings, sorts and prints them. The
 * gathering methods and the builder share m_offspring, which has to be filled before the builder
 * runs; ParseKind empties it.
 */
#include "forms/BreedingsTemplates.h"

#include "foundation/DateYMD.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "forms/FieldCodeListings.h"
#include "forms/TextBoxes.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/Breedings.h"
#include "records/animal/Descendants.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBreedingsDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CBreedingsTextFormTemplate, CTextFormTemplate)

const char* const kBreedingsParentsMarkup =
    "[e, - ~ShortRegistrationNo~: ,<RegNo>][e, - ~DOB~: ,<DateOfBirth>][e, - ~Variety~: ,<Var>]";
// Has no date of birth, unlike the parents' markup; the heading line of each breeding carries the
// date.
const char* const kBreedingsOffspringMarkup = "[e, - ~ShortRegistrationNo~: ,<RegNo>][e, - ~Variety~: ,<Var>]";

namespace {

// Serves as template name, as heading in the form's text and as the name of the field code.
// ParseKind compares against it, so a text written with another name would no longer be
// recognised.
const char* const kName = "Breedings";

// Style names, by style number (the sort order).
const char* const kStyleNames[BREEDINGS_STYLE_COUNT] = {
    "By ~Father~ then ~Mother~ then ~DOB~", "By ~Father~ then ~DOB~ then ~Mother~",
    "By ~Mother~ then ~DOB~ then ~Father~", "By ~Mother~ then ~Father~ then ~DOB~",
    "By ~DOB~ then ~Father~ then ~Mother~", "By ~DOB~ then ~Mother~ then ~Father~",
};
// The sort orders are the breedings collector's name orders.
static_assert(bo_fathername_mothername_date == 0 && bo_date_mothername_fathername == BREEDINGS_STYLE_COUNT - 1);

// The doubled percent sign survives Format as a plain one, so the result is the pattern "Breedings
// %sWizard" with one place still to be filled in.
CString WizardTitle()
{
    CString title;
    title.Format("%s %%sWizard", kName);
    return title;
}

}  // namespace

// Reduces a style number to a sort order from 0 to 5: style 8 gives 2. The remainder takes the
// sign of the style, so -1 gives FALSE with order 0, while -6 leaves no remainder and gives TRUE
// with order 0.
BOOL DecodeBreedingsStyle(int nStyle, int& nSortOrder)
{
    const int rest = nStyle % BREEDINGS_STYLE_COUNT;
    if (rest < 0) {
        nSortOrder = 0;
        return FALSE;
    }
    nSortOrder = rest;
    return TRUE;
}

void BuildBreedingsFormText(CString& out, const CString& nameToken, int, int nStyle, const CString&)
{
    int sort = 0;
    // The result can be ignored because a negative remainder already sets order 0, the first
    // style.
    DecodeBreedingsStyle(nStyle, sort);
    CString text;
    // The code's argument counts from 1 while sort orders count from 0: style 4 writes argument 5,
    // and ParseKind takes the 1 off again. Terms are expanded over the finished text, so those
    // inside the name token are replaced too.
    text.Format("%s - %s\r\n\r\n%s<%s,%s>", nameToken.GetString(), kName, "{fDocument Table}", kName,
                IntToStr(sort + 1).GetString());
    out = ExpandTerms(text);
}

// ---- Templates --------------------------------------------------------------------------------

CBreedingsDocFormTemplate::CBreedingsDocFormTemplate(LPCTSTR pszNameToken)
    : CDocFormTemplate(BREEDINGS_FORM_KIND_NUMBER, kName), m_strNameToken(pszNameToken ? pszNameToken : "")
{
    SetDescription("Breedings - Document Forms");
    m_strWizardTitlePattern = WizardTitle();
    AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Portrait");
}

// Leaves the form untouched unless both the form and the choice are of the document kind. With
// FORM_MAKE_NUMBER_ONLY the base class does all the work and the text is not set.
void CBreedingsDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                  const CFormTemplateData& choice, const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    if (!pDocForm || !dynamic_cast<const CDocFormTemplateChoice*>(&choice))
        return;
    CDocFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    CString text;
    BuildBreedingsFormText(text, m_strNameToken, FORMTYPE_DOCUMENT, choice.m_nStyle, param);
    // Runs after the base call, so it replaces whatever text that left in the box. A form without
    // a simple text box called "Text" is left as the base class made it.
    if (auto* pBox = dynamic_cast<CSimpleTextBox*>(pDocForm->FindBox("Text")))
        pBox->m_simpleData.m_strText = text;
}

CBreedingsTextFormTemplate::CBreedingsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken)
    : CTextFormTemplate(BREEDINGS_FORM_KIND_NUMBER, kName, pszPrintedTitle),
      m_strNameToken(pszNameToken ? pszNameToken : "")
{
    m_strWizardTitlePattern = WizardTitle();
}

// Follows the same steps as the document template, but a text form holds its text directly, so no
// box has to be found.
void CBreedingsTextFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                   const CFormTemplateData& choice, const CString& param)
{
    auto* pText = dynamic_cast<CTextForm*>(&form);
    if (!pText || !dynamic_cast<const CTextFormTemplateData*>(&choice))
        return;
    CTextFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // A listing's lines are as long as its names: wrapping would break its columns.
    pText->m_data.m_nMaxLineLength = 0;
    BuildBreedingsFormText(pText->m_strText, m_strNameToken, FORMTYPE_TEXT, choice.m_nStyle, param);
}

// ---- Registration -----------------------------------------------------------------------------

void SetSampleFormTitles(CEntConfig& config, CFormTemplate* pDoc, CFormTemplate* pText, LPCTSTR entryName,
                         LPCTSTR title, BOOL bRecord)
{
    config.SetSampleFormTitle(pDoc, entryName, title, bRecord);
    config.SetSampleFormTitle(pText, entryName, title, bRecord);
}

// Offers each of the six styles as a sample form of both templates. The style number is at once
// the index into kStyleNames and, through the field code, the sort order of the listing. The
// templates are handed to the config and not deleted here; their pointers are still used after
// that.
void CreateBreedingsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken, BOOL bAnimals)
{
    auto* pDoc = new CBreedingsDocFormTemplate(pszNameToken);
    config.AddFormTemplate(pDoc);
    auto* pText = new CBreedingsTextFormTemplate(pszPrintedTitle, pszNameToken);
    config.AddFormTemplate(pText);
    CStringArray specs;
    specs.Add(FormatSampleFormSpec("", "", "Default-Portrait", 0, "", ""));
    const CString spec = JoinWithSemicolons(specs);
    for (int style = 0; style < BREEDINGS_STYLE_COUNT; ++style) {
        CString name;
        name.Format("%s", kStyleNames[style]);
        config.AddSampleForms(pDoc, style, name, spec);
        config.AddSampleForms(pText, style, name, spec);
    }
    // These two names repeat kName and entries 0 and 4 of kStyleNames letter for letter. A change
    // to either has to be made here as well.
    const char* const first = "Breedings - By ~Father~ then ~Mother~ then ~DOB~";
    const char* const byDate = "Breedings - By ~DOB~ then ~Father~ then ~Mother~";
    // In the listing of a single animal one parent is the same throughout, so sorting by father
    // and then mother comes down to sorting by the other parent.
    SetSampleFormTitles(config, pDoc, pText, first, bAnimals ? "By Opposite Parent" : "By ~Father~, ~Mother~, ~DOB~",
                        FALSE);
    SetSampleFormTitles(config, pDoc, pText, byDate, bAnimals ? "By ~DOB~" : "By ~DOB~, ~Father~, ~Mother~", FALSE);
}

void RegisterAnimalBreedingsFormTemplates(CEntConfig& config)
{
    CreateBreedingsFormTemplates(config, "<FullTitledName>", "<FullTitledName>", TRUE);
}

void RegisterMatingBreedingsFormTemplates(CEntConfig& config)
{
    const char* const pair = "<FatherShortTitledName> x <MotherShortTitledName>";
    CreateBreedingsFormTemplates(config, pair, pair, FALSE);
}

void RegisterTrialMatingBreedingsFormTemplates(CEntConfig& config)
{
    RegisterMatingBreedingsFormTemplates(config);
}

// ---- The field code -----------------------------------------------------------------------------

void CBreedingsFormTemplate::Init()
{
    m_nSortOrder = 0;
    m_strParentsMarkup.Empty();
    m_strOffspringMarkup.Empty();
    m_offspring.RemoveAll();
}

// Resets the state before it looks at the name, so a call that returns FALSE also discards the
// previous settings and offspring.
BOOL CBreedingsFormTemplate::ParseKind(const CString& name, const CStringArray& args)
{
    Init();
    if (name.CompareNoCase(kName) != 0)
        return FALSE;
    int n = 0;
    // Argument 5 selects sort order 4. A missing argument, one that is no number, or one outside 1
    // to 6 is no error and leaves order 0.
    if (args.GetSize() > 0 && StrToInt(args[0], n) && n >= 1 && n <= BREEDINGS_STYLE_COUNT)
        m_nSortOrder = n - 1;
    if (args.GetSize() > 1)
        m_strParentsMarkup = args[1];
    if (args.GetSize() > 2)
        m_strOffspringMarkup = args[2];
    return TRUE;
}

// Gives an empty text for an entry that is not allocated or is no animal. The animal's sex decides
// which parent is fixed, which is why an unset sex ends in a message instead of a listing.
void CBreedingsFormTemplate::GetBreedingsTextForAnimal(CString& out, CReg& animals, int nEntry)
{
    out.Empty();
    auto* pAnimal = animals.IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry)) : nullptr;
    if (!pAnimal)
        return;
    const int sex = pAnimal->GetSex();
    if (sex == sex_unknown) {
        out = "Sex not set";
        return;
    }
    m_offspring.RemoveAll();
    std::vector<int> children;
    GetChildren(animals, nEntry, children);
    for (int c : children)
        m_offspring.Add(DWORD(c));
    BuildBreedingsListing(out, animals, sex == sex_male ? fixedFather : fixedMother);
}

// Both parents have to be given; if either is missing the text stays empty, without the message
// for no breedings.
void CBreedingsFormTemplate::GetBreedingsText(CString& out, CReg& animals, int nFather, int nMother)
{
    out.Empty();
    if (nFather == ENTRY_NONE || nMother == ENTRY_NONE)
        return;
    m_offspring.RemoveAll();
    FindChildrenOfPair(m_offspring, animals, nFather, nMother, nullptr, cop_both);
    BuildBreedingsListing(out, animals, fixedBoth);
}

// nFixedParents is tested bit by bit: a fixed parent is printed once at the top and left out of
// the separate breedings.
void CBreedingsFormTemplate::BuildBreedingsListing(CString& out, CReg& animals, int nFixedParents)
{
    out.Empty();
    CBreedingsList list;
    for (INT_PTR i = 0; i < m_offspring.GetSize(); ++i) {
        const int child = static_cast<int>(m_offspring[i]);
        if (!animals.IsEntAllocated(child))
            continue;
        CEntFieldValPtr value;
        animals.GetEntFieldVal(value, child, a_refanimal_father);
        const int father = value.GetRef(ENTRY_NONE);
        animals.GetEntFieldVal(value, child, a_refanimal_mother);
        const int mother = value.GetRef(ENTRY_NONE);
        animals.GetEntFieldVal(value, child, a_date_birth);
        // Declared inside the loop so that a child without a birth date does not inherit the date
        // of the child before it.
        CDateYMD born;
        if (value.IsSet())
            value.GetDate(born.m_year, born.m_month, born.m_day, 0, 0, 0);
        list.Add(&animals, child, father, mother, born);
    }
    // Has to follow the last Add and precede the reading of m_master.
    list.Flush();
    CBreedingRefs& breedings = list.m_master;
    // Also protects the front() call below, which needs at least one breeding.
    if (breedings.empty()) {
        out = "No breedings found";
        return;
    }
    SortBreedings(breedings, m_nSortOrder);

    const CString fatherTerm = ExpandTerms("~Father~"), motherTerm = ExpandTerms("~Mother~");
    const CString childTerm = ExpandTerms("~Child~"), childrenTerm = ExpandTerms("~Children~");
    // A markup given in the field code takes precedence; an empty one means the default.
    const CString parentsMarkup =
        ExpandTerms(m_strParentsMarkup.IsEmpty() ? CString(kBreedingsParentsMarkup) : m_strParentsMarkup);
    const CString offspringMarkup =
        ExpandTerms(m_strOffspringMarkup.IsEmpty() ? CString(kBreedingsOffspringMarkup) : m_strOffspringMarkup);
    // Gives an empty text for a missing parent, whereas shortName has no such check and its
    // callers test the entry first.
    auto details = [&](int entry, const CString& markup) {
        return entry == ENTRY_NONE ? CString() : ExpandListingMarkup(animals, entry, markup);
    };
    auto shortName = [&](int entry) { return ExpandListingMarkup(animals, entry, "<ShortTitledName>"); };

    // A fixed parent is shared by the breedings listed, so the first one can supply it whatever
    // the sort order.
    const CBreeding& first = *breedings.front();
    if (nFixedParents == fixedBoth)
        out += fatherTerm;
    if (nFixedParents & fixedFather)
        out += details(first.m_nFather, parentsMarkup) + "\n";
    if (nFixedParents == fixedBoth)
        out += motherTerm;
    if (nFixedParents & fixedMother)
        out += details(first.m_nMother, parentsMarkup) + "\n";
    const long long count = static_cast<long long>(breedings.size());
    out += FormatQuantity(count, "breeding located", "breedings located") + "\n\n";
    for (size_t i = 0; i < breedings.size(); ++i) {
        const CBreeding& b = *breedings[i];
        out += FormatCountText(0, static_cast<long long>(i + 1), count) + ": " + FormatListingDate(b.m_date) + "\n";
        // An unknown father drops his line altogether, while an unknown mother keeps a line with
        // just the term.
        if (!(nFixedParents & fixedFather) && b.m_nFather != ENTRY_NONE)
            out += "  " + fatherTerm + " " + shortName(b.m_nFather) + " " + details(b.m_nFather, parentsMarkup) + "\n";
        if (!(nFixedParents & fixedMother)) {
            out += "  " + motherTerm + " ";
            if (b.m_nMother != ENTRY_NONE)
                out += shortName(b.m_nMother) + " " + details(b.m_nMother, parentsMarkup);
            out += "\n";
        }
        const INT_PTR n = b.m_offspring.GetSize();
        out += "  " + FormatQuantity(n, childTerm, childrenTerm) + ":\n";
        // The names and the entry numbers are parallel arrays, so the same index has to be used
        // for both.
        for (INT_PTR j = 0; j < n; ++j)
            out += "    " + IntToStr(int(j + 1)) + ": " + b.m_offspringNames[j] +
                   details(static_cast<int>(b.m_offspring[j]), offspringMarkup) + "\n";
        out += "\n";
    }
}
