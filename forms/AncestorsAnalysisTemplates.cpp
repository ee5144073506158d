// Map: style codes and the new form's text; parsing and producing the listings (Ruzaridave Info
// built here); the two templates; registration with a record kind.
#include "forms/AncestorsAnalysisTemplates.h"

#include "foundation/BracketExpr.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "records/animal/Ancestry.h"
#include "records/animal/AnimalEnt.h"
#include "typeset/StyleConfig.h"

#include <memory>

// Turns a style code into form text holding one listing token, and turns that token into the
// listing itself when a record is expanded. Both templates share one text builder, and the token's
// arguments (sort key, generation count, extra text) carry the choice from the form to the parser.
// A resolver chained into CEnt's attribute lookup parses the token, decides between an animal's
// own ancestry and that of two linked parents, and lets a spec fill a fresh CAncestry cache before
// asking it for text. Row numbers of the two tables below serve as listing and sort key
// throughout, so table order is part of the contract.
IMPLEMENT_DYNAMIC(CAncestorsDocFormTemplate, CGensDocFormTemplate)
IMPLEMENT_DYNAMIC(CAncestorsTextFormTemplate, CGensTextFormTemplate)

namespace {

// Token word, sort key of the token argument, the term of the heading; by sort key.
struct SSortKey {
    const char* token;
    const char* term;
};
// The row number is the sort key packed into style codes and handed to CAncestry, so moving a row
// changes what existing codes mean. The token words are written into form text and matched again
// by Parse, so renaming one makes older form text fall back to sorting by name. The "%" stands
// outside the tildes and is not part of the term.
constexpr SSortKey kSortKeys[ANCESTORS_SORT_KEY_COUNT] = {
    {"Name", "~Name~"},           {"Distance", "~ClosestAncestor~"}, {"Hom", "~Homozygosity~"},
    {"Blood", "~BloodPercent~%"}, {"Occurrences", "~Occurrences~"},  {"SexLink", "~SexLink~%"},
};

struct SListing {
    const char* term;
    const char* token;
};
// Rows must stay in the order of the al_ constants, which index this table directly. The token is
// the word looked up in form text; the term is only for the heading.
constexpr SListing kListings[ANCESTORS_LISTING_COUNT] = {
    {"~AllAncestors~", "AllAncestors"},
    {"~CommonAncestors~", "CommonAncestors"},
    {"~AncestorsAnalysis~", "AncestorAnalysis"},
    {"~RuzaridaveInfo~", "RuzaridaveInfo"},
};

// Leaves n alone on empty, non-numeric or out-of-range text. Callers rely on that: they put their
// default in n first and ignore the result.
BOOL ReadGenerationCount(const CString& text, int& n)
{
    CString t = text;
    t.Trim();
    int value = 0;
    if (t.IsEmpty() || !ParseIntValue(t, value) || value < ANCESTORS_MIN_GENERATIONS ||
        value > ANCESTORS_MAX_GENERATIONS)
        return FALSE;
    n = value;
    return TRUE;
}

}  // namespace

// ---- Style codes and the new form's text -------------------------------------------------------

BOOL DecodeAncestorsStyleCode(int nCode, int& nListing, int& nSortKey)
{
    // C++ division truncates towards zero, so -1 / 4 is 0 and the key alone would not reveal a
    // negative code. The outputs are written only on success. Example: code 9 gives listing 9 % 4
    // = 1 (CommonAncestors) and key 9 / 4 = 2 (Hom).
    if (nCode < 0 && nCode % 4 != 0)
        return FALSE;
    const int listing = nCode % 4;
    const int key = nCode / 4;
    if (listing < 0 || listing >= ANCESTORS_LISTING_COUNT || key < 0 || key >= ANCESTORS_SORT_KEY_COUNT)
        return FALSE;
    nListing = listing;
    nSortKey = key;
    return TRUE;
}

