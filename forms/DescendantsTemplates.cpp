/*
 * Creates the form templates for descendants and produces the text that their field codes stand
 * for. Registration packs a kind and a sort order into one style number, and
 * BuildDescendantsFormText turns that number back into a heading and a field code such as
 * <DescendantsAnalysis,Distance,4>. When a form is filled, ParseKind reads the code into a
 * CDescendentsFormTemplate, one of the two collecting methods fills m_children and m_descendants,
 * and BuildDescendantsText loads the details, sorts both lists and calls the body builder for the
 * kind. kKinds and kSorts supply the words for writing and for parsing, which keeps the two in
 * step.
 */
#include "forms/DescendantsTemplates.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/FieldCodeListings.h"
#include "genetics/GeneConfigLoader.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/Descendants.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CDescendentsDocFormTemplate, CGensDocFormTemplate)
IMPLEMENT_DYNAMIC(CDescendentsTextFormTemplate, CGensTextFormTemplate)

namespace {

// Passed to both base constructors as the template name and repeated as the first part of the
// sample names in kTitles, so the two have to change together.
const char* const kName = "Descendants";

// styleWord goes into the sample form names, term into the printed heading, and code into the
// field code, where ParseKind looks for it again. After a change to a code, forms that hold the
// old word are no longer recognised by ParseKind.
struct SKind {
    const char* styleWord;
    const char* printerConfig;
    const char* term;
    const char* code;
};
// Indexed directly by EDescendantsKind, so the entries must stay in the enum's order. The index is
// also part of the style number: a kind inserted in the middle would shift the meaning of styles
// already in use.
const SKind kKinds[DESCENDANTS_KIND_COUNT] = {
    {"Descendants Listing", "Default-Portrait", "~DescendantsListing~", "Descendants"},
    {"Descendants Analysis", "Default-Landscape", "~DescendantsAnalysis~", "DescendantsAnalysis"},
    {"Reverse Pedigree", "Default-Portrait", "~ReversePedigree~", "ReversePedigree"},
    {"Reverse Pedigree, Compact", "Default-Portrait", "~ReversePedigree~, ~Compact~", "ReversePedigreeCompact"},
    {"Reverse Pedigree, Deduplicated", "Default-Portrait", "~ReversePedigree~, ~Deduplicated~",
     "ReversePedigreeDeduplicated"},
    {"Reverse Pedigree, Compact & Deduplicated", "Default-Portrait", "~ReversePedigree~, ~Compact~ & ~Deduplicated~",
     "ReversePedigreeCompactDeduplicated"},
};

// As with the kinds, code is the word that ParseKind compares, while label is a term that gets
// expanded for the heading. The words can differ widely: ds_closest is "Closest Descendant" in
// sample names but "Distance" in the field code.
struct SSort {
    const char* styleWord;
    const char* label;
    const char* code;
};
// Indexed by EDescendantsSort, not by the sequence in which the samples are registered.
const SSort kSorts[DESCENDANTS_SORT_COUNT] = {
    {"Name", "~Name~", "Name"},
    {"~DateOfBirth~", "~DateOfBirth~", "DateOfBirth"},
    {"Closest Descendant", "~ClosestDescendant~", "Distance"},
    {"No. Of Occurrences", "#~Occurrences~", "Occurrences"},
};

// The generation count of a text: 1-30, else the fallback.
int GenerationsOf(const CString& text, int nFallback)
{
    // The conversion has to succeed before n is tested, so text that is no number, "0" and "31"
    // give the fallback, while "30" is taken. The fallback itself is returned unchecked.
    int n = 0;
    return StrToInt(text, n) && n >= 1 && n <= DESCENDANTS_MAX_GENERATIONS ? n : nFallback;
}

}  // namespace

// The kind is the remainder and the sort order the quotient: the analysis (1) by closest
// descendant (2) gives 1 + 6 * 2 = 13. Neither argument is checked, so both must be in range for
// the style to decode to the same pair.
int EncodeDescendantsStyle(int nKind, int nSortOrder)
{
    return nKind + DESCENDANTS_KIND_COUNT * nSortOrder;
}

