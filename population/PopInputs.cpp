/*
 * Turns the inputs of an analysis into packed texts and back, and carries them between the
 * database settings, a command helper and the dialog. A run goes LoadInputs, PutInputs, the
 * dialog, TakeInputs, SaveInputs, and the mask picks the inputs handled at each step, so an input
 * left out keeps its value. Parsing tells a text that cannot be read from one of another layout,
 * because the two may lead to different defaults. The last part holds the dialog's description
 * lines by key.
 */
#include "population/PopInputs.h"

#include "foundation/Duration.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"

#include "database/RegDocSettings.h"

namespace {

// The keys of the saved inputs.
constexpr char KEY_INPUT_CHOICE[] = "pop_inputselect";
constexpr char KEY_ANIMAL_FILTER[] = "pop_animalinputfilter";
constexpr char KEY_MATING_FILTER[] = "pop_matinginputfilter";
constexpr char KEY_TRIAL_MATING_FILTER[] = "pop_trialmatinginputfilter";
constexpr char KEY_ANCESTOR_GENS[] = "pop_ancgens";
constexpr char KEY_REFERENCE_DATE[] = "pop_refdate";
constexpr char KEY_DESCENDANT_GENS[] = "pop_descgens";
constexpr char KEY_INCLUDE_ANCESTORS[] = "pop_includeanc";
constexpr char KEY_PARENT_FILTER[] = "pop_parentfilter";
constexpr char KEY_DESIRED_INFLUENCE[] = "pop_desiredinfluence";
constexpr char KEY_UNWANTED_INFLUENCE[] = "pop_unwantedinfluence";

// The packed form "a", then the items; FALSE unless it unpacks to "a" and n items after it.
enum EShape { shapeBad, shapeOther, shapeOk };
EShape Unpack(LPCTSTR text, int nItems, CStringArray& items)
{
    if (!UnpackStringArray(text, items))
        return shapeBad;
    // An empty array has to be ruled out before items[0] is read below.
    if (items.GetSize() == 0)
        return shapeBad;
    if (items[0] != "a" || items.GetSize() != nItems + 1)
        return shapeOther;
    return shapeOk;
}

// The flags are written only when the number reads, so the caller's value survives a failure.
BOOL ParseFlags(const CString& text, int& flags)
{
    UINT value;
    if (!ParseUnsignedValue(text, value))
        return FALSE;
    flags = static_cast<int>(value);
    return TRUE;
}

// The packed form "a", the flags and the texts, read into the flags and the texts only when all
// of it reads: shapeOk then, shapeOther for a form of another layout, shapeBad for one that does
// not unpack or whose flags do not read.
EShape UnpackFlagsAndTexts(LPCTSTR text, int& flags, std::initializer_list<CString*> texts)
{
    CStringArray items;
    // The flags count as one item beside the texts: three texts ask for 4 items, which makes an
    // array of 5 with the leading "a".
    const EShape shape = Unpack(text, static_cast<int>(texts.size()) + 1, items);
    if (shape != shapeOk)
        return shape;
    int value;
    if (!ParseFlags(items[1], value))
        return shapeBad;
    flags = value;
    // Index 0 is the "a" and index 1 the flags, so the texts start at 2. They are matched by
    // position alone: the order of pointers a Parse passes must be the order its ToText writes.
    INT_PTR i = 2;
    for (CString* p : texts)
        *p = items[i++];
    return shapeOk;
}

// The items' number and order are the saved layout. Adding an item to a ToText changes the count,
// and texts saved before then come back from Unpack as shapeOther.
CString Pack(std::initializer_list<CString> items)
{
    CStringArray a;
    a.Add(CString("a"));
    for (const CString& s : items)
        a.Add(s);
    return PackStringArray(a);
}

}  // namespace

// ---- Text forms -----------------------------------------------------------------------------

void CPopAgeLimit::Parse(LPCTSTR text, bool bYearMode)
{
    CDuration d;
    if (!d.Parse(text)) {
        m_nUnit = CDuration::unitMonths;
        m_nAmount = 0;
        return;
    }
    if (bYearMode) {
        m_nUnit = CDuration::unitYears;
        m_nAmount = d.ToYears();
    } else {
        m_nUnit = d.m_unit;
        m_nAmount = d.m_nAmount;
    }
}