// Example: code 9 with options "8" ends in the token <CommonAncestors,Hom,8>, whatever
// nGenerations says. Options that don't read as a valid count leave nGenerations in force, and
// that value is not range-checked here. A code that cannot be decoded falls back to all ancestors
// by name.
CString BuildAncestorsFormText(LPCTSTR pszSubject, int nStyleCode, int nGenerations, const CString& options)
{
    int listing = 0, key = 0;
    if (!DecodeAncestorsStyleCode(nStyleCode, listing, key))
        listing = key = 0;
    int count = nGenerations;
    if (!options.IsEmpty())
        ReadGenerationCount(options, count);

    CString sortPhrase;
    // Ruzaridave Info goes by pedigree position, so its heading names no order. Its token still
    // carries the sort word, because the generation count must stay the second argument for Parse.
    if (listing != al_ruzaridave_info) {
        sortPhrase = CString(", ~sortedby~ ") + kSortKeys[key].term;
        // Lower-cased before the terms are looked up, so the lower-case terms are used.
        sortPhrase.MakeLower();
    }
    const CString prefix = listing == al_ancestors_analysis ? "{fDocument Table}" : "";
    CString generations, text;
    generations.Format("%d ~generations~", count);
    // The angle-bracket tokens stay in the result for later expansion per record; only the ~terms~
    // are replaced here. The sort phrase goes in as an argument, so a "%" in it is not read as a
    // format.
    text.Format("%s - %s, %s%s\r\n~Inbreeding~: <InbreedingCoefficient>\r\n\r\n%s<%s,%s,%d>",
                pszSubject ? pszSubject : "", kListings[listing].term, generations.GetString(), sortPhrase.GetString(),
                prefix.GetString(), kListings[listing].token, kSortKeys[key].token, count);
    return ExpandTerms(text);
}

// ---- Parsing and producing the listings --------------------------------------------------------

void CAncestorsAnalysisSpec::Reset()
{
    m_nListing = al_all_ancestors;
    m_nGenerations = ANCESTORS_MIN_GENERATIONS;
    m_nSortKey = 0;
    m_strExtra.Empty();
}

// Fails only on an unknown listing name, and the spec then holds the defaults from Reset. Names
// and sort words match in any case. An unknown sort word leaves key 0 and a bad count leaves the
// minimum, so a mistyped argument still yields a listing.
BOOL CAncestorsAnalysisSpec::Parse(const CString& name, const CStringArray& args)
{
    Reset();
    int listing = -1;
    for (int i = 0; i < ANCESTORS_LISTING_COUNT; ++i)
        if (name.CompareNoCase(kListings[i].token) == 0)
            listing = i;
    if (listing < 0)
        return FALSE;
    m_nListing = listing;
    // A bare token is a listing by name over the fewest generations, not an error.
    if (args.GetSize() > 0) {
        CString key = args[0];
        key.Trim();
        for (int i = 0; i < ANCESTORS_SORT_KEY_COUNT; ++i)
            if (key.CompareNoCase(kSortKeys[i].token) == 0)
                m_nSortKey = i;
    }
    if (args.GetSize() > 1)
        ReadGenerationCount(args[1], m_nGenerations);
    if (args.GetSize() > 2)
        m_strExtra = args[2];
    return TRUE;
}

CString CAncestorsAnalysisSpec::GenerateForAnimal(CReg& animals, int nEntry, int nSexCode, int nLinkage) const
{
    // Handled before any cache is built, because this listing makes its own with its own
    // generation limit.
    if (m_nListing == al_ruzaridave_info)
        return BuildRuzaridaveInfo(animals, nEntry, ENTRY_NONE, ENTRY_NONE);
    CAncestry ancestry;
    ancestry.m_pReg = &animals;
    ancestry.m_nSubject = nEntry;
    ancestry.CacheParents(nEntry, m_nGenerations);
    switch (m_nListing) {
    case al_all_ancestors:
        return ancestry.GetAllAncestorsText(m_nGenerations, m_nSortKey, m_strExtra);
    case al_common_ancestors:
        return ancestry.GetCommonAncestorsText(m_nGenerations, m_nSortKey, m_strExtra);
    case al_ancestors_analysis:
        return ancestry.GetAncestorsAnalysisText(m_nGenerations, nSexCode, nLinkage, m_nSortKey, m_strExtra);
    default:
        return CString();
    }
}