BOOL DecodeDescendantsStyle(int nStyle, int& nKind, int& nSortOrder)
{
    const int kind = nStyle % DESCENDANTS_KIND_COUNT, sort = nStyle / DESCENDANTS_KIND_COUNT;
    // With 6 kinds and 4 orders the styles 0 to 23 are valid; 24 gives the quotient 4 and is
    // refused. Negative styles need a test of their own because C++ division truncates toward
    // zero: -6 would give remainder 0 and quotient -1, which pass the other two tests.
    if (nStyle < 0 || kind < 0 || sort >= DESCENDANTS_SORT_COUNT) {
        nKind = nSortOrder = 0;
        return FALSE;
    }
    nKind = kind;
    nSortOrder = sort;
    return TRUE;
}

// The form type has no influence, so its parameter is unnamed: document and text forms get the
// same text. The heading comes first, then the inbreeding coefficient, and after a blank line the
// field code that is replaced by the descendants when the form is filled.
void BuildDescendantsFormText(CString& out, const CString& nameToken, int, int nStyle, int nDefaultGenerations,
                              const CString& generationsText)
{
    int kind = 0, sort = 0;
    // The result can be ignored, since an invalid style comes back as kind 0 and order 0. The form
    // then becomes a listing by name, and the table lookups below stay in range.
    DecodeDescendantsStyle(nStyle, kind, sort);
    const int gens = GenerationsOf(generationsText, nDefaultGenerations);
    const char* const table = kind == dk_listing ? "" : "{fDocument Table}";
    // The lower-case term is asked for, so that the terminology may say how it reads in a sentence.
    const CString sortLabel = ExpandTerms(ToLowerText(kSorts[sort].label));
    CString upTo;
    upTo.Format("~to~ %d ~generations~", gens);
    CString text;
    // For style 13 and 4 generations the last line holds <DescendantsAnalysis,Distance,4>, with
    // the arguments in the sequence that ParseKind reads them.
    text.Format(
        "%s - %s, %s, ~sortedby~ %s\r\n~ShortInbreedingCoefficient~: <InbreedingCoefficient>\r\n\r\n%s<%s,%s,%s>",
        nameToken.GetString(), kKinds[kind].term, upTo.GetString(), sortLabel.GetString(), table, kKinds[kind].code,
        kSorts[sort].code, IntToStr(gens).GetString());
    // This expands the terms of the heading and also those inside the name token, such as the
    // ~DOB~ that the mating registration passes in unexpanded.
    out = ExpandTerms(text);
}

// ---- Templates --------------------------------------------------------------------------------

CDescendentsDocFormTemplate::CDescendentsDocFormTemplate(LPCTSTR pszNameToken)
    : CGensDocFormTemplate(kName, DESCENDANTS_FORM_KIND_NUMBER), m_strNameToken(pszNameToken ? pszNameToken : "")
{
    SetDescription("Descendants - Document Forms");
    // The generations wizard on the listings' dialog.
    m_nWizardDialog = CAncestorsDocFormTemplate::kWizardDialog;
    // The limits match the range that GenerationsOf accepts, so a count chosen within them is not
    // replaced by the default.
    m_nMinGenerations = 1;
    m_nMaxGenerations = DESCENDANTS_MAX_GENERATIONS;
    m_bDescendants = TRUE;
}

void CDescendentsDocFormTemplate::BuildGenerationsText(CString& out, CReg*, CDocForm&, int nStyle,
                                                       const CGensDocFormTemplateData& gens, const CString& param)
{
    // The stored count is just the fallback; param wins when it is valid. With 3 stored, param "5"
    // gives 5 generations and param "40" gives 3.
    BuildDescendantsFormText(out, m_strNameToken, FORMTYPE_DOCUMENT, nStyle, int(gens.m_nGenerations), param);
}

