/*
 * Holds four style catalogues and turns style kinds and option codes into sets of selected
 * options, display texts and field lists. Each catalogue pairs a term map with option information
 * that is built on first request and then shared by reference. The normal order is to reset the
 * maps from a register, which refills the terms and empties the option information, and then to
 * ask for a catalogue, which rebuilds it with those terms. Kinds are sorted into groups 1, 2 and
 * 4, and the group decides both the catalogue and which option numbers apply.
 */
#include "typeset/StyleConfig.h"

#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "typeset/StyleCatalogueRows.h"

#include <initializer_list>

namespace {

// These values index the static array in Catalogue and are also the catalogue number handed to
// BuildStyleCatalogue, so catCount must stay last.
enum { catAncestor = 0, catAnimal = 1, catMating = 2, catTrialMating = 3, catCount = 4 };

// The terms sit beside the option information because they are an input to building it: they have
// to be filled before the first build to have an effect on it.
struct CCatalogue {
    CStyleConfigInfo info;
    CMapStringToString terms;
};

// The array is created on the first call and lives until the program ends, so references into it
// stay valid. The index is not checked here; callers must pass 0 to catCount - 1.
CCatalogue& Catalogue(int n)
{
    static CCatalogue catalogues[catCount];
    return catalogues[n];
}

CStyleConfigInfo& Built(int n)
{
    CCatalogue& c = Catalogue(n);
    // Being empty is the only sign that a build is due. Changing the terms alone therefore
    // triggers nothing; the option information has to be cleared as well, as ResetStyleConfigMaps
    // does.
    if (c.info.IsEmpty())
        BuildStyleCatalogue(c.info, n, c.terms);
    return c.info;
}

// The position of a letter is its kind number, so 'i' is 0, 'z' is 6 and 'b' is 13. Reordering the
// string would change the meaning of letters in both directions of the conversion.
const char kKindLetters[] = "iuagsczmoxnytb";
// The subtraction leaves out the terminating zero, so adding a kind without a letter stops the
// build.
static_assert(sizeof(kKindLetters) - 1 == STYLE_KIND_COUNT);

void SelectAll(CStyleSpec& spec, std::initializer_list<int> options)
{
    for (int o : options)
        spec.Select(o);
}

}  // namespace

CStyleConfigInfo& GetAncestorStyleConfigInfo()
{
    return Built(catAncestor);
}
CStyleConfigInfo& GetAnimalStyleConfigInfo()
{
    return Built(catAnimal);
}
CStyleConfigInfo& GetMatingStyleConfigInfo()
{
    return Built(catMating);
}
CStyleConfigInfo& GetTrialMatingStyleConfigInfo()
{
    return Built(catTrialMating);
}

CStyleConfigInfo& GetStyleConfigInfoForKind(int nKind)
{
    // Group 1 takes the default branch, and so do kinds outside the known range, because
    // StyleKindGroup puts these in group 1. The ancestor catalogue is not reachable by kind.
    switch (StyleKindGroup(nKind)) {
    case 2:
        return GetMatingStyleConfigInfo();
    case 4:
        return GetTrialMatingStyleConfigInfo();
    default:
        return GetAnimalStyleConfigInfo();
    }
}

int GetStyleCatalogueRowCount(int nCatalogue)
{
    return int(GetStyleCatalogueRows(nCatalogue).size());
}

CMapStringToString& GetStyleTermMap(int nCatalogue)
{
    // An index out of range falls back to the animal map. The map is returned as it stands,
    // without building the catalogue.
    return Catalogue(nCatalogue >= 0 && nCatalogue < catCount ? nCatalogue : catAnimal).terms;
}

// ---- kinds ------------------------------------------------------------------------------------

int StyleKindGroup(int nKind)
{
    // Kinds 6 to 10 form group 2 and 11 to 13 group 4; everything else, including 0 and negative
    // numbers, is group 1. Range checks are thus left to the callers that need them.
    if (nKind >= 6 && nKind <= 10)
        return 2;
    if (nKind >= 11 && nKind <= 13)
        return 4;
    return 1;
}

CString StyleKindToLetter(int nKind)
{
    if (nKind < 0 || nKind >= STYLE_KIND_COUNT)
        return CString();
    return CString(kKindLetters[nKind]);
}