CString CAncestorsAnalysisSpec::GenerateForParents(CReg& animals, int nFather, int nMother) const
{
    if (m_nListing == al_ruzaridave_info)
        return BuildRuzaridaveInfo(animals, ENTRY_NONE, nFather, nMother);
    CAncestry ancestry;
    ancestry.m_pReg = &animals;
    ancestry.m_nSire = animals.IsEntAllocated(nFather) ? nFather : ENTRY_NONE;
    ancestry.m_nDam = animals.IsEntAllocated(nMother) ? nMother : ENTRY_NONE;
    // The parents are themselves generation 1, so one generation fewer is cached above each: for 8
    // generations, 7 above the sire and 7 above the dam.
    ancestry.CacheParents(ancestry.m_nSire, m_nGenerations - 1);
    ancestry.CacheParents(ancestry.m_nDam, m_nGenerations - 1);
    switch (m_nListing) {
    case al_all_ancestors:
        return ancestry.GetAllAncestorsText(m_nGenerations, m_nSortKey, m_strExtra);
    case al_common_ancestors:
        return ancestry.GetCommonAncestorsText(m_nGenerations, m_nSortKey, m_strExtra);
    case al_ancestors_analysis:
        // A pair of parents has no single subject, so there is no sex or linkage to pass on.
        return ancestry.GetAncestorsAnalysisText(m_nGenerations, asx_none, asl_none, m_nSortKey, m_strExtra);
    default:
        return CString();
    }
}

// A known subject wins and the parents are then ignored. Without one, the pedigree starts from
// whichever parents are known, and the text is empty if neither is.
CString CAncestorsAnalysisSpec::BuildRuzaridaveInfo(CReg& animals, int nSubject, int nFather, int nMother) const
{
    const auto known = [&](int n) { return n != ENTRY_NONE && animals.IsEntAllocated(n); };
    const bool bSubject = known(nSubject);
    if (!bSubject) {
        nSubject = ENTRY_NONE;
        nFather = known(nFather) ? nFather : ENTRY_NONE;
        nMother = known(nMother) ? nMother : ENTRY_NONE;
        if (nFather == ENTRY_NONE && nMother == ENTRY_NONE)
            return CString();
    }
    const int generations = std::min(m_nGenerations, RUZARIDAVE_MAX_GENERATIONS);
    const CString female = ExpandTerms("~FemaleLetter~"), male = ExpandTerms("~MaleLetter~");
    CString details = "[e, - ,<RegNo>][e, - ,<DateOfBirth>][e, - ,<Var>]";
    if (!m_strExtra.IsEmpty())
        details += "[e, - ,[m" + m_strExtra + "]]";
    // Record values are escaped, so only the details' own brackets are evaluated; then they
    // come back as written, for the form escapes the whole listing as one value.
    const auto expand = [&](int n, const CString& tmpl) {
        // The order matters: field tokens are filled in first, with record values escaped, and
        // only then are the brackets evaluated over the result.
        const CString s =
            ExpandBracketExpressions(animals.ExpandFieldTokens(n, tmpl, nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP));
        return ReplaceAll(ReplaceChar(s, '\x01', '_'), "\\{", "{");
    };

    CAncestry ancestry;
    ancestry.m_pReg = &animals;
    CString text;
    if (bSubject) {
        ancestry.CacheParents(nSubject, generations);
        CString sex;
        // The female letter comes first in the arguments. Only the subject's line needs the sex
        // token, since an ancestor's sex follows from its position.
        sex.Format(" <Sex,%s,%s>", female.GetString(), male.GetString());
        text += expand(nSubject, sex + details) + "\n";
    } else {
        ancestry.CacheParents(nFather, generations - 1);
        ancestry.CacheParents(nMother, generations - 1);
    }
    const CString ancestorTemplate = "<ShortTitledName>" + details;
    CString line;
    for (int h = 0; h < generations; ++h) {
        line.Format("--G%d------\n", h + 1);
        text += line;
        // Generation h + 1 has 2 << h positions: 2 parents for h = 0, 8 great-grandparents for h =
        // 2. Output doubles with each generation, which is why the count is capped above.
        const DWORD positions = DWORD(2) << h;
        for (DWORD v = 0; v < positions; ++v) {
            // From bit h down to bit 0: a set bit is a mother, a clear bit a father.
            int n = ENTRY_NONE;
            int bit = h;
            if (bSubject) {
                n = nSubject;
            } else {
                // With no subject, the top bit picks the starting parent, so the walk has one step
                // fewer. For h = 0 bit becomes -1 and the loop below does not run.
                n = (v >> h) & 1 ? nMother : nFather;
                --bit;
            }
            // Example with a subject, h = 2 and v = 5 (binary 101): mother, then her father, then
            // his mother. The walk stops at the first unknown ancestor, leaving ENTRY_NONE.
            for (; bit >= 0 && n != ENTRY_NONE; --bit)
                n = (v >> bit) & 1 ? ancestry.GetCachedDam(n) : ancestry.GetCachedSire(n);
            text += " ";
            // Bit 0 is the last step taken, so it gives the sex of the position even when the
            // animal is unknown. Unknown positions still get their line, which keeps the number
            // and order of lines fixed for each generation.
            text += (v & 1) ? female : male;
            text += "-";
            if (n != ENTRY_NONE)
                text += expand(n, ancestorTemplate);
            text += "\n";
        }
    }
    return text;
}