CDescendentsTextFormTemplate::CDescendentsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken)
    : CGensTextFormTemplate(kName, DESCENDANTS_FORM_KIND_NUMBER, nullptr),
      m_strNameToken(pszNameToken ? pszNameToken : "")
{
    SetDescription(kName);
    m_nMinGenerations = 1;
    m_nMaxGenerations = DESCENDANTS_MAX_GENERATIONS;
    m_bDescendants = TRUE;
    // The "Fixed" layout again, with the printed title.
    CTextForm form;
    // The layout text is loaded, given its title and stored again under the same name, so the
    // other settings of the layout carry over unchanged.
    form.LoadFromString(GetLayoutText("Fixed"));
    form.m_data.m_strTitle = pszPrintedTitle ? pszPrintedTitle : "";
    AddLayout("Fixed", form.SaveToString(), -1, 1, 1);
}

void CDescendentsTextFormTemplate::BuildGenerationsText(CString& out, CReg*, CTextForm&, int nStyle,
                                                        const CGensTextFormTemplateData& gens, const CString& param)
{
    BuildDescendantsFormText(out, m_strNameToken, FORMTYPE_TEXT, nStyle, int(gens.m_nGenerations), param);
}

// ---- Registration -----------------------------------------------------------------------------

void CreateDescendantsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken)
{
    // Both pointers are used again after they are handed to config, because the samples and titles
    // are attached through them. This function never deletes them, and they must stay valid until
    // it returns.
    auto* pDoc = new CDescendentsDocFormTemplate(pszNameToken);
    config.AddFormTemplate(pDoc);
    auto* pText = new CDescendentsTextFormTemplate(pszPrintedTitle, pszNameToken);
    config.AddFormTemplate(pText);
    // This sets just the sequence in which the samples are added. The style number is still made
    // from the enum value, so rearranging the list changes no style.
    static const int kSortOrder[DESCENDANTS_SORT_COUNT] = {ds_name, ds_closest, ds_occurrences, ds_date};
    for (int kind = 0; kind < DESCENDANTS_KIND_COUNT; ++kind) {
        for (int sort : kSortOrder) {
            CString name;
            name.Format("%s - By %s", kKinds[kind].styleWord, kSorts[sort].styleWord);
            CStringArray specs;
            // One spec is made for each generation count. "Reverse Pedigree - By Name" with the
            // suffix " - 7 G" is set up for landscape, while " - 6 G" keeps the portrait setting
            // from kKinds. The 30 specs are then joined into one string, which both templates
            // receive.
            for (int n = 1; n <= DESCENDANTS_MAX_GENERATIONS; ++n) {
                CString suffix;
                suffix.Format(" - %d G", n);
                // The wider reverse pedigrees go sideways.
                const char* printer = kind >= dk_reverse && n >= 7 ? "Default-Landscape" : kKinds[kind].printerConfig;
                specs.Add(FormatSampleFormSpec("", suffix, printer, 0, IntToStr(n), ""));
            }
            const CString spec = JoinWithSemicolons(specs);
            const int style = EncodeDescendantsStyle(kind, sort);
            config.AddSampleForms(pDoc, style, name, spec);
            config.AddSampleForms(pText, style, name, spec);
        }
    }
    // Each left-hand text is kName, a style name and a generation suffix as composed above, with
    // ~DateOfBirth~ left unexpanded. A change to a styleWord or to the suffix format has to be
    // repeated here.
    static const char* const kTitles[][2] = {
        {"Descendants - Descendants Analysis - By Closest Descendant - 4 G", "4 G Analysis, By Closest Descendant"},
        {"Descendants - Descendants Analysis - By Name - 1 G", "1 G Analysis, By Name (Direct Descendants)"},
        {"Descendants - Descendants Analysis - By ~DateOfBirth~ - 1 G",
         "1 G Analysis, By ~DateOfBirth~ (Direct Descendants)"},
        {"Descendants - Descendants Analysis - By Name - 4 G", "4 G Analysis, By Name"},
        {"Descendants - Reverse Pedigree - By ~DateOfBirth~ - 1 G",
         "Reverse Pedigrees - 1 G By ~DateOfBirth~ (Direct Descendants)"},
        {"Descendants - Reverse Pedigree - By ~DateOfBirth~ - 4 G", "Reverse Pedigrees - 4 G By ~DateOfBirth~"},
        {"Descendants - Reverse Pedigree, Compact & Deduplicated - By Name - 1 G",
         "Reverse Pedigrees - 1 G By Name (Compact) (Direct Descendants)"},
        {"Descendants - Reverse Pedigree, Compact & Deduplicated - By Name - 4 G",
         "Reverse Pedigrees - 4 G By Name (Compact)"},
    };
    for (const auto& t : kTitles) {
        config.SetSampleFormTitle(pDoc, t[0], t[1], FALSE);
        config.SetSampleFormTitle(pText, t[0], t[1], FALSE);
    }
}

