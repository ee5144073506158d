/*
 * Parses the elements of a genotype selection form from option words, matches genotypes to choices
 * and runs the edits behind buttons and menus. A form element's Parse first calls that of its base
 * level, then takes the options it knows out of words, so what remains there was not recognised.
 * Flag letters work alike: the control level applies its own and leaves the rest in
 * unknownFlagLetters for derived levels, which is why the base call comes first. A value element
 * keeps choiceNames and choiceGenotypes parallel and derives coveredGenes and singlePolygene from
 * the genotypes.
 */
#include "genetics/GenotypeSelect.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "genetics/Genome.h"

#include <algorithm>
#include <numeric>

// Splits at the first separator only: with '=', the word a=b=c gives the name a and the value b=c.
// Double quotes are dropped everywhere, even inside the value. Without a separator the name is
// empty and the whole trimmed word is the value.
void SplitOptionWord(const CString& word, char separator, CString& name, CString& value)
{
    CString w = word;
    w.Remove('"');
    w.Trim();
    const int at = w.Find(separator);
    if (!w.IsEmpty() && at >= 0) {
        name = w.Left(at);
        value = w.Mid(at + 1);
        name.Trim();
        value.Trim();
    } else {
        name.Empty();
        value = w;
    }
}

namespace {
// Takes every "name=value" word of that name out of words; the last value counts.
bool TakeOption(CStringArray& words, LPCTSTR option, CString& value)
{
    bool found = false;
    // The index moves on only if nothing was removed, since RemoveAt shifts the next word into the
    // current place.
    for (int i = 0; i < words.GetSize();) {
        CString name, v;
        SplitOptionWord(words[i], '=', name, v);
        if (name.CompareNoCase(option) == 0) {
            value = v;
            found = true;
            words.RemoveAt(i);
        } else {
            ++i;
        }
    }
    return found;
}

// The first option of that name only (options that may not repeat keep their later
// occurrences in words, where they are reported as unknown).
bool TakeFirstOption(CStringArray& words, LPCTSTR option, CString& value)
{
    for (int i = 0; i < words.GetSize(); ++i) {
        CString name, v;
        SplitOptionWord(words[i], '=', name, v);
        if (name.CompareNoCase(option) == 0) {
            value = v;
            words.RemoveAt(i);
            return true;
        }
    }
    return false;
}

// Removes every occurrence, so a repeated letter isn't left over as unknown. Case matters, as 'f'
// and 'F' are different flags.
bool TakeLetter(CString& letters, char letter)
{
    const int at = letters.Find(letter);
    if (at < 0)
        return false;
    letters.Remove(letter);
    return true;
}
}  // namespace

// --- Base levels ----------------------------------------------------------------------------------

CString CGenotypeSelectBaseElt::Parse(const CGenome&, CStringArray&)
{
    return CString();
}

BOOL CGenotypeSelectBaseElt::IsShownFor(const CGenome&, int) const
{
    return FALSE;
}

CString CGenotypeSelectNewPageElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectBaseElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString v;
    if (TakeOption(words, "label", v))
        label = ExpandTerms(v);
    if (TakeOption(words, "group", v))
        group = ExpandTerms(v);
    return CString();
}

CString CGenotypeSelectControlBasedElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectBaseElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString flags, v;
    TakeOption(words, "flags", flags);
    if (TakeOption(words, "help", v))
        help = ExpandTerms(v);
    if (TakeOption(words, "group", v)) {
        group = ExpandTerms(v);
        // The presence of the option starts a group, even if its value is empty.
        controlFlags |= GSF_GROUPSTART;
    }
    // Letters act in the order written, and 'y' and 'Y' clear a bit set before: "xy" ends with
    // GSF_NOCOLUMNS clear, "yx" with it set.
    for (char c : flags.View()) {
        switch (c) {
        case 'a':
            controlFlags |= GSF_LABELABOVE;
            break;
        case 'c':
            controlFlags |= GSF_NEWCOLUMN;
            break;
        case 'n':
            controlFlags |= GSF_NEWROW;
            break;
        case 'd':
            controlFlags |= GSF_DIVIDER;
            break;
        case 'e':
            controlFlags |= GSF_GROUPEND;
            break;
        case 'v':
            controlFlags |= GSF_LABELDOWN;
            break;
        case 'x':
            controlFlags |= GSF_NOCOLUMNS;
            break;
        case 'y':
            controlFlags &= ~GSF_NOCOLUMNS;
            break;
        case 'X':
            controlFlags |= GSF_GROUPNOCOLUMNS;
            break;
        case 'Y':
            controlFlags &= ~GSF_GROUPNOCOLUMNS;
            break;
        default:
            // Not an error yet, as derived levels still pick their own letters out of this string.
            unknownFlagLetters += c;
            break;
        }
    }
    return CString();
}

