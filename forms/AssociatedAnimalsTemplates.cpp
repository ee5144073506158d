/*
 * Turns a contact's links to animals into a sorted listing, in two phases joined by a field code.
 * When a form is created, its style number is split into a relation and a sort order, and both
 * templates write the same heading and code, such as <BredBy,Name>. When the code is filled,
 * ParseKind reads it back, and BuildAssociatedAnimalsFormText collects the linked records, copies
 * their values, sorts them and lays out the table. Both phases index kRelations and kSorts, so the
 * row order of these tables is part of the style numbers. The build uses whatever options
 * ParseKind or Init left last.
 */
#include "forms/AssociatedAnimalsTemplates.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/FieldCodeListings.h"
#include "forms/TextBoxes.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include <algorithm>
#include <tuple>

IMPLEMENT_DYNAMIC(CAssociatedAnimalsDocFormTemplate, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CAssociatedAnimalsTextFormTemplate, CTextFormTemplate)

namespace {

// One way an animal can be linked to a contact. The row's index is the relation part of a style
// number.
struct SRelation {
    const char* styleWord;
    // The link field of the animal record that GetLinkedEntsOfReg follows back from the contact.
    int linkKind;
    const char* term;
    // Written into the form's text by MakeAssociatedAnimalsFormText and matched by ParseKind, so a
    // changed code leaves forms that hold the old one unrecognised.
    const char* code;
};
// Row 3, Bred By, is also the fallback in DecodeAssociatedAnimalsStyle and Init. Moving a row
// changes the meaning of existing style numbers and of those defaults.
const SRelation kRelations[ASSOCIATED_ANIMALS_RELATIONS] = {
    {"Sold To", ref_a_soldto, "~SoldTo~", "SoldTo"},
    {"Bought From", ref_a_purchasedfrom, "~BoughtFrom~", "BoughtFrom"},
    {"Owned By", ref_a_owner, "~OwnedBy~", "OwnedBy"},
    {"Bred By", ref_a_breeder, "~BredBy~", "BredBy"},
};

// One sort order. The style word goes into the sample's name, the label into the heading and the
// code into the field code.
struct SSort {
    const char* styleWord;
    const char* label;
    const char* code;
};
// The row index is the sort order that SortAssociatedAnimals switches on and that kSortColumn is
// indexed by, so all three must keep the same order. The breed row's code is "Type", unlike its
// label.
const SSort kSorts[ASSOCIATED_ANIMALS_SORTS] = {
    {"Name", "~Name~", "Name"},
    {"~DateOfBirth~", "~DateOfBirth~", "DateOfBirth"},
    {"~Father~", "~Father~", "Father"},
    {"~Mother~", "~Mother~", "Mother"},
    {"~FullBreed~", "~FullBreed~", "Type"},
};

CString TemplateName()
{
    return ExpandTerms("~Animals~");
}

CString WizardTitle(const CString& name)
{
    // The doubled percent sign survives this Format as a plain %s, so the result is itself a
    // pattern with one place left to fill.
    CString title;
    title.Format("%s %%sWizard", name.GetString());
    return title;
}

// Texts by the program's collation, an empty one after any other.
int CompareNames(const CString& a, const CString& b)
{
    return CompareText(a, b, CT_EMPTYLAST);
}

int CompareDates(const CAssociatedAnimal& a, const CAssociatedAnimal& b)
{
    // Latest first; an unknown year after every known one.
    if (a.m_nYear != b.m_nYear) {
        // Year 0 stands for unknown. It has to be tested before the size comparison: 0 against
        // 2015 gives 1, which puts the undated animal last although the order is latest first.
        if (a.m_nYear == 0 || b.m_nYear == 0)
            return a.m_nYear == 0 ? 1 : -1;
        return a.m_nYear > b.m_nYear ? -1 : 1;
    }
    if (a.m_nMonth && b.m_nMonth && a.m_nMonth != b.m_nMonth)
        return a.m_nMonth > b.m_nMonth ? -1 : 1;
    if (a.m_nMonth && b.m_nMonth && a.m_nDay && b.m_nDay && a.m_nDay != b.m_nDay)
        return a.m_nDay > b.m_nDay ? -1 : 1;
    return CompareNames(a.m_strName, b.m_strName);
}

}  // namespace