void RegisterAnimalDescendantsFormTemplates(CEntConfig& config)
{
    CreateDescendantsFormTemplates(config, "<FullTitledName>", "<FullTitledName>");
}

void RegisterMatingDescendantsFormTemplates(CEntConfig& config)
{
    // The two texts differ: the name token for the heading adds a part with the date of birth,
    // which the printed title leaves out.
    CreateDescendantsFormTemplates(config, "<FatherShortTitledName> x <MotherShortTitledName>",
                                   "<FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]");
}

void RegisterTrialMatingDescendantsFormTemplates(CEntConfig& config)
{
    // The terms are expanded once here, and the same text serves as printed title and as name
    // token. The templates copy it into strings of their own, so pair need not outlive the call.
    const CString pair = ExpandTerms("<FatherShortTitledName> x <MotherShortTitledName>");
    CreateDescendantsFormTemplates(config, pair, pair);
}

// ---- Rows ---------------------------------------------------------------------------------------

void CDescendantRow::LoadDetails(CReg& animals)
{
    if (m_bDetailsLoaded)
        return;
    // The flag is set before the lookup, so an entry without a usable animal record is tried once
    // and then keeps its defaults, such as empty names and an m_nSex of 2.
    m_bDetailsLoaded = TRUE;
    auto* pAnimal = animals.IsEntAllocated(m_nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(m_nEntry)) : nullptr;
    if (!pAnimal)
        return;
    m_strName = pAnimal->IsFieldEmpty(a_str_name) ? CString() : pAnimal->GetTextFieldVal(a_str_name);
    m_strShortTitledName = pAnimal->GetShortTitledName();
    if (!pAnimal->IsFieldEmpty(a_date_birth))
        pAnimal->GetDateFieldVal(a_date_birth, m_date.m_year, m_date.m_month, m_date.m_day);
    m_nSex = pAnimal->GetSex();
}

// The names and dates must have been loaded by LoadDetails before, since the keys are built from
// them. Ties in the chosen order are broken by name, and rows that are equal there too keep their
// incoming sequence because the sort is stable.
void SortDescendantRows(std::vector<CDescendantRow>& rows, int nSortOrder)
{
    if (nSortOrder < 0 || nSortOrder >= DESCENDANTS_SORT_COUNT)
        return;
    // A family can hold a hundred thousand rows: each gets a small item with its keys (the
    // order's values, smaller first, and the name's sort key in one shared buffer), the items
    // are sorted, and each row is then moved once.
    struct SItem {
        long long k1, k2, k3;
        // The position in names is kept instead of a pointer, because the buffer may move while
        // further keys are appended to it.
        size_t offset, length, index;
    };
    std::string names;
    std::vector<SItem> items(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const CDescendantRow& r = rows[i];
        SItem& item = items[i];
        item = {0, 0, 0, names.size(), 0, i};
        switch (nSortOrder) {
        // Negating the parts puts larger values first: 2021 becomes -2021 and sorts before -2020.
        // A row without a date has 0 in each key, so it comes after the dated ones.
        case ds_date:
            // Latest first; a part not given counts as 0.
            item.k1 = -static_cast<long long>(r.m_date.m_year);
            item.k2 = -static_cast<long long>(r.m_date.m_month);
            item.k3 = -static_cast<long long>(r.m_date.m_day);
            break;
        case ds_closest:
            item.k1 = r.m_nClosest;
            break;
        case ds_occurrences:
            item.k1 = -static_cast<long long>(r.m_nTotal);
            break;
        // Sorting by name leaves the three number keys at 0, so the comparison falls through to
        // the name.
        default:
            break;
        }
        // Keys whose bytes order the names as the program's text comparison does.
        item.length = AppendTextSortKey(r.m_strName, r.m_strName.GetLength(), 0, names);
    }
    std::stable_sort(items.begin(), items.end(), [&names](const SItem& a, const SItem& b) {
        if (a.k1 != b.k1)
            return a.k1 < b.k1;
        if (a.k2 != b.k2)
            return a.k2 < b.k2;
        if (a.k3 != b.k3)
            return a.k3 < b.k3;
        // Only the common length is compared as bytes; when one key is the beginning of the other,
        // the shorter one goes first.
        const int c = std::memcmp(names.data() + a.offset, names.data() + b.offset, std::min(a.length, b.length));
        return c != 0 ? c < 0 : a.length < b.length;
    });
    // Each index occurs once in items, so no row is moved from twice. The moved-from rows are then
    // replaced as a whole by the swap.
    std::vector<CDescendantRow> sorted;
    sorted.reserve(rows.size());
    for (const SItem& item : items)
        sorted.push_back(std::move(rows[item.index]));
    rows.swap(sorted);
}