BOOL CGenotypeSelectControlBasedElt::IsShownFor(const CGenome&, int) const
{
    return TRUE;
}

CString CGenotypeSelectValueOrButtonBaseElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectControlBasedElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString v;
    if (TakeOption(words, "label", v))
        label = ExpandTerms(v);
    // The lower-case letters name the sex that can still use the element: 'f' greys it for males,
    // 'm' for females. The upper-case ones hide it unless the sex is the one named, so it is
    // hidden for an unknown sex too.
    disabledForMale = TakeLetter(unknownFlagLetters, 'f');
    disabledForFemale = TakeLetter(unknownFlagLetters, 'm');
    femaleOnly = TakeLetter(unknownFlagLetters, 'F');
    maleOnly = TakeLetter(unknownFlagLetters, 'M');
    return CString();
}

BOOL CGenotypeSelectValueOrButtonBaseElt::IsShownFor(const CGenome&, int sex) const
{
    if (femaleOnly && sex != SEX_FEMALE)
        return FALSE;
    if (maleOnly && sex != SEX_MALE)
        return FALSE;
    return TRUE;
}

BOOL CGenotypeSelectValueOrButtonBaseElt::IsGreyedFor(int sex) const
{
    return (disabledForMale && sex == SEX_MALE) || (disabledForFemale && sex == SEX_FEMALE);
}

// --- Value elements ("genes") -------------------------------------------------------------------------

CCloneableObject* CGenotypeSelectValueElt::Clone() const
{
    // typedGenotype is the result buffer of ReadTypedValue, so a copy starts without it. The
    // caller owns the returned object.
    auto* copy = new CGenotypeSelectValueElt(*this);
    copy->typedGenotype.RemoveAll();
    return copy;
}

// Choices are split at '|', the name ends at the first ':', and alternatives are split at ';'.
// "Dark*:P;Q|Light:R" gives Dark, marked as default by the star, with alternatives P and Q, then
// Light with R. Parsing stops at the first error, with the choices read before it still in place.
CString CGenotypeSelectValueElt::ParseChoices(const CGenome& section, const CString& value)
{
    CStringArray choices;
    SplitString(value, choices, '|', 0, 0, '(', ')');
    defaultChoice = -1;
    CString error;
    for (int i = 0; i < choices.GetSize(); ++i) {
        CString name, text;
        SplitOptionWord(choices[i], ':', name, text);
        name = ExpandTerms(name);
        if (name.GetLength() > 0 && name[name.GetLength() - 1] == '*') {
            if (defaultChoice >= 0)
                return "default choice multiply defined";
            // The choice isn't added yet, so the present count is the index it will get.
            defaultChoice = GetChoiceCount();
            name = name.Left(name.GetLength() - 1);
            name.Trim();
        }
        if (!name.IsEmpty())
            for (int k = 0; k < choiceNames.GetSize(); ++k)
                if (choiceNames[k].CompareNoCase(name) == 0) {
                    error.Format("duplicate choice '%s' seen", name);
                    return error;
                }
        CStringArray alternatives;
        SplitString(text, alternatives, ';', SPLIT_TRIM, 0, '(', ')');
        // Guarantees at least one list per choice, which the code reading element [0] relies on.
        if (alternatives.GetSize() == 0) {
            error.Format("missing alleles for choice #%d", i + 1);
            return error;
        }
        std::vector<CAllelePairList> lists(static_cast<size_t>(alternatives.GetSize()));
        for (int a = 0; a < alternatives.GetSize(); ++a) {
            error = lists[static_cast<size_t>(a)].Parse(alternatives[a], section, SEX_UNKNOWN, ParseRanges);
            if (!error.IsEmpty())
                return error;
        }
        // Names and genotypes grow together, and only once all alternatives have parsed, so one
        // index serves both arrays.
        choiceGenotypes.push_back(std::move(lists));
        choiceNames.Add(name);
    }
    return CString();
}