CString CPopAgeLimit::GetText(bool bYearMode) const
{
    // The amount is printed as years without a look at the unit, so the mode must be the one Parse
    // was given. A limit parsed as 18 months outside year mode would read here as 18 years.
    if (bYearMode)
        return FormatQuantity(1, "%s year", "%s years", m_nAmount);
    return CDuration(m_nAmount, static_cast<CDuration::EUnit>(m_nUnit)).Format();
}

int CPopAgeLimit::ToCount(bool bYearMode) const
{
    // Unlike GetText, this goes through the stored unit in both modes, so the amount is converted
    // from whatever unit it was parsed in.
    const CDuration d(m_nAmount, static_cast<CDuration::EUnit>(m_nUnit));
    return bYearMode ? d.ToYears() : d.ToDays();
}

BOOL CPopFilterSpec::Parse(LPCTSTR text, int defaultFlags)
{
    const EShape shape = UnpackFlagsAndTexts(text, m_nFlags, {&m_strMin, &m_strMax, &m_strConditions});
    if (shape == shapeOther) {
        // A form of another layout.
        *this = CPopFilterSpec();
        // This has to follow the reset, which clears the flags. Animals get 0x8 | 0x10 = 0x18 (not
        // dead, not neutered) and matings 0.
        m_nFlags = defaultFlags;
    }
    // Another layout counts as read, since the defaults are already in place. On FALSE the filter
    // still holds its earlier values, and the caller must replace them.
    return shape != shapeBad;
}

CString CPopFilterSpec::ToText() const
{
    return Pack({IntToStr(m_nFlags), m_strMin, m_strMax, m_strConditions});
}

BOOL CPopTrialMatingFilterSpec::Parse(LPCTSTR text)
{
    // Here another layout is a failure too. LoadInputs then puts in an empty filter, so the result
    // is the same as if it had been reset here.
    return UnpackFlagsAndTexts(text, m_nFlags, {&m_strConditions}) == shapeOk;
}

CString CPopTrialMatingFilterSpec::ToText() const
{
    return Pack({IntToStr(m_nFlags), m_strConditions});
}

CPopParentFilterSpec CPopParentFilterSpec::Default()
{
    CPopParentFilterSpec spec;
    for (CPopFilterSpec* part : {&spec.m_sire, &spec.m_dam}) {
        // These flags do not include the bits for minimum and maximum age; the age texts below are
        // set without them.
        part->m_nFlags = CPopFilterSpec::ANIMAL_DEFAULT_FLAGS;
        part->m_strMin = "1y";
    }
    spec.m_sire.m_strMax = "10y";
    spec.m_dam.m_strMax = "5y";
    return spec;
}

BOOL CPopParentFilterSpec::Parse(LPCTSTR text)
{
    CStringArray items;
    // Each part is itself a packed text inside the outer one, so the sire and dam texts are
    // unpacked a second time by their own Parse.
    const EShape shape = Unpack(text, 2, items);
    if (shape == shapeOther) {
        // A form of another layout: both parts without conditions.
        *this = CPopParentFilterSpec();
        // TRUE keeps LoadInputs from putting in Default(), whose parts carry flags and ages.
        return TRUE;
    }
    CPopParentFilterSpec spec;
    // The shape is tested first because items[1] and items[2] are sure to exist only when it is
    // shapeOk. Both parts are read into a local copy, so a dam text that fails does not leave a
    // new sire filter beside the old dam filter.
    if (shape == shapeBad || !spec.m_sire.ParseMating(items[1]) || !spec.m_dam.ParseMating(items[2]))
        return FALSE;
    *this = spec;
    return TRUE;
}

CString CPopParentFilterSpec::ToText() const
{
    return Pack({m_sire.ToText(), m_dam.ToText()});
}

BOOL CPopInfluenceFilterSpec::Parse(LPCTSTR text)
{
    const EShape shape = UnpackFlagsAndTexts(text, m_nFlags, {&m_strMin, &m_strMax, &m_strConditions, &m_strIndex});
    if (shape == shapeOther)
        *this = CPopInfluenceFilterSpec();
    return shape != shapeBad;
}

CString CPopInfluenceFilterSpec::ToText() const
{
    return Pack({IntToStr(m_nFlags), m_strMin, m_strMax, m_strConditions, m_strIndex});
}