// ---- The field code -----------------------------------------------------------------------------

CDescendentsFormTemplate::ReversePedigreeFn& CDescendentsFormTemplate::ReversePedigreeBuilder()
{
    // A function-local static is created at the first call, so other source files can install the
    // builder during start-up whatever the sequence of their own initialisation. It is returned by
    // reference so that the same function serves for installing and for calling.
    static ReversePedigreeFn builder;
    return builder;
}

// The rows are cleared along with the options, so an object reused for another field code does not
// keep the descendants of the previous one.
void CDescendentsFormTemplate::Init()
{
    m_nKind = 0;
    m_nGenerations = 1;
    m_nSortOrder = 0;
    m_strCustomText.Empty();
    m_bGenetics = FALSE;
    m_children.clear();
    m_descendants.clear();
}

// Only the name decides about success. An unknown or missing sort key leaves the order by name,
// and a missing or invalid count gives 1 generation. "descendantsanalysis" with the arguments
// "Distance" and "4" yields kind 1, order 2 and 4 generations. When the result is FALSE, the
// object has still been reset.
BOOL CDescendentsFormTemplate::ParseKind(const CString& name, const CStringArray& args)
{
    Init();
    int kind = -1;
    for (int k = 0; k < DESCENDANTS_KIND_COUNT && kind < 0; ++k)
        if (name.CompareNoCase(kKinds[k].code) == 0)
            kind = k;
    if (kind < 0)
        return FALSE;
    m_nKind = kind;
    if (args.GetSize() > 0)
        for (int s = 0; s < DESCENDANTS_SORT_COUNT; ++s)
            if (args[0].CompareNoCase(kSorts[s].code) == 0)
                m_nSortOrder = s;
    m_nGenerations = GenerationsOf(args.GetSize() > 1 ? args[1] : CString(), 1);
    if (args.GetSize() > 2)
        m_strCustomText = args[2];
    return TRUE;
}

namespace {

// The rows of a collected list, in the order found.
void TakeRows(const CDescendentList& list, std::vector<CDescendantRow>& rows)
{
    rows.clear();
    rows.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDescendent& d = list.GetAt(i);
        CDescendantRow row;
        row.m_nEntry = d.m_nEntry;
        row.m_nClosest = d.m_nLowestGeneration;
        row.m_nFarthest = d.m_nHighestGeneration;
        row.m_nTotal = d.m_nTotal;
        // The counts are copied, so a caller may empty the list afterwards, as
        // GetDescendantsTextForAnimal does between its two passes.
        row.m_counts.assign(d.m_counts.GetData(), d.m_counts.GetData() + d.m_counts.GetSize());
        rows.push_back(std::move(row));
    }
}

}  // namespace