CString CGenotypeSelectValueElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectValueOrButtonBaseElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString v;
    // A second "choices" option is left in words and reported as an unknown option.
    if (TakeFirstOption(words, "choices", v)) {
        e = ParseChoices(section, v);
        if (!e.IsEmpty())
            return e;
    }
    if (TakeOption(words, "otherhelp", v))
        otherHelp = ExpandTerms(v);
    // Counted before "Assumed" and "Other Value:" are added, so those can't make up the number.
    if (GetChoiceCount() < 2)
        return "at least 2 choices are required";
    asList = TRUE;
    // The default control follows from the choices: three or more give a list, two with at least
    // one name give radio buttons, two unnamed ones a check box. The letters below can override
    // this.
    if (GetChoiceCount() == 2) {
        asList = FALSE;
        if (!choiceNames[0].IsEmpty() || !choiceNames[1].IsEmpty())
            asRadioButtons = TRUE;
        else
            asCheckBox = TRUE;
    }
    bool sortChoices = false;
    CString left;
    // The last of the control letters wins: "rl" gives a list, "lr" radio buttons.
    for (char c : unknownFlagLetters.View()) {
        switch (c) {
        case 'R':
            controlFlags |= GSF_RADIOOWNWIDTH;
            [[fallthrough]];
        case 'r':
            asRadioButtons = TRUE;
            asCheckBox = asList = FALSE;
            break;
        case 'l':
            asList = TRUE;
            asCheckBox = asRadioButtons = FALSE;
            break;
        case 'g':
            showGenotypes = TRUE;
            break;
        case 'o':
            otherValue = TRUE;
            break;
        case 's':
            sortChoices = true;
            break;
        case 'u':
            addAssumed = TRUE;
            if (FindStringInArray(choiceNames, "assumed", FALSE) >= 0)
                return "when 'u' flag given, you may not explicitly add an 'assumed' choice";
            break;
        default:
            left += c;
            break;
        }
    }
    unknownFlagLetters = left;
    // Done before sorting and before "Assumed" is added, so the genotype text takes part in the
    // sort order and "Assumed" gets no empty brackets. Only the first alternative is shown.
    if (showGenotypes) {
        const CGenome* genes = section.ResolveGenesSection();
        const UINT flags = HasSexLetters() ? (TextNoPolygeneName | TextNoRangeSymbols)
                                           : (TextNoPolygeneName | TextNoRangeSymbols | TextShowAbsent);
        for (int i = 0; i < GetChoiceCount(); ++i)
            choiceNames[i] +=
                " (" + choiceGenotypes[static_cast<size_t>(i)][0].ToText(genes ? *genes : section, flags) + ")";
    }
    if (sortChoices && !asCheckBox) {
        // Sorts indices, so that names, genotypes and the default move together. With names C, A,
        // B and default 0, order becomes 1, 2, 0 and the default ends up as 2. Equal names stay in
        // the order written.
        std::vector<int> order(static_cast<size_t>(GetChoiceCount()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return CompareNoCase(choiceNames[a], choiceNames[b]) < 0; });
        CStringArray names;
        std::vector<std::vector<CAllelePairList>> genotypes;
        int newDefault = -1;
        for (size_t i = 0; i < order.size(); ++i) {
            names.Add(choiceNames[order[i]]);
            genotypes.push_back(choiceGenotypes[static_cast<size_t>(order[i])]);
            if (order[i] == defaultChoice)
                newDefault = static_cast<int>(i);
        }
        choiceNames.RemoveAll();
        choiceNames.Append(names);
        choiceGenotypes = std::move(genotypes);
        defaultChoice = newDefault;
    }
    if (addAssumed) {
        std::vector<CAllelePairList> empty(1);
        // "Assumed" has an empty genotype. In a list it comes first and shifts the others, so a
        // default of 1 becomes 2; other controls get it at the end, where no existing index
        // changes.
        if (asList) {
            choiceNames.InsertAt(0, CString("Assumed"));
            choiceGenotypes.insert(choiceGenotypes.begin(), empty);
            assumedChoice = 0;
            if (defaultChoice >= 0)
                ++defaultChoice;
        } else {
            choiceNames.Add("Assumed");
            choiceGenotypes.push_back(empty);
            assumedChoice = GetChoiceCount() - 1;
        }
    }
    if (asList && otherValue && addAssumed) {
        choiceNames.Add("Other Value:");
        // The empty genotype keeps both arrays the same length.
        choiceGenotypes.push_back(std::vector<CAllelePairList>(1));
    }
    RebuildCoveredGenes(section);
    return CString();
}