BOOL ParsePopGens(CPopGens& gens, LPCTSTR text)
{
    CStringArray items;
    if (Unpack(text, 2, items) != shapeOk)
        return FALSE;
    int kind;
    if (items[1] == "A")
        kind = CPopGens::kindAll;
    else if (items[1] == "N")
        kind = CPopGens::kindNone;
    else if (items[1] == "S")
        kind = CPopGens::kindSpecific;
    else
        return FALSE;
    int n;
    // The number must read for "A" and "N" as well, which is why PopGensToText writes it for every
    // kind. Nothing is stored in gens before both items have read.
    if (!ParseIntValue(items[2], n))
        return FALSE;
    gens.m_nKind = kind;
    // Anything below 2 becomes 1, so a saved 0 or -3 gives one generation. The above-start flag is
    // not part of the text and is left for the caller to set.
    gens.m_n = n < 2 ? 1 : n;
    return TRUE;
}

CString PopGensToText(const CPopGens& gens)
{
    // A kind that is neither all nor none is written as "S".
    const char* kind = gens.m_nKind == CPopGens::kindAll ? "A" : gens.m_nKind == CPopGens::kindNone ? "N" : "S";
    return Pack({CString(kind), IntToStr(gens.m_n)});
}

CString GetPopGensText(const CPopGens& gens)
{
    if (gens.m_nKind == CPopGens::kindAll)
        return "All";
    if (gens.m_nKind == CPopGens::kindNone)
        return "None";
    return IntToStr(gens.m_n);
}

// ---- The saved inputs -----------------------------------------------------------------------

CPopAnalysisCmdHelper::CPopAnalysisCmdHelper(UINT nCommand, CRegDocSettings* pSettings, int nCommandReg)
    : m_nCommand(nCommand), m_pSettings(pSettings), m_nCommandReg(nCommandReg)
{
    // These three starting values equal the ones LoadInputs falls back to, so an input that is not
    // loaded begins the same way as one whose saved text does not read.
    m_animalFilter.m_nFlags = CPopFilterSpec::ANIMAL_DEFAULT_FLAGS;
    m_ancestors.m_bAboveStart = 1;
    m_descendants.m_nKind = CPopGens::kindNone;
}

void CPopAnalysisCmdHelper::LoadInputs(unsigned mask)
{
    CRegDocSettings& s = *m_pSettings;
    const int reg = m_nSharedReg;
    // The scope choice is kept under the command's own register number and the other inputs under
    // the shared one. A filter saved by one analysis therefore turns up in the next that uses the
    // same shared number, while the choice stays with its command.
    if (mask & PopInputChoice)
        m_nInputChoice = s.GetRegInt(m_nCommandReg, KEY_INPUT_CHOICE, 1);
    // A failed parse leaves the filter as it was, so the defaults are assigned here; without that,
    // a second load would keep the values of the first.
    if ((mask & PopInputAnimalFilter) && !m_animalFilter.ParseAnimal(s.GetRegString(reg, KEY_ANIMAL_FILTER, ""))) {
        m_animalFilter = CPopFilterSpec();
        m_animalFilter.m_nFlags = CPopFilterSpec::ANIMAL_DEFAULT_FLAGS;
    }
    if ((mask & PopInputMatingFilter) && !m_matingFilter.ParseMating(s.GetRegString(reg, KEY_MATING_FILTER, "")))
        m_matingFilter = CPopFilterSpec();
    if ((mask & PopInputTrialMatingFilter) &&
        !m_trialMatingFilter.Parse(s.GetRegString(reg, KEY_TRIAL_MATING_FILTER, "")))
        m_trialMatingFilter = CPopTrialMatingFilterSpec();
    if (mask & PopInputAncestorGens) {
        // The text form has no above-start flag and the fallback is a fresh object, so the flag is
        // set after both outcomes.
        if (!ParsePopGens(m_ancestors, s.GetRegString(reg, KEY_ANCESTOR_GENS, "")))
            m_ancestors = CPopGens();
        m_ancestors.m_bAboveStart = 1;  // n generations of ancestors mean n above the start
    }
    if (mask & PopInputReferenceDate) {
        m_strReferenceDate = s.GetRegString(reg, KEY_REFERENCE_DATE, "");
        // With no saved date, today's is stored in the settings form, the same form TakeInputs
        // produces, so PutInputs can parse the member either way.
        if (m_strReferenceDate.IsEmpty()) {
            CPopReferenceDate today;
            today.SetToday();
            m_strReferenceDate = today.GetSettingsText();
        }
    }
    if ((mask & PopInputDescendantGens) && !ParsePopGens(m_descendants, s.GetRegString(reg, KEY_DESCENDANT_GENS, ""))) {
        // A failure here means no descendants; the kind is set by hand so that this does not
        // depend on the default of CPopGens.
        m_descendants = CPopGens();
        m_descendants.m_nKind = CPopGens::kindNone;
    }
    if (mask & PopInputIncludeAncestors)
        m_nIncludeAncestors = s.GetRegBool3(reg, KEY_INCLUDE_ANCESTORS, 1);
}