void CDescendentsFormTemplate::GetDescendantsTextForAnimal(CString& out, CReg& animals, int nEntry)
{
    out.Empty();
    auto* pAnimal = animals.IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry)) : nullptr;
    if (!pAnimal)
        return;
    // The name is taken as a string before the collecting starts, so pAnimal is not needed after
    // this line.
    const CString rootName = pAnimal->GetFullTitledName();
    CDescendentList list;
    // The first pass goes one generation deep and gives the children; the second goes down to
    // m_nGenerations and includes the children again. Collecting adds to what the list already
    // holds, so without the RemoveAll between them the children would be counted twice.
    CollectDescendantsWithCounts(animals, nEntry, 0, 1, list);
    TakeRows(list, m_children);
    list.RemoveAll();
    CollectDescendantsWithCounts(animals, nEntry, 0, m_nGenerations, list);
    TakeRows(list, m_descendants);
    BuildDescendantsText(out, animals, rootName);
}

void CDescendentsFormTemplate::CollectDescendants(CString& out, CReg& animals, int nFather, int nMother,
                                                  const CDateYMD& date)
{
    out.Empty();
    if (nFather == ENTRY_NONE || nMother == ENTRY_NONE || !animals.IsEntAllocated(nFather) ||
        !animals.IsEntAllocated(nMother))
        return;
    CDWordArray offspring;
    // Only a complete date picks one litter; a partial one would match none.
    FindChildrenOfPair(offspring, animals, nFather, nMother, date.IsComplete() ? &date : nullptr, cop_both);
    CDescendentList children, descendants;
    // The offspring are entered here as generation 0 with one occurrence each, and their own
    // descendants follow from generation 1 on with one level fewer. For 4 generations that covers
    // 0 to 3, as for a single animal. The descendants list is shared by the offspring, so an
    // animal reached through two of them gets one row with the occurrences added up.
    for (INT_PTR i = 0; i < offspring.GetSize(); ++i) {
        const int child = static_cast<int>(offspring[i]);
        children.FindOrAdd(child).AddOccurrences(0, 1);
        descendants.FindOrAdd(child).AddOccurrences(0, 1);
        CollectDescendantsWithCounts(animals, child, 1, m_nGenerations - 1, descendants);
    }
    TakeRows(children, m_children);
    TakeRows(descendants, m_descendants);
    CString father, mother;
    if (auto* p = dynamic_cast<CAnimalEnt*>(animals.GetEnt(nFather)))
        father = p->GetShortTitledName();
    if (auto* p = dynamic_cast<CAnimalEnt*>(animals.GetEnt(nMother)))
        mother = p->GetShortTitledName();
    CString rootName;
    rootName.Format("%s x %s", father.GetString(), mother.GetString());
    BuildDescendantsText(out, animals, rootName);
}