// Returns FALSE with out untouched when the name is not one of the listings, so a caller can try
// something else.
BOOL ResolveAncestorsTokenForAnimal(CReg& animals, int nEntry, const CString& name, const CStringArray& args,
                                    CString& out)
{
    CAncestorsAnalysisSpec spec;
    if (!spec.Parse(name, args))
        return FALSE;
    int sex = asx_none;
    // An empty sex field has to stay asx_none; reading it as a BOOL without the check would turn a
    // false value into female.
    if (auto* pEnt = dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry)))
        if (!pEnt->IsFieldEmpty(a_flag_male))
            sex = pEnt->GetBOOLFieldVal(a_flag_male) ? asx_male : asx_female;
    // Cavies are mammals: a male has his X from his dam only.
    out = spec.GenerateForAnimal(animals, nEntry, sex, asl_from_dam);
    return TRUE;
}

BOOL ResolveAncestorsTokenForParents(CReg& animals, int nFather, int nMother, const CString& name,
                                     const CStringArray& args, CString& out)
{
    CAncestorsAnalysisSpec spec;
    if (!spec.Parse(name, args))
        return FALSE;
    out = spec.GenerateForParents(animals, nFather, nMother);
    return TRUE;
}

void InstallAncestorsTokens()
{
    // Registration calls this for each record kind. Without the guard, every further call would
    // wrap the resolver around itself once more.
    static bool s_installed = false;
    if (s_installed)
        return;
    s_installed = true;
    // The two listings of ancestors name each in its title highlight (markup built with the names
    // escaped); the analysis table and Ruzaridave Info are text.
    RegisterMarkupAttribute(kListings[al_all_ancestors].token);
    RegisterMarkupAttribute(kListings[al_common_ancestors].token);
    // The earlier resolver is known only once SetAttributeResolver returns, after the lambda has
    // been made. The shared holder lets the lambda reach a value that is filled in afterwards.
    auto previous = std::make_shared<CEnt::AttributeResolver>();
    *previous = CEnt::SetAttributeResolver(
        [previous](CEnt& ent, const CString& name, const CStringArray& params, CString& out) -> BOOL {
            CReg* pReg = ent.GetReg();
            CAncestorsAnalysisSpec spec;
            // Parse serves as the test for whether the name is a listing at all; the functions
            // called below parse it again for themselves.
            if (pReg && spec.Parse(name, params)) {
                if (dynamic_cast<CAnimalEnt*>(&ent))
                    return ResolveAncestorsTokenForAnimal(*pReg, ent.GetEntryNo(), name, params, out);
                // The parents through the record's own links; either may be missing.
                const CEntConfig* pConfig = pReg->GetConfig();
                CReg* pAnimals = nullptr;
                int parents[2] = {ENTRY_NONE, ENTRY_NONE};
                for (int i = 0; i < 2 && pConfig; ++i) {
                    CString token = i == 0 ? "FatherName" : "MotherName";
                    int linked = ENTRY_NONE;
                    CReg* pLinked = nullptr;
                    // The token is passed in as "FatherName" or "MotherName" and has to come back
                    // as plain "Name", showing that the link prefix was used up. The sample entry
                    // tells whether the linked register holds animals. A parent failing any test
                    // stays ENTRY_NONE.
                    if (!pConfig->ResolveLinkPrefix(pReg, ent.GetEntryNo(), token, linked, pLinked) ||
                        token != "Name" || !pLinked || !dynamic_cast<CAnimalEnt*>(pLinked->GetSampleEnt()))
                        continue;
                    // One register serves both entries afterwards, so the two links are expected
                    // to lead to the same one.
                    pAnimals = pLinked;
                    parents[i] = linked;
                }
                if (pAnimals)
                    return ResolveAncestorsTokenForParents(*pAnimals, parents[0], parents[1], name, params, out);
            }
            // Reached for names that are not listings, and for listings on a record where neither
            // parent link could be resolved.
            return *previous ? (*previous)(ent, name, params, out) : FALSE;
        });
}