void CPopAnalysisCmdHelper::SaveInputs(unsigned mask)
{
    CRegDocSettings& s = *m_pSettings;
    const int reg = m_nSharedReg;
    if (mask & PopInputChoice)
        s.SetRegInt(m_nCommandReg, KEY_INPUT_CHOICE, m_nInputChoice);
    if (mask & PopInputAnimalFilter)
        s.SetRegString(reg, KEY_ANIMAL_FILTER, m_animalFilter.ToText());
    if (mask & PopInputMatingFilter)
        s.SetRegString(reg, KEY_MATING_FILTER, m_matingFilter.ToText());
    if (mask & PopInputTrialMatingFilter)
        s.SetRegString(reg, KEY_TRIAL_MATING_FILTER, m_trialMatingFilter.ToText());
    if (mask & PopInputAncestorGens)
        s.SetRegString(reg, KEY_ANCESTOR_GENS, PopGensToText(m_ancestors));
    if (mask & PopInputReferenceDate)
        s.SetRegString(reg, KEY_REFERENCE_DATE, m_strReferenceDate);
    if (mask & PopInputDescendantGens)
        s.SetRegString(reg, KEY_DESCENDANT_GENS, PopGensToText(m_descendants));
    if (mask & PopInputIncludeAncestors)
        s.SetRegBool3(reg, KEY_INCLUDE_ANCESTORS, m_nIncludeAncestors);
}

void CPopAnalysisCmdHelper::PutInputs(CPopAnalysisDialogInputs& d, unsigned mask) const
{
    if (mask & PopInputChoice)
        d.m_nInputChoice = m_nInputChoice;
    if (mask & PopInputAnimalFilter)
        d.m_animalFilter = m_animalFilter;
    if (mask & PopInputMatingFilter)
        d.m_matingFilter = m_matingFilter;
    if (mask & PopInputTrialMatingFilter)
        d.m_trialMatingFilter = m_trialMatingFilter;
    if (mask & PopInputAncestorGens)
        d.m_ancestors = m_ancestors;
    // The helper keeps the date as text and the dialog as a parsed date; TakeInputs converts it
    // back.
    if (mask & PopInputReferenceDate)
        d.m_referenceDate.Parse(m_strReferenceDate);
    if (mask & PopInputDescendantGens)
        d.m_descendants = m_descendants;
    if (mask & PopInputIncludeAncestors)
        d.m_nIncludeAncestors = m_nIncludeAncestors;
}

// A choice of 0 means that the dialog chose no scope, and the remembered one then stays.
void CPopAnalysisCmdHelper::TakeInputs(const CPopAnalysisDialogInputs& d, unsigned mask)
{
    // The scope the dialog finally chose is remembered for the register.
    if ((mask & PopInputChoice) && d.m_nInputChoice > 0)
        m_nInputChoice = d.m_nInputChoice;
    if (mask & PopInputAnimalFilter)
        m_animalFilter = d.m_animalFilter;
    if (mask & PopInputMatingFilter)
        m_matingFilter = d.m_matingFilter;
    if (mask & PopInputTrialMatingFilter)
        m_trialMatingFilter = d.m_trialMatingFilter;
    if (mask & PopInputAncestorGens)
        m_ancestors = d.m_ancestors;
    if (mask & PopInputReferenceDate)
        m_strReferenceDate = d.m_referenceDate.GetSettingsText();
    if (mask & PopInputDescendantGens)
        m_descendants = d.m_descendants;
    if (mask & PopInputIncludeAncestors)
        m_nIncludeAncestors = d.m_nIncludeAncestors;
}