// Relation 3 with sort order 1 gives 3 + 4 * 1 = 7. The relation must stay in 0..3, or it would
// spill into the sort part.
int EncodeAssociatedAnimalsStyle(int nRelation, int nSortOrder)
{
    return nRelation + ASSOCIATED_ANIMALS_RELATIONS * nSortOrder;
}

BOOL DecodeAssociatedAnimalsStyle(int nStyle, int& nRelation, int& nSortOrder)
{
    // The sort part is checked by division: style 19 gives 19 / 4 = 4 and passes, style 20 gives 5
    // and is refused. The outputs are set even on failure, so callers may index the tables without
    // testing the result.
    if (nStyle < 0 || nStyle / ASSOCIATED_ANIMALS_RELATIONS >= ASSOCIATED_ANIMALS_SORTS) {
        nRelation = 3;
        nSortOrder = 0;
        return FALSE;
    }
    // Style 7 gives relation 7 % 4 = 3 and sort order 7 / 4 = 1, the reverse of the encoding.
    nRelation = nStyle % ASSOCIATED_ANIMALS_RELATIONS;
    nSortOrder = nStyle / ASSOCIATED_ANIMALS_RELATIONS;
    return TRUE;
}

// The form type and the parameter are ignored, so document and text forms get identical text.
// Style 7 ends in the code <BredBy,DateOfBirth>, with the two words taken from the tables that
// ParseKind searches.
void MakeAssociatedAnimalsFormText(CString& out, const CString& nameToken, int, int nStyle, const CString&)
{
    int relation = 3, sort = 0;
    // The result needs no test, because a bad style leaves Bred By sorted by name in both
    // variables.
    DecodeAssociatedAnimalsStyle(nStyle, relation, sort);
    // The label is expanded before it is lowered, so the lower case applies to the wording shown
    // and not to the term's name between the tildes.
    const CString label = ToLowerText(ExpandTerms(kSorts[sort].label));
    CString text;
    text.Format("%s %s %s, ~sortedby~ %s\r\n\r\n%s<%s,%s>", TemplateName().GetString(), kRelations[relation].term,
                nameToken.GetString(), label.GetString(), "{fDocument Table}", kRelations[relation].code,
                kSorts[sort].code);
    // The second expansion handles the relation term and ~sortedby~, which went into the text
    // unexpanded.
    out = ExpandTerms(text);
}

// ---- Templates --------------------------------------------------------------------------------

CAssociatedAnimalsDocFormTemplate::CAssociatedAnimalsDocFormTemplate(LPCTSTR pszNameToken)
    : CDocFormTemplate(ASSOCIATED_ANIMALS_FORM_KIND_NUMBER, TemplateName()),
      m_strNameToken(pszNameToken ? pszNameToken : "")
{
    SetDescription(GetName() + " - Document Forms");
    m_strWizardTitlePattern = WizardTitle(GetName());
    // CreateFormForView later looks for a box named "Text" to receive the listing's text, so the
    // layout used has to supply one under that name.
    AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Landscape");
}

void CAssociatedAnimalsDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                          const CFormTemplateData& choice, const CString& param)
{
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    // Both types are checked before the base class runs, so a form or choice of the wrong kind is
    // left untouched.
    if (!pDocForm || !dynamic_cast<const CDocFormTemplateChoice*>(&choice))
        return;
    // The base call has to come first, since the box that receives the text is looked up in the
    // form afterwards.
    CDocFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
    // With this flag only the base class's work is wanted, and the form's text stays as it is.
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    CString text;
    MakeAssociatedAnimalsFormText(text, m_strNameToken, FORMTYPE_DOCUMENT, choice.m_nStyle, param);
    // A form without a simple text box of this name is left without the listing, and no error is
    // raised.
    if (auto* pBox = dynamic_cast<CSimpleTextBox*>(pDocForm->FindBox("Text")))
        pBox->m_simpleData.m_strText = text;
}