BOOL StyleKindFromLetter(LPCTSTR text, int& nKind)
{
    // Only a string of exactly one character can match, and case matters. On failure nKind keeps
    // its old value.
    if (!text || !text[0] || text[1])
        return FALSE;
    for (int k = 0; k < STYLE_KIND_COUNT; ++k) {
        if (kKindLetters[k] == text[0]) {
            nKind = k;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- defaults ---------------------------------------------------------------------------------

int StyleKindDefaultAlignment(int nKind)
{
    static const int kAlign[STYLE_KIND_COUNT] = {0, 8, 8, 8, 6, 0, 6, 0, 0, 0, 8, 8, 6, 0};
    // Kind 0 gives -1 just like a kind out of range, so the first table entry only keeps the
    // indexes aligned with the kind numbers.
    return nKind < 1 || nKind >= STYLE_KIND_COUNT ? -1 : kAlign[nKind];
}

void InitStyleConfigForKind(int nKind, int nCode, CStyleSpec& spec)
{
    spec.Clear();
    // For kind 0 or an unknown kind the caller gets a cleared spec with no options chosen.
    if (nKind < 1 || nKind >= STYLE_KIND_COUNT)
        return;
    spec.m_nDefaultAlign = StyleKindDefaultAlignment(nKind);
    const int group = StyleKindGroup(nKind);
    // Option numbers for the animal group; the other branches replace those that differ. A
    // phenotypes value of -1 means the group has no such option, and that flag is then ignored.
    int fullBreed = 0, variety1 = 64, variety2 = 2, phenotypes = -1, regNo = 7, inbreeding = 20;
    if (group == 1) {
        SelectAll(spec, {31, 5, 6, 67, 68, 206, 223, 224});
        if (nKind <= 2)
            spec.Select(230);
        if (nKind == 3)
            spec.Select(69);
    } else if (group == 2) {
        // Example: kind 7 with the variety and registration number flags gets this fixed list,
        // then 64 and 2 for the variety and 6 for the number.
        SelectAll(spec, {31, 5, 67, 68, 200, 231, 232});
        if (nKind == 8 || nKind == 10)
            spec.Select(217);
        phenotypes = 18;
        regNo = 6;
        inbreeding = 13;
    } else {
        SelectAll(spec, {31, 68, 69, 206, 223, 224, 230});
        variety1 = 65;
        variety2 = 66;
        phenotypes = 24;
        regNo = 6;
        inbreeding = 13;
    }
    // "Importable" is a code of its own: the animal kinds add nothing to the fixed options.
    const bool importable = group == 1 && nCode == STYLECODE_IMPORTABLE;
    if (!importable) {
        // Full breed wins if both flags are set. Variety always switches on a pair of options.
        if (nCode & STYLECODE_FULL_BREED)
            spec.Select(fullBreed);
        else if (nCode & STYLECODE_VARIETY)
            SelectAll(spec, {variety1, variety2});
        if ((nCode & STYLECODE_PHENOTYPES) && phenotypes >= 0)
            spec.Select(phenotypes);
        if (nCode & STYLECODE_REG_NUMBERS)
            spec.Select(regNo);
        if (nCode & STYLECODE_INBREEDING)
            spec.Select(inbreeding);
    }
    // The small facts of a pedigree's subject go to the south-east corner.
    if (nKind == 1 || nKind == 2 || nKind == 5) {
        // Runs last because it looks at what has been selected so far. Kind 1, for instance, has
        // 68 and 67 from its fixed list, so it gets a customisation for each, 68 first; options
        // not selected are passed over.
        for (int option : {26, 68, 66, 37, 67}) {
            if (spec.IsSelected(option)) {
                CStyleFieldCustomisation c(7);
                c.m_nOption = option;
                spec.AddCustomisation(c);
            }
        }
    }
}

void InitAncestorStyleConfigForGeneration(int nCode, int nGeneration, int, CStyleSpec& spec)
{
    spec.Clear();
    const int g = nGeneration;
    // The title options shrink with distance: generation 1 gets both, generation 2 only the
    // additional titles, later ones neither.
    if (g <= 1)
        spec.Select(ANCOPT_FULL_TITLE);
    if (g <= 2)
        spec.Select(ANCOPT_ADDITIONAL_TITLES);
    if (nCode == STYLECODE_IMPORTABLE) {
        // Whole words are assigned here, which replaces anything the title selections put in these
        // two words. The first becomes 1 + 128 + 256 = 385. Returning at once keeps the flag tests
        // below from reading this code as a combination.
        spec.m_words[0] = (StyleWord(1) << 0) | (StyleWord(1) << 7) | (StyleWord(1) << 8);
        spec.m_words[1] = 0;
        return;
    }
    // Full breed uses option 0 up to generation 2 and option 1 for generations 3 to 5; beyond that
    // no breed option is chosen.
    if ((nCode & 3) == STYLECODE_FULL_BREED) {
        if (g <= 2)
            spec.Select(0);
        else if (g <= 5)
            spec.Select(1);
    }
    if ((nCode & 3) == STYLECODE_VARIETY && g <= 5)
        spec.Select(68);
    if ((nCode & STYLECODE_REG_NUMBERS) && g <= 4)
        spec.Select(8);
}

void AncestorStyleSelectPicture1(CStyleSpec& spec)
{
    spec.Select(ANCOPT_PICTURE1);
}

CString DescribeStyleOptions(int nCode)
{
    // Compared as a whole value before any flag is tested, since this code is not a combination of
    // the others.
    if (nCode == STYLECODE_IMPORTABLE)
        return "Importable";
    CString text = ExpandTerms((nCode & STYLECODE_FULL_BREED) ? "~FullBreed~" : "~Variety~");
    CStringArray words;
    if (nCode & STYLECODE_REG_NUMBERS)
        words.Add("Reg. No.s");
    if (nCode & STYLECODE_INBREEDING)
        words.Add("Inbreeding");
    if (nCode & STYLECODE_PHENOTYPES)
        words.Add("Predicted Phenotypes");
    // The first extra is joined with a plus and later ones with an ampersand, so variety with
    // registration numbers and inbreeding reads as the variety term followed by " + Reg. No.s &
    // Inbreeding".
    for (INT_PTR i = 0; i < words.GetSize(); ++i)
        text += (i == 0 ? " + " : " & ") + words[i];
    return text;
}

void ListStyleConfigOptions(CArray<int, int>& codes, CStringArray& texts, CArray<int, int>& simple, int nVariant)
{
    // The three arrays run in parallel, one entry per code, so every addition or insertion has to
    // be made to all of them.
    codes.RemoveAll();
    texts.RemoveAll();
    simple.RemoveAll();
    auto isSimple = [](int code) { return (code & (STYLECODE_FULL_BREED | STYLECODE_PHENOTYPES)) == 0 ? 1 : 0; };
    bool sawDefault = false;
    // The loop order is the display order: full breed before variety, and each extra present
    // before absent. Without phenotypes this gives 2 x 2 x 2 = 8 codes, with them 16. Bit 0 of
    // nVariant admits phenotypes, bit 1 adds the importable entry.
    for (int base : {int(STYLECODE_FULL_BREED), int(STYLECODE_VARIETY)}) {
        for (int phenotypes : {int(STYLECODE_PHENOTYPES), 0}) {
            if (phenotypes && !(nVariant & 1))
                continue;
            for (int reg : {int(STYLECODE_REG_NUMBERS), 0}) {
                for (int inbreeding : {int(STYLECODE_INBREEDING), 0}) {
                    const int code = base | phenotypes | reg | inbreeding;
                    if (code == DefaultStyleCode()) {
                        sawDefault = true;
                        continue;
                    }
                    codes.Add(code);
                    texts.Add(DescribeStyleOptions(code));
                    simple.Add(isSimple(code));
                }
            }
        }
    }
    if (nVariant & 2) {
        codes.Add(STYLECODE_IMPORTABLE);
        texts.Add(DescribeStyleOptions(STYLECODE_IMPORTABLE));
        simple.Add(1);
    }
    // The default was held back in the loop so that it can lead the list without appearing twice.
    // It is inserted only if the variant produced it, and is marked simple whatever isSimple would
    // say.
    if (sawDefault) {
        codes.InsertAt(0, DefaultStyleCode());
        texts.InsertAt(0, DescribeStyleOptions(DefaultStyleCode()));
        simple.InsertAt(0, 1);
    }
}

CString BuildStyleOptionDescription(LPCTSTR description, LPCTSTR label, LPCTSTR markup)
{
    const CString d = description ? description : "";
    if (d.IsEmpty())
        return CString();
    // A leading exclamation mark means the rest is finished text: it is returned without the
    // standard sentence and without term expansion.
    if (d[0] == '!')
        return d.Mid(1);
    // The text is split at the first round bracket so that the remark in it can follow "to be
    // included". For example, "the name [short] (if known)" yields "the name (short)" and " (if
    // known)". Square brackets are converted only after the split, which lets a description
    // contain brackets that do not divide it.
    const int paren = d.Find('(');
    CString a = paren >= 0 ? d.Left(paren) : d;
    a.Trim();
    CString b = paren >= 0 ? " " + d.Mid(paren) : CString();
    for (CString* s : {&a, &b}) {
        s->Replace("[", "(");
        s->Replace("]", ")");
    }
    CString s;
    if (label && *label)
        s.Format("; by default this is '%s'", label);
    CString r;
    const CString m = markup ? markup : "";
    // The hint is given only for markup without a square bracket. The value placeholder is dropped
    // and doubled percent signs become single, so "%s%%" is shown as "%".
    if (!m.IsEmpty() && m.Find('[') < 0) {
        CString plain = m;
        plain.Replace("%s", "");
        plain.Replace("%%", "%");
        r = "\n\nAdvanced ~Customisation~ Mode: you can achieve the same effect as this option by using the following "
            "formatting instructions:\n" +
            plain;
    }
    return ExpandTerms("Causes " + a + " to be included" + b +
                       ". If the 'Include Field Labels' option (on the 'General' tab) is turned on, this will be "
                       "displayed with a label to the left" +
                       s + ".\n\nMove to the 'Advanced' tab to alter the label or the positioning of this field." + r);
}

// ---- term maps --------------------------------------------------------------------------------

void FillStyleTermMap(CReg* pReg, CMapStringToString& map, LPCTSTR kindName)
{
    // Cleared before the null check, so a call without a register leaves an empty map rather than
    // old labels.
    map.RemoveAll();
    if (!pReg)
        return;
    struct SField {
        const char* suffix;
        EField field;
    };
    static const SField fields[] = {
        {"User1Name", g_str_u1},
        {"User2Name", g_str_u2},
        {"User3Name", g_str_u3},
        {"User4Name", g_str_u4},
        {"User5Name", g_str_u5},
        {"UserDate1Name", g_date_u1},
        {"UserDate2Name", g_date_u2},
        {"UserDate3Name", g_date_u3},
        {"UserDate4Name", g_date_u4},
        {"UserDate5Name", g_date_u5},
        {"UserFlag1Name", g_flag_u1},
        {"UserFlag2Name", g_flag_u2},
        {"UserFlag3Name", g_flag_u3},
        {"UserFlag4Name", g_flag_u4},
        {"UserFlag5Name", g_flag_u5},
        {"UserCurrency1Name", g_currency_u1},
        {"UserCurrency2Name", g_currency_u2},
        {"UserCurrency3Name", g_currency_u3},
        {"UserCurrency4Name", g_currency_u4},
        {"UserCurrency5Name", g_currency_u5},
        {"UserCount1Name", g_int_u1},
        {"UserCount2Name", g_int_u2},
        {"UserCount3Name", g_int_u3},
        {"UserCount4Name", g_int_u4},
        {"UserCount5Name", g_int_u5},
    };
    // Five groups of five user fields; the count has to be changed together with the table.
    static_assert(sizeof(fields) / sizeof(fields[0]) == 25);
    // The key is the kind name joined to the suffix, such as "AnimalUser1Name", and the value is
    // the register's long label for that field.
    for (const SField& f : fields)
        map.SetAt(CString(kindName ? kindName : "") + f.suffix, pReg->GetFieldLongLabel(f.field));
}

void ResetStyleConfigMaps(CReg* pReg)
{
    if (!pReg)
        return;
    const CString kind = pReg->GetKindName();
    // Clearing the option information makes the next getter rebuild it with the new labels.
    // References already held stay valid but see an empty catalogue until then.
    auto reset = [&](int n) {
        Catalogue(n).info.Clear();
        FillStyleTermMap(pReg, Catalogue(n).terms, kind);
    };
    // The animal register supplies the terms for two catalogues, ancestors and animals. A kind
    // name not listed here changes nothing.
    if (kind == "Animal") {
        reset(catAncestor);
        reset(catAnimal);
    } else if (kind == "Mating") {
        reset(catMating);
    } else if (kind == "TrialMating") {
        reset(catTrialMating);
    }
}

// ---- ancestor field lists ---------------------------------------------------------------------

void AppendAncestorFieldList(int nGeneration, const CStyleSpec& spec, CString& out)
{
    CStyleConfigInfo& info = GetAncestorStyleConfigInfo();
    // The field lists are indexed by the same position as the options.
    const std::vector<CStringArray>& lists = info.GetFieldLists();
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        if (o.label.IsEmpty())
            continue;
        // For generation -1 the sex field is added even when its option is not selected.
        if (!info.IsOptionSelected(i, spec) && !(nGeneration == -1 && o.number == ANCOPT_SEX))
            continue;
        // An option may stand for several fields. Each is appended with a leading comma, so a
        // field called Name adds ", _Name-*-0-0" to what the caller already has in out.
        for (INT_PTR k = 0; k < lists[size_t(i)].GetSize(); ++k)
            out += ", _" + lists[size_t(i)][k] + "-*-0-0";
    }
}

BOOL FindAncestorFieldIds(LPCTSTR name, int& nFirst, int& nSecond)
{
    if (!name)
        return FALSE;
    const CStyleConfigInfo& info = GetAncestorStyleConfigInfo();
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        // Options without a label are skipped, as in AppendAncestorFieldList, and the first exact
        // match wins. If none is found, both outputs stay untouched.
        if (o.label.IsEmpty() || o.fields != name)
            continue;
        // The ids are one number or two parted by a colon: "12:34" gives 12 and 34, while "12"
        // gives 12 and 0.
        const int colon = o.fieldIds.Find(':');
        nFirst = atoi(colon >= 0 ? o.fieldIds.Left(colon) : o.fieldIds);
        nSecond = colon >= 0 ? atoi(o.fieldIds.Mid(colon + 1)) : 0;
        return TRUE;
    }
    return FALSE;
}

// ---- predicates -------------------------------------------------------------------------------

BOOL AncestorStyleExcludesTagSymbols(const CStyleSpec& spec)
{
    return spec.IsSelected(ANCOPT_EXCLUDE_TAGS);
}
BOOL AncestorStyleExcludesParentLabel(const CStyleSpec& spec)
{
    return spec.IsSelected(ANCOPT_EXCLUDE_PARENT_LABEL);
}
BOOL AncestorStyleHasPicture1(const CStyleSpec& spec)
{
    return spec.IsSelected(226);
}
BOOL AncestorStyleHasPicture2(const CStyleSpec& spec)
{
    return spec.IsSelected(227);
}
BOOL AncestorStyleHasPicture3(const CStyleSpec& spec)
{
    return spec.IsSelected(228);
}
BOOL AncestorStyleHasPicture4(const CStyleSpec& spec)
{
    return spec.IsSelected(229);
}
BOOL AncestorStyleStripsUserPrefix(const CStyleSpec& spec)
{
    return spec.IsSelected(ANCOPT_STRIP_PREFIX);
}
BOOL AncestorStyleHasAdditionalTitles(const CStyleSpec& spec)
{
    return spec.IsSelected(ANCOPT_ADDITIONAL_TITLES);
}
BOOL AncestorStyleUsesFullTitle(const CStyleSpec& spec)
{
    return spec.IsSelected(ANCOPT_FULL_TITLE);
}

namespace {
// The option of a details switch by the kind's group: animal and trial-mating numbers, then
// the mating number.
BOOL DetailsSwitch(const CStyleSpec& spec, int nKind, int animalOption, int matingOption)
{
    // The same number can serve different purposes in different groups, so the kind must be known
    // before a spec is read. Option 230, for example, is the prefix switch for matings only,
    // though InitStyleConfigForKind also selects it for other groups.
    switch (StyleKindGroup(nKind)) {
    case 1:
    case 4:
        return spec.IsSelected(animalOption);
    case 2:
        return spec.IsSelected(matingOption);
    default:
        return FALSE;
    }
}
}  // namespace

BOOL DetailsStyleExcludesTagSymbols(const CStyleSpec& spec, int nKind)
{
    // Applies to group 1 alone; for matings and trial matings the answer is FALSE even if 83 is
    // selected.
    return StyleKindGroup(nKind) == 1 && spec.IsSelected(83);
}
BOOL DetailsStyleStripsUserPrefix(const CStyleSpec& spec, int nKind)
{
    return DetailsSwitch(spec, nKind, 222, 230);
}
BOOL DetailsStyleHasAdditionalTitles(const CStyleSpec& spec, int nKind)
{
    // InitStyleConfigForKind selects these numbers in its fixed lists, so additional titles are on
    // by default for kinds 1 to 13. The same holds for the full title and pedigree switches below.
    return DetailsSwitch(spec, nKind, 223, 231);
}
BOOL DetailsStyleUsesFullTitle(const CStyleSpec& spec, int nKind)
{
    return DetailsSwitch(spec, nKind, 224, 232);
}
BOOL DetailsStyleIncludesPedigreeOf(const CStyleSpec& spec, int nKind)
{
    return DetailsSwitch(spec, nKind, 206, 200);
}