void CPopPairingsAnalysisCmdHelper::LoadInputs(unsigned mask)
{
    // The base class ignores the mask bits from 0x10000 up, so one mask can be passed through to
    // it and then tested here for the pairing inputs.
    CPopAnalysisCmdHelper::LoadInputs(mask);
    CRegDocSettings& s = *m_pSettings;
    if ((mask & PopInputParentFilter) && !m_parentFilter.Parse(s.GetRegString(m_nSharedReg, KEY_PARENT_FILTER, "")))
        m_parentFilter = CPopParentFilterSpec::Default();
    // One mask bit covers both influence filters, but each is parsed and reset separately, so an
    // unreadable text in one does not cost the other its saved values.
    if (mask & PopInputInfluenceFilters) {
        if (!m_desiredInfluence.Parse(s.GetRegString(m_nSharedReg, KEY_DESIRED_INFLUENCE, "")))
            m_desiredInfluence = CPopInfluenceFilterSpec();
        if (!m_unwantedInfluence.Parse(s.GetRegString(m_nSharedReg, KEY_UNWANTED_INFLUENCE, "")))
            m_unwantedInfluence = CPopInfluenceFilterSpec();
    }
}

void CPopPairingsAnalysisCmdHelper::SaveInputs(unsigned mask)
{
    CPopAnalysisCmdHelper::SaveInputs(mask);
    CRegDocSettings& s = *m_pSettings;
    if (mask & PopInputParentFilter)
        s.SetRegString(m_nSharedReg, KEY_PARENT_FILTER, m_parentFilter.ToText());
    if (mask & PopInputInfluenceFilters) {
        s.SetRegString(m_nSharedReg, KEY_DESIRED_INFLUENCE, m_desiredInfluence.ToText());
        s.SetRegString(m_nSharedReg, KEY_UNWANTED_INFLUENCE, m_unwantedInfluence.ToText());
    }
}

void CPopPairingsAnalysisCmdHelper::PutInputs(CPopAnalysisDialogInputs& d, unsigned mask) const
{
    CPopAnalysisCmdHelper::PutInputs(d, mask);
    if (mask & PopInputParentFilter)
        d.m_parentFilter = m_parentFilter;
    if (mask & PopInputInfluenceFilters) {
        d.m_desiredInfluence = m_desiredInfluence;
        d.m_unwantedInfluence = m_unwantedInfluence;
    }
}

void CPopPairingsAnalysisCmdHelper::TakeInputs(const CPopAnalysisDialogInputs& d, unsigned mask)
{
    CPopAnalysisCmdHelper::TakeInputs(d, mask);
    if (mask & PopInputParentFilter)
        m_parentFilter = d.m_parentFilter;
    if (mask & PopInputInfluenceFilters) {
        m_desiredInfluence = d.m_desiredInfluence;
        m_unwantedInfluence = d.m_unwantedInfluence;
    }
}

// ---- Description lines ----------------------------------------------------------------------

void CPopInputDescriptions::SetLine(int key, LPCTSTR text)
{
    // The flag is raised on every call, even when the text equals the line already held. It stays
    // up until SetChanged(false).
    m_bChanged = true;
    CString line = text ? text : "";
    if (m_bSentences) {
        TrimString(line);
        // A line that is blank after trimming stays empty and gets no full stop. Its key is still
        // stored.
        if (!line.IsEmpty()) {
            int first = 1;  // the bytes of the first character
            // Bytes of the form 10xxxxxx continue a UTF-8 character. For a line starting with "é"
            // (C3 A9), first goes from 1 to 2, so both bytes are passed to ToUpperText together
            // and the character is not split.
            while (first < line.GetLength() && (static_cast<unsigned char>(line[first]) & 0xC0) == 0x80)
                ++first;
            line = ToUpperText(line.Left(first)) + line.Mid(first);
            if (line[line.GetLength() - 1] != '.')
                line += '.';
        }
    }
    // A known key is replaced in place, so GetLines returns the lines in the order their keys were
    // first set.
    for (auto& entry : m_lines)
        if (entry.first == key) {
            entry.second = line;
            return;
        }
    m_lines.emplace_back(key, line);
}

CString CPopInputDescriptions::GetLine(int key) const
{
    for (const auto& entry : m_lines)
        if (entry.first == key)
            return entry.second;
    // A key that was never set looks the same to the caller as a line set to empty text.
    return CString();
}