// Gives the first alternative of the choice. An index out of range, such as the -1 of FindChoice,
// gives a shared empty list, so the reference is valid either way.
const CAllelePairList& CGenotypeSelectValueElt::GetChoiceGenotype(int choice) const
{
    static const CAllelePairList empty;
    if (choice < 0 || choice >= GetChoiceCount())
        return empty;
    return choiceGenotypes[static_cast<size_t>(choice)][0];
}

// Collects the genes in the first alternative of each choice, sorted and without duplicates; genes
// found only in later alternatives don't count. It has to run again when choiceGenotypes gets
// other genes. singlePolygene is set only if exactly one gene is covered, so it also guarantees
// that coveredGenes[0] exists.
void CGenotypeSelectValueElt::RebuildCoveredGenes(const CGenome& section)
{
    coveredGenes.clear();
    for (const auto& lists : choiceGenotypes)
        for (int i = 0; i < lists[0].GetCount(); ++i)
            coveredGenes.push_back(lists[0][i].gene);
    std::sort(coveredGenes.begin(), coveredGenes.end());
    coveredGenes.erase(std::unique(coveredGenes.begin(), coveredGenes.end()), coveredGenes.end());
    const CGene* g = coveredGenes.size() == 1 ? section.GetGene(coveredGenes[0]) : nullptr;
    singlePolygene = g && g->isPolygenic;
}

namespace {
// Polygenes are compared by their middle values, with the places of the wanted pair as precision,
// and never match an ordinary pair. With ordered set, both pairs are put in order first, on copies
// because the inputs are const.
bool ChoicePairMatches(const CAllelePair& want, const CAllelePair& have, bool ordered)
{
    if (want.IsPolygene() || have.IsPolygene()) {
        if (!want.IsPolygene() || !have.IsPolygene())
            return false;
        return ApproxEqual(want.GetMidValue(), have.GetMidValue(), want.GetPlaces());
    }
    CAllelePair a = want, b = have;
    if (ordered) {
        a.OrderAlleles();
        b.OrderAlleles();
    }
    return a.gene == b.gene && a.allele[0] == b.allele[0] && a.allele[1] == b.allele[1] && a.flags == b.flags;
}
}  // namespace

// Pass 0 compares alleles as they stand, pass 1 after ordering them, so an exact match on a later
// choice beats a reordered one on an earlier choice. An alternative fits when each of its pairs is
// found in the genotype; further genes there don't matter. The first fitting choice wins, and -1
// means none.
int CGenotypeSelectValueElt::FindChoice(const CGenome&, const CAllelePairList& genotype) const
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < GetChoiceCount(); ++c) {
            for (const CAllelePairList& alt : choiceGenotypes[static_cast<size_t>(c)]) {
                // With no pair to fail on, an empty alternative would fit every genotype, and
                // "Assumed" at index 0 would hide all other choices.
                if (alt.IsEmpty())
                    continue;
                bool all = true;
                for (int i = 0; all && i < alt.GetCount(); ++i) {
                    bool found = false;
                    for (int j = 0; !found && j < genotype.GetCount(); ++j)
                        found = genotype[j].gene == alt[i].gene && ChoicePairMatches(alt[i], genotype[j], pass == 1);
                    all = found;
                }
                if (all)
                    return c;
            }
        }
    }
    return -1;
}

UINT CGenotypeSelectValueElt::GetChoiceTextFlags() const
{
    // A lone polygene is written without its name; ReadTypedValue puts the name back when such a
    // text is typed in.
    if (singlePolygene)
        return TextRangeMidpoint | TextNoPolygeneName | TextNoRangeSymbols;
    return HasSexLetters() ? 0u : static_cast<UINT>(TextShowAbsent);
}