CAssociatedAnimalsTextFormTemplate::CAssociatedAnimalsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken)
    : CTextFormTemplate(ASSOCIATED_ANIMALS_FORM_KIND_NUMBER, TemplateName(), pszPrintedTitle),
      m_strNameToken(pszNameToken ? pszNameToken : "")
{
    m_strWizardTitlePattern = WizardTitle(GetName());
}

void CAssociatedAnimalsTextFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                           const CFormTemplateData& choice, const CString& param)
{
    auto* pText = dynamic_cast<CTextForm*>(&form);
    if (!pText || !dynamic_cast<const CTextFormTemplateData*>(&choice))
        return;
    // The line length and the text are set after the base call, so they have the last word over
    // what it puts in the form.
    CTextFormTemplate::CreateFormForView(dwFlags, pReg, form, choice, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // A table's rows are as long as its cells: wrapping would break its columns.
    pText->m_data.m_nMaxLineLength = 0;
    MakeAssociatedAnimalsFormText(pText->m_strText, m_strNameToken, FORMTYPE_TEXT, choice.m_nStyle, param);
}

// ---- Registration -----------------------------------------------------------------------------

void CreateAssociatedAnimalsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle)
{
    // The one argument serves as the name token of both templates and also as the printed title of
    // the text template. For contacts it is "<FullName>", which ends up in the heading as a field
    // to be filled per record.
    auto* pDoc = new CAssociatedAnimalsDocFormTemplate(pszPrintedTitle);
    // The pointers are handed to the record kind and not deleted here. They are used again below
    // to attach samples and titles, so they must stay valid until the function ends.
    config.AddFormTemplate(pDoc);
    auto* pText = new CAssociatedAnimalsTextFormTemplate(pszPrintedTitle, pszPrintedTitle);
    config.AddFormTemplate(pText);
    CStringArray specs;
    specs.Add(FormatSampleFormSpec("", "", "Default-Landscape", 0, "", ""));
    const CString spec = JoinWithSemicolons(specs);
    // Four relations times five sort orders give the 20 styles. Both templates get the same style
    // number and sample name in each round.
    for (int relation = 0; relation < ASSOCIATED_ANIMALS_RELATIONS; ++relation)
        for (int sort = 0; sort < ASSOCIATED_ANIMALS_SORTS; ++sort) {
            CString name;
            name.Format("%s - By %s", kRelations[relation].styleWord, kSorts[sort].styleWord);
            const int style = EncodeAssociatedAnimalsStyle(relation, sort);
            config.AddSampleForms(pDoc, style, name, spec);
            config.AddSampleForms(pText, style, name, spec);
        }
    for (CFormTemplate* pTemplate : {static_cast<CFormTemplate*>(pDoc), static_cast<CFormTemplate*>(pText)}) {
        // The first text repeats the sample name built above, "Owned By - By Name", with the
        // template's name in front. A change to a style word or to that name format has to be
        // repeated here.
        config.SetSampleFormTitle(pTemplate, "~Animals~ - Owned By - By Name", "~Animals~ Owned By", FALSE);
        config.SetSampleFormTitle(pTemplate, "~Animals~ - Bred By - By Name", "~Animals~ Bred By", FALSE);
    }
}

void RegisterContactAssociatedAnimalsFormTemplates(CEntConfig& config)
{
    CreateAssociatedAnimalsFormTemplates(config, "<FullName>");
}

// ---- One animal ---------------------------------------------------------------------------------