// Expects one of the collecting methods to have filled both lists. The sequence matters: the
// details are loaded before the sort that needs them, and the rows are sorted before the body
// builders, which print them as they stand.
void CDescendentsFormTemplate::BuildDescendantsText(CString& out, CReg& animals, const CString& rootName)
{
    out.Empty();
    if (m_children.empty()) {
        out = ExpandTerms("~None~");
        return;
    }
    // One counter runs across both lists. A child appears in each of them as a separate row
    // object, so its details are loaded for both.
    int loaded = 0;
    for (auto* rows : {&m_children, &m_descendants})
        for (CDescendantRow& row : *rows) {
            row.LoadDetails(animals);
            // The details are read once; the records need not stay in memory.
            if (++loaded % 1000 == 0)
                animals.TrimResidentEnts(FALSE);
        }
    animals.TrimResidentEnts(FALSE);
    SortDescendantRows(m_children, m_nSortOrder);
    SortDescendantRows(m_descendants, m_nSortOrder);

    // A descendant found along two lines is one row with a total of 2. Three rows with the totals
    // 1, 2 and 1 give a count of 3, followed by 4 occurrences in brackets; when the two numbers
    // agree, the brackets are left out.
    long long occurrences = 0;
    for (const CDescendantRow& row : m_descendants)
        occurrences += row.m_nTotal;
    const long long count = static_cast<long long>(m_descendants.size());
    out = FormatQuantity(count, "~descendant~ found", "~descendants~ found");
    if (occurrences != count)
        out += " (" + FormatQuantity(occurrences, "~occurrence~", "~occurrences~") + ")";
    out += "\n\n";
    // Set before the body is built, because BuildDescendantsAnalysis uses it to decide on the
    // genotype column.
    m_bGenetics = GetGeneticsUnavailableText().IsEmpty();

    CString body;
    switch (m_nKind) {
    case dk_listing:
        BuildDescendantsListing(body, animals);
        break;
    case dk_analysis:
        BuildDescendantsAnalysis(body, animals);
        break;
    // Kinds 2 to 5 end up here and differ just in the two flags: kind 2 sets neither, kind 3
    // compact, kind 4 deduplicated and kind 5 both. Without an installed builder the body stays
    // empty and the count line stands alone.
    default:
        // Installed with the kinds' form templates at start (the start-up checks it).
        if (ReversePedigreeBuilder())
            ReversePedigreeBuilder()(body, animals, *this, rootName,
                                     m_nKind == dk_reverse_compact || m_nKind == dk_reverse_compact_dedup,
                                     m_nKind == dk_reverse_dedup || m_nKind == dk_reverse_compact_dedup);
        break;
    }
    out += body;
}

// Relies on m_descendants being sorted by m_nSortOrder already. A heading is printed whenever the
// key differs from that of the row before, so unsorted rows would repeat their headings.
void CDescendentsFormTemplate::BuildDescendantsListing(CString& out, CReg& animals)
{
    out.Empty();
    const CString dobPrefix = ExpandTerms(", ~DOB~ ");
    const CString unknownDate = ToTitleCase(ExpandTerms("~DateOfBirth~")) + ExpandTerms(" ~unknown~");
    const CDescendantRow* previous = nullptr;
    // Compares the same values that SortDescendantRows uses as its leading keys, so rows that
    // count as equal here are neighbours and share one heading.
    auto sameKey = [this](const CDescendantRow& a, const CDescendantRow& b) {
        switch (m_nSortOrder) {
        case ds_date:
            return a.m_date.m_year == b.m_date.m_year && a.m_date.m_month == b.m_date.m_month &&
                   a.m_date.m_day == b.m_date.m_day;
        case ds_closest:
            return a.m_nClosest == b.m_nClosest;
        case ds_occurrences:
            return a.m_nTotal == b.m_nTotal;
        default:
            return true;
        }
    };
    for (const CDescendantRow& row : m_descendants) {
        // The first row has no predecessor and so gets a heading in the three grouped orders. A
        // listing by name has no groups.
        if (m_nSortOrder != ds_name && (!previous || !sameKey(*previous, row))) {
            CString heading;
            if (m_nSortOrder == ds_date)
                heading = row.m_date.IsEmpty() ? unknownDate : FormatListingDate(row.m_date);
            else if (m_nSortOrder == ds_closest)
                heading = FormatQuantity(row.m_nClosest + 1, "~ShortGeneration~ ~Away~", "~ShortGenerations~ ~Away~");
            else
                heading = FormatQuantity(row.m_nTotal, "~Occurrence~", "~Occurrences~");
            out += "\n" + heading + ":\n";
        }
        previous = &row;
        // The value already shown in the group heading is left out of the line. m_nClosest is 0
        // for a child, so 1 is added for display and a grandchild reads as 2 generations away.
        CString line = row.m_strShortTitledName;
        if (m_nSortOrder != ds_date && !row.m_date.IsEmpty())
            line += dobPrefix + FormatListingDate(row.m_date);
        if (m_nSortOrder != ds_occurrences)
            AppendWithComma(line, FormatQuantity(row.m_nTotal, "~occurrence~", "~occurrences~"));
        if (m_nSortOrder != ds_closest)
            AppendWithComma(
                line, FormatQuantity(row.m_nClosest + 1, "~shortgeneration~ ~away~", "~shortgenerations~ ~away~"));
        if (!m_strCustomText.IsEmpty())
            AppendWithComma(line, ExpandListingMarkup(animals, row.m_nEntry, m_strCustomText));
        out += line;
        out += "\n";
    }
    // Removes the line break that the first heading puts at the very start, as well as the one
    // after the last line.
    TrimString(out);
}