// ---- The templates -----------------------------------------------------------------------------

CString GetAncestorsSubjectText(int nStyleKind)
{
    if (StyleKindGroup(nStyleKind) == 1)
        return "<FullTitledName>";
    return ExpandTerms("<FatherShortTitledName> x <MotherShortTitledName>");
}

CAncestorsDocFormTemplate::CAncestorsDocFormTemplate(int nStyleKind)
    : CGensDocFormTemplate("Ancestors", kFormKindNumber), m_nStyleKind(nStyleKind)
{
    SetDescription("Ancestors - Document Forms");
    m_nWizardDialog = kWizardDialog;
    m_nMinGenerations = ANCESTORS_MIN_GENERATIONS;
    m_nMaxGenerations = ANCESTORS_MAX_GENERATIONS;
}

// The param acts as the options text, so a valid count in it overrides the generation count of the
// settings.
void CAncestorsDocFormTemplate::BuildGenerationsText(CString& out, CReg*, CDocForm&, int nStyle,
                                                     const CGensDocFormTemplateData& gens, const CString& param)
{
    out = BuildAncestorsFormText(GetAncestorsSubjectText(m_nStyleKind), nStyle, int(gens.m_nGenerations), param);
}

// Uses the same form kind number as the document template, and the same text builder, so a style
// code means the same in both.
CAncestorsTextFormTemplate::CAncestorsTextFormTemplate(int nStyleKind)
    : CGensTextFormTemplate("Ancestors", CAncestorsDocFormTemplate::kFormKindNumber, ""), m_nStyleKind(nStyleKind)
{
    SetDescription("Ancestors");
    m_nMinGenerations = ANCESTORS_MIN_GENERATIONS;
    m_nMaxGenerations = ANCESTORS_MAX_GENERATIONS;
}

void CAncestorsTextFormTemplate::BuildGenerationsText(CString& out, CReg*, CTextForm&, int nStyle,
                                                      const CGensTextFormTemplateData& gens, const CString& param)
{
    out = BuildAncestorsFormText(GetAncestorsSubjectText(m_nStyleKind), nStyle, int(gens.m_nGenerations), param);
}

// ---- Registration ------------------------------------------------------------------------------