CAssociatedAnimal::CAssociatedAnimal(CReg& animals, int nEntry)
{
    // An entry that is not allocated or is no animal leaves the object with empty texts and a zero
    // date. The listing still counts it and gives it a row.
    auto* pAnimal = animals.IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry)) : nullptr;
    if (!pAnimal)
        return;
    // Reads an empty field as an empty text, which the sort then places last.
    auto text = [](CEnt& e, EField f) { return e.IsFieldEmpty(f) ? CString() : e.GetTextFieldVal(f); };
    m_strName = text(*pAnimal, a_str_name);
    if (!pAnimal->IsFieldEmpty(a_date_birth))
        pAnimal->GetDateFieldVal(a_date_birth, m_nYear, m_nMonth, m_nDay);
    m_strSex = pAnimal->GetSexLetter();
    m_strShortTitledName = pAnimal->GetShortTitledName();
    m_strBreed = text(*pAnimal, a_str_breeddb_full);
    const int father = pAnimal->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
    const int mother = pAnimal->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
    // Read after the animal's own values: reading a parent may move the animal out of memory.
    for (auto [parent, name, titled] : {std::tuple{father, &m_strFatherName, &m_strFatherShortTitledName},
                                        std::tuple{mother, &m_strMotherName, &m_strMotherShortTitledName}}) {
        // The cast result is used only within this round, so the father's record is no longer
        // needed when the mother's is fetched.
        auto* p = parent != ENTRY_NONE && animals.IsEntAllocated(parent)
                      ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(parent))
                      : nullptr;
        // An unknown parent keeps empty names, so its animal goes to the end when sorting by that
        // parent.
        if (!p)
            continue;
        *name = text(*p, a_str_name);
        *titled = p->GetShortTitledName();
    }
}

void CAssociatedAnimal::Reset()
{
    *this = CAssociatedAnimal();
}

void SortAssociatedAnimals(CAssociatedAnimals& animals, int nSortOrder)
{
    using P = std::unique_ptr<CAssociatedAnimal>;
    // The sort is stable, so animals with equal keys keep the order in which the contact's links
    // were collected.
    auto sortBy = [&](auto less) { std::stable_sort(animals.begin(), animals.end(), less); };
    switch (nSortOrder) {
    case 0:
        sortBy([](const P& a, const P& b) { return CompareNames(a->m_strName, b->m_strName) < 0; });
        break;
    case 1:
        sortBy([](const P& a, const P& b) { return CompareDates(*a, *b) < 0; });
        break;
    case 2:
        // Parents are compared by plain name, while the table prints their short titled names. The
        // printed column can therefore look out of order when titles differ.
        sortBy([](const P& a, const P& b) { return CompareNames(a->m_strFatherName, b->m_strFatherName) < 0; });
        break;
    case 3:
        sortBy([](const P& a, const P& b) { return CompareNames(a->m_strMotherName, b->m_strMotherName) < 0; });
        break;
    case 4:
        sortBy([](const P& a, const P& b) { return CompareNames(a->m_strBreed, b->m_strBreed) < 0; });
        break;
    // An unknown sort order leaves the list in link order.
    default:
        break;
    }
}

// ---- The field code -----------------------------------------------------------------------------

void CAssociatedAnimalsFormTemplate::Init()
{
    m_nRelation = 3;
    m_nSortOrder = 0;
    m_nLinkKind = ref_a_breeder;
}

BOOL CAssociatedAnimalsFormTemplate::ParseKind(const CString& name, const CStringArray& args)
{
    // The options are reset first, so nothing carries over from an earlier code. After a FALSE
    // result they stand at Bred By, sorted by name.
    Init();
    int relation = -1;
    for (int r = 0; r < ASSOCIATED_ANIMALS_RELATIONS && relation < 0; ++r)
        if (name.CompareNoCase(kRelations[r].code) == 0)
            relation = r;
    if (relation < 0)
        return FALSE;
    m_nRelation = relation;
    // The link kind is stored beside the relation because the build reads only the link kind.
    // Whoever sets one directly must set the other too.
    m_nLinkKind = kRelations[relation].linkKind;
    // A missing or unknown sort key keeps the 0 set by Init, so <SoldTo> and <SoldTo,Colour> both
    // list by name.
    if (args.GetSize() > 0)
        for (int s = 0; s < ASSOCIATED_ANIMALS_SORTS; ++s)
            if (args[0].CompareNoCase(kSorts[s].code) == 0)
                m_nSortOrder = s;
    return TRUE;
}