void CDescendentsFormTemplate::BuildDescendantsAnalysis(CString& out, CReg& animals)
{
    enum EColumn { colName, colSex, colDob, colClosest, colCount, colInbreeding, colGenotype, colBreed, colCustom };
    std::vector<EColumn> columns;
    // The column that the rows are sorted by leads the table, and the others keep their fixed
    // sequence. By closest descendant the columns are closest, name, sex, date, count, inbreeding,
    // the genotype if genetics are available, breed, and the custom text if one was given.
    const EColumn first = m_nSortOrder == ds_date          ? colDob
                          : m_nSortOrder == ds_closest     ? colClosest
                          : m_nSortOrder == ds_occurrences ? colCount
                                                           : colName;
    columns.push_back(first);
    for (EColumn c : {colName, colSex, colDob, colClosest, colCount})
        if (c != first)
            columns.push_back(c);
    columns.push_back(colInbreeding);
    if (m_bGenetics)
        columns.push_back(colGenotype);
    columns.push_back(colBreed);
    if (!m_strCustomText.IsEmpty())
        columns.push_back(colCustom);

    std::vector<std::vector<CString>> rows;
    rows.reserve(m_descendants.size() + 1);
    std::vector<CString> header;
    // kHeaders is indexed by the EColumn value and not by the place in columns, so its texts must
    // follow the enum's sequence. The custom column has an empty header.
    for (EColumn c : columns) {
        static const char* const kHeaders[] = {
            "~Name~",     "~Sex~",       "~DOB~", "~ClosestGeneration~", "~Count~", "~InbreedPercent~%",
            "~Genotype~", "~FullBreed~", ""};
        header.push_back(ExpandTerms(kHeaders[c]));
    }
    rows.push_back(std::move(header));
    const CStringArray noArgs;
    int loaded = 0;
    for (const CDescendantRow& d : m_descendants) {
        // The record's own values first: the inbreeding calculation may move it out of memory.
        CString sexLetter, breed;
        // Only the sex letter and the breed come from the record here; the other stored details
        // are already in the row. pAnimal ends with this block and so cannot be used after the
        // inbreeding calculation.
        if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(animals.GetEnt(d.m_nEntry))) {
            sexLetter = pAnimal->GetSexLetter();
            if (!pAnimal->IsFieldEmpty(a_str_breeddb_full))
                breed = pAnimal->GetTextFieldVal(a_str_breeddb_full);
        }
        std::vector<CString> cells;
        // Walks the same columns as the header did, so each row has exactly as many cells as the
        // header.
        for (EColumn c : columns) {
            CString cell;
            switch (c) {
            case colName:
                cell = d.m_strShortTitledName;
                break;
            case colSex:
                cell = sexLetter;
                break;
            case colDob:
                cell = FormatListingDate(d.m_date);
                break;
            case colClosest:
                cell = IntToStr(d.m_nClosest + 1);
                break;
            case colCount:
                cell = IntToStr(d.m_nTotal);
                break;
            case colInbreeding:
                cell = FormatInbreedingToken(animals, d.m_nEntry, noArgs);
                break;
            case colGenotype:
                cell = GetGenotypeText(animals, d.m_nEntry);
                break;
            case colBreed:
                cell = breed;
                break;
            case colCustom:
                cell = ExpandListingMarkup(animals, d.m_nEntry, m_strCustomText);
                break;
            }
            cells.push_back(cell);
        }
        rows.push_back(std::move(cells));
        // Trimming waits until the row is complete, when no record pointer is held any more.
        if (++loaded % 1000 == 0)
            animals.TrimResidentEnts(FALSE);
    }
    out = BuildListingTable(rows);
}