CString CGenotypeSelectValueElt::GetCoveredGenotypeText(const CGenome& section, const CAllelePairList& genotype) const
{
    CString text;
    // The outer loop sets the order: the text follows the sorted gene numbers, not the order in
    // the genotype.
    for (int gene : coveredGenes)
        for (int i = 0; i < genotype.GetCount(); ++i)
            if (genotype[i].gene == gene)
                AppendWithSpace(text, genotype[i].ToText(section, GetChoiceTextFlags()));
    return text;
}

// Tries the choice names first, then a genotype, and for a single polygene the text once more
// behind the gene's name, so 12 is read as name=12. Unreadable text gives an empty list. The
// reference may be to typedGenotype, which the next call overwrites, so copy a result that has to
// last.
const CAllelePairList& CGenotypeSelectValueElt::ReadTypedValue(const CGenome& section, const CString& text)
{
    for (int c = 0; c < GetChoiceCount(); ++c)
        if (choiceNames[c].CompareNoCase(text) == 0)
            return GetChoiceGenotype(c);
    if (!typedGenotype.Parse(text, section, sex, 0).IsEmpty()) {
        if (!singlePolygene ||
            !typedGenotype.Parse(section.GetGeneName(coveredGenes[0]) + "=" + text, section, sex, 0).IsEmpty())
            typedGenotype.RemoveAll();
    }
    return typedGenotype;
}

// --- Actions -------------------------------------------------------------------------------------------

CString CGenotypeSelectButtonActionElt::Parse(const CGenome& section, const CString& word)
{
    CString error;
    if (word.IsEmpty())
        return "action element missing";
    // '~' before a gene name asks for the removal of that gene. setsPair tells Run whether to read
    // gene or pair.
    if (word[0] == '~') {
        gene = section.FindGeneIndex(word.Mid(1));
        if (!gene) {
            error.Format("unknown gene '%s' in action element", word.Mid(1));
            return error;
        }
        setsPair = FALSE;
        return CString();
    }
    int implied = SEX_UNKNOWN;
    // Two notations are tried, first an allele pair, then a polygene. If both fail, the message is
    // that of the first try.
    CString e = ParseAllelePairToken(pair, word, section, SEX_FEMALE, 0, &implied, nullptr);
    if (!e.IsEmpty()) {
        if (!ParsePolygeneToken(pair, word, section, FALSE).IsEmpty()) {
            error.Format("error in action element: %s", e);
            return error;
        }
    }
    setsPair = TRUE;
    return CString();
}

// The condition tree has a single owner, so copying an action has to clone it. A null condition
// stays null.
CGenotypeSelectButtonAction::CGenotypeSelectButtonAction(const CGenotypeSelectButtonAction& other)
    : CObject(), elements(other.elements), condition(CopyGenotypeCondition(other.condition.get()))
{}

CGenotypeSelectButtonAction& CGenotypeSelectButtonAction::operator=(const CGenotypeSelectButtonAction& other)
{
    if (this != &other) {
        elements = other.elements;
        condition = CopyGenotypeCondition(other.condition.get());
    }
    return *this;
}

CString CGenotypeSelectButtonAction::Parse(const CGenome& section, const CString& text)
{
    if (text.IsEmpty())
        return "action missing";
    CString elementText = text;
    // The first " if ", spaces included, ends the elements: "P Q if R" gives the elements P and Q
    // and the condition R. The 4 skips the separator. Without it the action gets no condition and
    // Run always carries it out.
    const int at = text.Find(" if ");
    if (at >= 0) {
        CString cond = text.Mid(at + 4);
        cond.Trim();
        if (cond.IsEmpty())
            return "'if' clause missing";
        CGenotypeConditionContext context;
        context.section = &section;
        context.sex = SEX_UNKNOWN;
        context.parseFlags = ParseRanges;
        const CString e = ParseGenotypeCondition(cond, context, condition);
        if (!e.IsEmpty()) {
            CString error;
            error.Format("error in 'if' clause: %s", e);
            return error;
        }
        elementText = text.Left(at);
    }
    elementText.Trim();
    CStringArray words;
    SplitString(elementText, words, ' ', 0, 0, '(', ')');
    for (int i = 0; i < words.GetSize(); ++i) {
        CGenotypeSelectButtonActionElt element;
        const CString e = element.Parse(section, words[i]);
        if (!e.IsEmpty())
            return e;
        elements.push_back(element);
    }
    return CString();
}