// Gets from the contact register through its document to the animal register, gathers the animals
// that point at this contact through m_nLinkKind, and works on copies of their values from then
// on.
void CAssociatedAnimalsFormTemplate::BuildAssociatedAnimalsFormText(CString& out, CReg& contacts, int nEntry)
{
    out.Empty();
    CRegDoc* pDoc = contacts.GetDoc();
    CReg* pAnimals = pDoc ? pDoc->GetReg(breg_animals) : nullptr;
    // The output was emptied beforehand, so a missing record or register gives an empty text
    // without even the count line.
    if (nEntry == ENTRY_NONE || !pAnimals || !contacts.IsEntAllocated(nEntry))
        return;
    CDWordArray linked;
    if (CEnt* pContact = contacts.GetEnt(nEntry))
        pContact->GetLinkedEntsOfReg(m_nLinkKind, linked);
    CAssociatedAnimals animals;
    animals.reserve(size_t(linked.GetSize()));
    for (INT_PTR i = 0; i < linked.GetSize(); ++i)
        animals.push_back(std::make_unique<CAssociatedAnimal>(*pAnimals, static_cast<int>(linked[i])));
    SortAssociatedAnimals(animals, m_nSortOrder);

    // The count is that of the linked records. With none linked, the count line is still followed
    // by a table that has only its header row.
    out = ExpandTerms(FormatQuantity(static_cast<long long>(animals.size()), ExpandTerms("~animal~"),
                                     ExpandTerms("~animals~")) +
                      " found") +
          "\n\n";
    enum EColumn { colName, colSex, colDob, colBreed, colFather, colMother };
    // Maps a sort order to the column it sorts, in the row order of kSorts: sort order 4 is the
    // breed, although breed is the fourth column of the enum. The index must be 0..4, which Init
    // and ParseKind guarantee.
    static const EColumn kSortColumn[ASSOCIATED_ANIMALS_SORTS] = {colName, colDob, colFather, colMother, colBreed};
    // The sorted column leads and the others follow in their usual order. Sort order 2 gives
    // father, name, sex, date of birth, breed, mother.
    std::vector<EColumn> columns{kSortColumn[m_nSortOrder]};
    for (EColumn c : {colName, colSex, colDob, colBreed, colFather, colMother})
        if (c != columns.front())
            columns.push_back(c);
    // Indexed by EColumn, so the headers must follow the order of the enum.
    static const char* const kHeaders[] = {"~Name~", "~Sex~", "~DOB~", "~Breed~", "~Father~", "~Mother~"};
    std::vector<std::vector<CString>> rows;
    rows.emplace_back();
    for (EColumn c : columns)
        rows.back().push_back(ExpandTerms(kHeaders[c]));
    for (const auto& a : animals) {
        rows.emplace_back();
        // The cells are pushed in the same column order as the headers, which keeps each value
        // under its title.
        for (EColumn c : columns) {
            CString cell;
            switch (c) {
            case colName:
                cell = a->m_strShortTitledName;
                break;
            case colSex:
                cell = a->m_strSex;
                break;
            case colDob:
                cell = FormatListingDate(CDateYMD(a->m_nYear, a->m_nMonth, a->m_nDay));
                break;
            case colBreed:
                cell = a->m_strBreed;
                break;
            case colFather:
                cell = a->m_strFatherShortTitledName;
                break;
            case colMother:
                cell = a->m_strMotherShortTitledName;
                break;
            }
            rows.back().push_back(cell);
        }
    }
    // Row 0 holds the headers. The table is built in one go because column widths depend on all
    // the rows.
    out += BuildListingTable(rows);
}