void RegisterAncestorsFormTemplates(CEntConfig& config, int nStyleKind)
{
    InstallAncestorsTokens();
    // Both pointers are used down to the titles at the end and are never deleted here, so the
    // templates must outlive being added.
    auto* pDoc = new CAncestorsDocFormTemplate(nStyleKind);
    config.AddFormTemplate(pDoc);
    auto* pText = new CAncestorsTextFormTemplate(nStyleKind);
    config.AddFormTemplate(pText);

    struct SListingSample {
        const char* name;
        int listing;
        const char* printerConfig;
    };
    static const SListingSample kListingSamples[] = {
        {"All Ancestors", al_all_ancestors, "Default-Portrait"},
        {"Common Ancestors", al_common_ancestors, "Default-Portrait"},
        {"Ancestors Analysis", al_ancestors_analysis, "Default-Landscape"},
        {"Ruzaridave Info", al_ruzaridave_info, "Default-Portrait"},
    };
    struct SSortOrder {
        const char* name;
        int key;
    };
    // The display order differs from the key order, so each key is spelled out: "No. Of
    // Occurrences" is shown third but is row 4 of kSortKeys.
    static const SSortOrder kOrders[] = {
        {"Name", 0},         {"Closest Ancestor", 1}, {"No. Of Occurrences", 4},
        {"Homozygosity", 2}, {"% Of Blood", 3},       {"Sex Linkage Probability", 5},
    };
    for (const SListingSample& l : kListingSamples) {
        for (const SSortOrder& order : kOrders) {
            CString layout;
            if (l.listing == al_ruzaridave_info)
                layout = l.name;
            else
                layout.Format("%s - By %s", l.name, order.name);
            CStringArray specs;
            // Even counts only: 2 gives the suffix " - 2 G" and the count text "2", which is in
            // the form ReadGenerationCount accepts.
            for (int m = 2; m <= ANCESTORS_MAX_GENERATIONS; m += 2) {
                CString suffix, count;
                suffix.Format(" - %d G", m);
                count.Format("%d", m);
                specs.Add(FormatSampleFormSpec("", suffix, l.printerConfig, 0, count, ""));
            }
            const CString joined = JoinWithSemicolons(specs);
            // Must pack the pair the way DecodeAncestorsStyleCode unpacks it, as the text builder
            // gets nothing but this code.
            const int code = AncestorsStyleCode(l.listing, order.key);
            config.AddSampleForms(pDoc, code, layout, joined);
            config.AddSampleForms(pText, code, layout, joined);
            if (l.listing == al_ruzaridave_info)
                break;  // one order only: it lists positions, not ancestors
        }
    }

    struct STitle {
        const char* sample;
        const char* title;
        bool textOnly;
    };
    // The sample names repeat what the loops above put together, as in "All Ancestors - By Name"
    // plus " - 8 G", after the template name "Ancestors". Changing a listing name, order name or
    // suffix means changing it here too. Entries marked textOnly get a title in the text template
    // alone, though their samples are added to both.
    static const STitle kTitles[] = {
        {"Ancestors - All Ancestors - By % Of Blood - 8 G", "8 G Listing, By % Of Blood", false},
        {"Ancestors - All Ancestors - By Closest Ancestor - 8 G", "8 G Listing, By Closest Ancestor", false},
        {"Ancestors - Ancestors Analysis - By % Of Blood - 8 G", "8 G Analysis, By % Of Blood", false},
        {"Ancestors - Ancestors Analysis - By Name - 4 G", "4 G Analysis, By Name", false},
        {"Ancestors - Common Ancestors - By Name - 8 G", "8 G Common Ancestors, By Name", false},
        {"Ancestors - Ruzaridave Info - 8 G", "8 G Ruzaridave Info", true},
        {"Ancestors - Ruzaridave Info - 4 G", "4 G Ruzaridave Info", true},
    };
    for (const STitle& t : kTitles) {
        if (!t.textOnly)
            config.SetSampleFormTitle(pDoc, t.sample, t.title, FALSE);
        config.SetSampleFormTitle(pText, t.sample, t.title, FALSE);
    }
}