// With wantName, the text before the first colon is the name: "Clear: ~P; ~Q" gives the name Clear
// and two actions. After an error the list still holds the actions read before it.
CString ParseActionList(const CGenome& section, const CString& text, BOOL wantName,
                        CGenotypeSelectButtonNamedActionList& list)
{
    if (text.IsEmpty())
        return "action list missing";
    CString actionText = text;
    if (wantName) {
        const int colon = text.Find(':');
        if (colon < 0)
            return "colon missing in action list";
        list.name = ExpandTerms(text.Left(colon));
        list.name.Trim();
        if (list.name.IsEmpty())
            return "action list has no name";
        actionText = text.Mid(colon + 1);
    }
    actionText.Trim();
    CStringArray parts;
    SplitString(actionText, parts, ';', 0, 0, '(', ')');
    for (int i = 0; i < parts.GetSize(); ++i) {
        CGenotypeSelectButtonAction action;
        const CString e = action.Parse(section, parts[i]);
        if (!e.IsEmpty())
            return e;
        list.actions.push_back(std::move(action));
    }
    return CString();
}

// Conditions look at snapshot while edits go to genotype, so the two must be separate objects.
// Take P and Q as pairs of one gene and the actions "Q if P" and "P if Q": starting from P, only
// the first runs and Q results. Tested on the changing genotype, the second would undo it.
void CGenotypeSelectButtonNamedActionList::Run(const CGenome& section, const CAllelePairList& snapshot,
                                               CAllelePairList& genotype) const
{
    for (const CGenotypeSelectButtonAction& action : actions) {
        if (action.condition && !action.condition->Test(snapshot, section))
            continue;
        for (const CGenotypeSelectButtonActionElt& e : action.elements) {
            if (!e.setsPair) {
                genotype.RemoveGene(e.gene);
            } else {
                // The old pair of this gene goes out first, so that the new one replaces it.
                genotype.RemoveGene(e.pair.gene);
                genotype.Add(e.pair);
            }
        }
    }
}

CString CGenotypeSelectButtonElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectButtonBaseElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString v;
    // The option may be missing, which is no error; a second one stays in words.
    if (TakeFirstOption(words, "onclick", v))
        return ParseActionList(section, v, FALSE, actionList);
    return CString();
}

CString CGenotypeSelectMenuElt::Parse(const CGenome& section, CStringArray& words)
{
    CString e = CGenotypeSelectButtonBaseElt::Parse(section, words);
    if (!e.IsEmpty())
        return e;
    CString v;
    if (TakeFirstOption(words, "items", v)) {
        CStringArray parts;
        SplitString(v, parts, '|', 0, 0, '(', ')');
        for (int i = 0; i < parts.GetSize(); ++i) {
            CGenotypeSelectButtonNamedActionList list;
            e = ParseActionList(section, parts[i], TRUE, list);
            if (!e.IsEmpty())
                return e;
            items.push_back(std::move(list));
        }
    }
    controlFlags |= GSF_MENUBUTTON;
    return CString();
}

CString CGenotypeSelectMenuElt::GetMenuItemText(int item) const
{
    if (item < 0 || item >= static_cast<int>(items.size()))
        return CString();
    // In Windows menus a single & marks the access key, so it is doubled to show as text: "A & B"
    // becomes "A && B".
    return ReplaceAll(items[static_cast<size_t>(item)].name, "&", "&&");
}

// Maps a keyword, in any letter case, to a new element owned by the caller. The element comes back
// unparsed, so its Parse still has to run; null means an unknown keyword.
std::unique_ptr<CGenotypeSelectBaseElt> NewGenotypeSelectElement(const CString& kind)
{
    const CString k = ToLowerText(kind);
    if (k == "genes")
        return std::make_unique<CGenotypeSelectValueElt>();
    if (k == "button")
        return std::make_unique<CGenotypeSelectButtonElt>();
    if (k == "menu")
        return std::make_unique<CGenotypeSelectMenuElt>();
    if (k == "genotype")
        return std::make_unique<CGenotypeSelectGenotypeElt>();
    if (k == "phenotype")
        return std::make_unique<CGenotypeSelectComputedPhenotypeElt>();
    if (k == "assumedalleles")
        return std::make_unique<CGenotypeSelectAssumedAllelesElt>();
    if (k == "tab")
        return std::make_unique<CGenotypeSelectNewPageElt>();
    return nullptr;
}
