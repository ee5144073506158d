// Building the population from the chosen records. Map of the steps:
//   MakeIndividuals   numbers the animals, matings and trial matings and reads their fields
//   CheckSexes        deduces the sex of unsexed parents and drops wrongly sexed links
//   MakeNames         the name block; MakeAugmentation the extra identifying texts
//   OrderIndividuals  parents before offspring (breaking ancestry loops), founders first,
//                     then by date where the dates allow
//   Renumber          the individuals take their numbers in that order
//   MakeLookups       entry number -> population number, per kind
//   MakeOffspring     the offspring lists
// Every work array is tracked. The individuals are made in one block, by temporary number,
// and put in population order in place by the renumbering; until then the population counts
// none, and a failed building releases the block, so it leaves the population empty.
#include "platform/base/Assert.h"

#include "foundation/ItemVector.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "database/RegMap.h"
#include "fields/EntryNo.h"

#include "population/Pop.h"
#include "population/PopText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr char PROMPT_UNSEXED[] = "PopulationAnalysisUnsexedDetected";
constexpr char PROMPT_WRONGLY_SEXED[] = "PopulationAnalysisWronglySexedParentDetected";
constexpr char PROMPT_CIRCULARITY[] = "PopulationAnalysisCircularityDetected";
// The loop example names this many individuals of the path and counts the rest.
constexpr int LOOP_EXAMPLE_NAMES = 10;

// A record without either flag counts as an animal, so this is right only once MakeIndividuals has
// set the flags.
EPopKind KindOf(const CPop::CIndi& indi)
{
    if (indi.m_nFlags & CPop::IndiMating)
        return popMating;
    if (indi.m_nFlags & CPop::IndiTrialMating)
        return popTrialMating;
    return popAnimal;
}

}  // namespace

// Holds one building run. Until Renumber the individuals go by temporary numbers 1 to m_N: the
// animals, then the matings, then the trial matings. Number 0 stands for no parent, so the tables
// by number keep a slot for it. The steps must run in the order of Build, since they read what the
// ones before them left in the block.
class CPopBuilder {
public:
    CPopBuilder(CPop& pop) : m_pop(pop), m_src(*pop.m_pSource), m_prefs(pop.m_prefs) {}
    CString Build(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings, const CSignedDWordVector& visits);

private:
    // Reads the block by temporary number, as the population's own count is not set until
    // Renumber.
    CPop::CIndi* Indi(int i) const { return m_pop.m_indis.Get() + i; }
    // An animal's name as read, by temporary number.
    const char* AnimalName(int i) const { return m_nameChars.data() + m_nameStart[static_cast<size_t>(i)]; }
    // The end of a name is the start of the next, which is why m_nameStart needs a slot after the
    // last individual.
    size_t AnimalNameLength(int i) const
    {
        return m_nameStart[static_cast<size_t>(i) + 1] - m_nameStart[static_cast<size_t>(i)];
    }
    // 0 means no date. In year mode two births in one year compare as equal, which the ordering
    // accepts for a parent and its offspring.
    int DateValue(const CDateYMD& date) const
    {
        if (date.IsEmpty())
            return 0;
        return m_prefs.m_bYearMode ? date.m_year : date.ToDayNumber();
    }
    // Asks the record source, because m_pszName is not filled until MakeNames, after the messages
    // of CheckSexes.
    CString DisplayName(const CPop::CIndi& indi) const { return m_src.GetDisplayName(KindOf(indi), indi.m_nEntry); }

    CString MakeIndividuals(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings,
                            const CSignedDWordVector& visits);
    CString CheckSexes();
    CString MakeNames();
    CString MakeAugmentation();
    CString OrderIndividuals();
    CString WalkAncestry(bool& bLoop, int& nLoops);
    CString Renumber();
    CString MakeLookups();
    CString MakeOffspring();

    CPop& m_pop;
    CPopRecordSource& m_src;
    const CPopPreferences& m_prefs;
    int m_N = 0;
    int m_M = 0;
    // The animals' names as read, one after another: temporary number i's from
    // m_nameStart[i] to m_nameStart[i + 1] (empty for a mating or trial mating).
    std::vector<char> m_nameChars;
    std::vector<size_t> m_nameStart;
    CTrackedArray<int> m_order;  // temporary numbers in population order
};

CString CPop::BuildPopulation(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings,
                              const CSignedDWordVector& visitingSequence)
{
    CPopBuilder builder(*this);
    return builder.Build(animals, matings, trialMatings, visitingSequence);
}

CString CPopBuilder::Build(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings, const CSignedDWordVector& visits)
{
    // Cleared first, so that an empty choice returns no text and leaves an empty population.
    m_pop.Clear();
    m_N = animals.GetCount() + matings.GetCount() + trialMatings.GetCount();
    if (m_N == 0)
        return CString();
    CString text = MakeIndividuals(animals, matings, trialMatings, visits);
    if (text.IsEmpty())
        text = CheckSexes();
    if (text.IsEmpty())
        text = MakeNames();
    if (text.IsEmpty())
        text = MakeAugmentation();
    if (text.IsEmpty())
        text = OrderIndividuals();
    if (text.IsEmpty())
        text = Renumber();
    if (!text.IsEmpty()) {
        m_pop.m_indis.Release();
        m_pop.m_nIndis = 0;
        return text;
    }
    text = MakeLookups();
    if (text.IsEmpty())
        text = MakeOffspring();
    return text;
}

CString CPopBuilder::MakeIndividuals(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings,
                                     const CSignedDWordVector& visits)
{
    CString text;
    // A capacity of 3 gives (3 + 1) * 32 - 1 = 127, the last number of four blocks of 32 entries.
    // A result below 0 becomes 0, which keeps the tables by entry number at one slot or more.
    m_M = std::max(0, (animals.GetCapacity() + 1) * 32 - 1);
    if (m_M > ENTRY_MAX) {
        FormatPopInternalError(text, "Invalid animal entry number [P-G-1].");
        return text;
    }
    CTrackedArray<int> visit, entryMap;
    if (!visit.Allocate(static_cast<size_t>(m_M) + 1, true))
        return PopInsufficientMemory("P-G-2");
    for (int p = 0; p < visits.GetCount(); ++p) {
        const int e = visits.GetAt(p);
        // Places are kept from 1, as 0 means that the entry is not in the sequence; Renumber gives
        // such individuals a place later. Entries out of range are passed over.
        if (e >= 0 && e <= m_M)
            visit[e] = p + 1;  // a later listing of the same entry wins
    }
    if (!m_pop.m_indis.Allocate(static_cast<size_t>(m_N) + 1))
        return PopInsufficientMemory("P-G-33");
    // Every slot, 0 included, is constructed before use, as the steps below add flags with |= and
    // test links for 0.
    std::uninitialized_default_construct_n(m_pop.m_indis.Get(), static_cast<size_t>(m_N) + 1);
    m_nameChars.clear();
    // Two slots more than the individuals: index 0 is not used, and the last name needs an end at
    // m_N + 1.
    m_nameStart.assign(static_cast<size_t>(m_N) + 2, 0);
    if (!entryMap.Allocate(static_cast<size_t>(m_M) + 1, true))
        return PopInsufficientMemory("P-G-3");
    int i = 0;
    // All animals are numbered before any is read, since a parent may have a higher entry number
    // than its offspring. With entries 3, 7 and 12 the numbers are 1, 2 and 3, and entry 3 with
    // father 12 gets sire 3.
    for (int e = animals.FindNextEnt(0); e != ENTRY_NONE; e = animals.FindNextEnt(e + 1)) {
        if (e < 0 || e > m_M) {
            FormatPopInternalError(text, "Invalid animal entry number [P-G-4].");
            return text;
        }
        entryMap[e] = ++i;
    }
    i = 0;
    CPopAnimalRecord rec;
    CString field;
    for (int e = animals.FindNextEnt(0); e != ENTRY_NONE; e = animals.FindNextEnt(e + 1)) {
        ++i;
        if (e < 0 || e > m_M) {
            FormatPopInternalError(text, "Invalid animal entry number [P-G-5].");
            return text;
        }
        // The links rest on the numbers of the first pass, so both passes must meet the entries in
        // the same order.
        if (entryMap[e] != i) {
            FormatPopInternalError(text, "Invalid animal entry number visitation sequence [P-G-6].");
            return text;
        }
        CPop::CIndi* p = Indi(i);
        p->m_nEntry = e;
        p->m_nVisit = visit[e];
        p->m_nPop = i;
        if (m_src.IsTagged(popAnimal, e)) {
            p->m_nFlags |= CPop::IndiTagged;
            ++m_pop.m_kinds[popAnimal].m_nTagged;
        }
        m_src.ReadAnimal(e, rec);
        // A locked animal keeps both links at 0 and is a founder from here on.
        if (!rec.m_bInbreedingLock) {
            // A parent outside the chosen animals leaves no link.
            if (IsEntryNo(rec.m_nFather) && animals.IsSet(rec.m_nFather)) {
                // An entry above m_M would read past entryMap; it becomes 0 and ends in the error
                // below.
                p->m_nSire = rec.m_nFather <= m_M ? entryMap[rec.m_nFather] : 0;
                if (!p->m_nSire) {
                    FormatPopInternalError(text, "Invalid animal sire entry number [P-G-7].");
                    return text;
                }
            }
            if (IsEntryNo(rec.m_nMother) && animals.IsSet(rec.m_nMother)) {
                p->m_nDam = rec.m_nMother <= m_M ? entryMap[rec.m_nMother] : 0;
                if (!p->m_nDam) {
                    FormatPopInternalError(text, "Invalid animal dam entry number [P-G-8].");
                    return text;
                }
            }
        }
        p->m_nDate = DateValue(rec.m_birth);
        p->m_nDateOfDeath = DateValue(rec.m_death);
        // Any other value leaves both sex flags clear, and CheckSexes deduces the sex if the
        // animal is a parent.
        if (rec.m_nSex == 1)
            p->m_nFlags |= CPop::IndiMale;
        else if (rec.m_nSex == 0)
            p->m_nFlags |= CPop::IndiFemale;
        if (rec.m_nActive == 1)
            p->m_nFlags |= CPop::IndiActive;
        if (rec.m_nEntire == 0)
            p->m_nFlags |= CPop::IndiNeutered;
        double weight;
        const int weightField = m_prefs.m_nReproductiveWeightField;
        // The tests run in this order so that the number is in range before it is cast to EField,
        // and the text is read before it is converted. If one fails, the flag stays clear and
        // tells that there is no weight.
        if (weightField > 1 && IsFieldIdInRange(weightField) &&
            m_src.GetAnimalText(e, static_cast<EField>(weightField), field) && StrToDouble(field, weight)) {
            p->m_fReproductiveWeight = static_cast<float>(weight);
            p->m_nFlags |= CPop::IndiHasReproductiveWeight;
        }
        int gu;
        const int guField = m_prefs.m_nFounderGUField;
        if (guField > 1 && IsFieldIdInRange(guField) && m_src.GetAnimalText(e, static_cast<EField>(guField), field) &&
            StrToInt(field, gu)) {
            // A number outside 0 to 100 is brought to the nearer end: 130 becomes 100, -5 becomes
            // 0. The flag tells a given 0 from a missing value.
            p->m_nFounderGU = std::clamp(gu, 0, 100);
            p->m_nFlags |= CPop::IndiHasFounderGU;
        }
        m_nameChars.insert(m_nameChars.end(), rec.m_strName.GetString(),
                           rec.m_strName.GetString() + rec.m_strName.GetLength());
        // The end of this name is recorded even when it is empty, so the next one starts at the
        // right place.
        m_nameStart[static_cast<size_t>(i) + 1] = m_nameChars.size();
    }

    // Matings and trial matings take the numbers after the animals; both parents must be
    // chosen animals (the document leaves out any other before it builds).
    struct CPairKind {
        EPopKind kind;
        CRegMap* set;
        int flag;
        const char* sireError;
        const char* damError;
    } const pairKinds[] = {
        {popMating, &matings, CPop::IndiMating, "Invalid mating sire entry number [P-G-9].",
         "Invalid mating dam entry number [P-G-10]."},
        {popTrialMating, &trialMatings, CPop::IndiTrialMating, "Invalid trial mating sire entry number [P-G-11].",
         "Invalid trial mating dam entry number [P-G-12]."},
    };
    CPopPairRecord pair;
    // The order of the table is that of the temporary numbers: matings first, then trial matings.
    for (const CPairKind& k : pairKinds)
        for (int e = k.set->FindNextEnt(0); e != ENTRY_NONE; e = k.set->FindNextEnt(e + 1)) {
            ++i;
            // Start and end are equal, so the name reads as empty; MakeNames builds it from the
            // parents.
            m_nameStart[static_cast<size_t>(i) + 1] = m_nameChars.size();
            CPop::CIndi* p = Indi(i);
            // Assigned before the tag flag is added, which an assignment after it would wipe out.
            p->m_nFlags = k.flag;
            p->m_nEntry = e;
            p->m_nPop = i;
            if (m_src.IsTagged(k.kind, e)) {
                p->m_nFlags |= CPop::IndiTagged;
                ++m_pop.m_kinds[k.kind].m_nTagged;
            }
            m_src.ReadPair(k.kind, e, pair);
            // Gives 0 for a parent that is not a chosen animal; the test against m_M comes before
            // entryMap is indexed.
            auto animal = [&](int entry) {
                return IsEntryNo(entry) && entry <= m_M && animals.IsSet(entry) ? entryMap[entry] : 0;
            };
            p->m_nSire = animal(pair.m_nFather);
            if (!p->m_nSire) {
                FormatPopInternalError(text, k.sireError);
                return text;
            }
            p->m_nDam = animal(pair.m_nMother);
            if (!p->m_nDam) {
                FormatPopInternalError(text, k.damError);
                return text;
            }
            // A trial mating is given no date, and OrderIndividuals does not look for one.
            if (k.kind == popMating)
                p->m_nDate = DateValue(pair.m_birth);
        }
    PV_ASSERT(i == m_N);
    return text;
}

// Three passes that build on each other: the first marks who is used as sire or dam, the second
// gives unsexed parents a sex by those marks, and the third tests each link against the sexes. The
// test must come last, or links to unsexed parents would be dropped.
CString CPopBuilder::CheckSexes()
{
    CString text;
    for (int i = 1; i <= m_N; ++i) {
        const CPop::CIndi* p = Indi(i);
        if (p->m_nSire)
            Indi(p->m_nSire)->m_nFlags |= CPop::IndiIsSire;
        if (p->m_nDam)
            Indi(p->m_nDam)->m_nFlags |= CPop::IndiIsDam;
    }
    // An unsexed parent: asked about once, then deduced from how it is used.
    bool bAsked = false;
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = Indi(i);
        if (!p->IsAnimal() || (p->m_nFlags & (CPop::IndiMale | CPop::IndiFemale)) ||
            !(p->m_nFlags & (CPop::IndiIsSire | CPop::IndiIsDam)))
            continue;
        if (!bAsked) {
            bAsked = true;
            if (!YesNoMsg(PROMPT_UNSEXED, 0,
                          "The sex is not given for'%s' though it is recorded as a parent of other ~animals~.\n\n"
                          "This operation requires that the sex is known for all ~animals~.\n\n"
                          "In order to continue with this operation the software can try to deduce the sex of "
                          "unsexed ~animals~ depending on whether they appear as ~father~ or ~mother~ of other "
                          "~animals~.\n\n"
                          "You can find issues like this (and others) by performing a database inconsistency "
                          "check (on the Tools menu, select 'Advanced' and then 'Detect Database "
                          "Inconsistencies').\n\nDo you wish to continue?",
                          DisplayName(*p))) {
                SetPopOperationCancelled(text);
                return text;
            }
        }
        // An animal used in both roles is made male; its links as a dam then fail the pass below.
        p->m_nFlags |= (p->m_nFlags & CPop::IndiIsSire) ? CPop::IndiMale : CPop::IndiFemale;
    }
    // A wrongly sexed parent: fatal for a mating or trial mating; an animal's link is
    // dropped, after one question.
    bAsked = false;
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = Indi(i);
        for (int dam = 0; dam < 2; ++dam) {
            int& link = dam ? p->m_nDam : p->m_nSire;
            if (!link || (Indi(link)->m_nFlags & (dam ? CPop::IndiFemale : CPop::IndiMale)))
                continue;
            const CString parent = DisplayName(*Indi(link));
            // A mating can't lose a parent, as MakeNames joins the names of both; an animal can,
            // and with no link left it becomes a founder.
            if (!p->IsAnimal()) {
                WarningMsg(nullptr, 0,
                           dam ? "~Mother~ '%s' of '%s' is not ~female~.\n\nThis operation requires that only "
                                 "~female~ ~animals~ are recorded as being ~mothers~ (and that ~fathers~ are all "
                                 "recorded as ~male~)."
                               : "~Father~ '%s' of '%s' is not ~male~.\n\nThis operation requires that only ~male~ "
                                 "~animals~ are recorded as being ~fathers~ (and that ~mothers~ are all recorded as "
                                 "~female~).",
                           parent, (p->m_nFlags & CPop::IndiMating) ? "Mating Record" : "Trial Mating Record");
                SetPopOperationCancelled(text);
                return text;
            }
            if (!bAsked) {
                bAsked = true;
                if (!YesNoMsg(PROMPT_WRONGLY_SEXED, 0,
                              dam ? "~Mother~ '%s' of '%s' is not ~female~.\n\nThis operation requires that only "
                                    "~female~ ~animals~ are recorded as being ~mothers~ (and that ~fathers~ are all "
                                    "recorded as ~male~).\n\nIn order to continue with this operation this ~mother~ "
                                    "link, and other similar incorrectly sexed parents, will be ignored.\n\nDo you "
                                    "wish to continue?"
                                  : "~Father~ '%s' of '%s' is not ~male~.\n\nThis operation requires that only "
                                    "~male~ ~animals~ are recorded as being ~fathers~ (and that ~mothers~ are all "
                                    "recorded as ~female~).\n\nIn order to continue with this operation this "
                                    "~father~ link, and other similar incorrectly sexed parents,  will be "
                                    "ignored.\n\nDo you wish to continue?",
                              parent, DisplayName(*p))) {
                    SetPopOperationCancelled(text);
                    return text;
                }
            }
            link = 0;
        }
    }
    return text;
}

// Measures all names, allocates one block and then fills it in the same order. The block is not
// resized afterwards, so the m_pszName pointers into it hold, and they move with the individuals
// in Renumber. It must run before that step, since the names read are stored by temporary number.
CString CPopBuilder::MakeNames()
{
    CString text;
    static constexpr char JOIN[] = " x ", TRIAL[] = " [Trial]";
    constexpr size_t JOIN_LENGTH = sizeof JOIN - 1, TRIAL_LENGTH = sizeof TRIAL - 1;
    // One terminator for each name is counted in advance.
    size_t total = static_cast<size_t>(m_N);
    auto nameLength = [&](int i) -> size_t {
        const CPop::CIndi* p = Indi(i);
        if (p->IsAnimal())
            return AnimalNameLength(i);
        // Parents "Rex" and "Ada" give "Rex x Ada", 3 + 3 + 3 = 9 characters; " [Trial]" adds 8.
        const size_t n = AnimalNameLength(p->m_nSire) + JOIN_LENGTH + AnimalNameLength(p->m_nDam);
        return (p->m_nFlags & CPop::IndiTrialMating) ? n + TRIAL_LENGTH : n;
    };
    for (int i = 1; i <= m_N; ++i)
        total += nameLength(i);
    CTrackedArray<char>& block = m_pop.m_names;
    if (!block.Allocate(total))
        return PopInsufficientMemory("P-G-13");
    size_t used = 0;
    char* const out = block.Get();
    auto append = [&](const char* pch, size_t n) {
        if (n == 0)  // an empty name may come with no text at all
            return;
        memcpy(out + used, pch, n);
        used += n;
    };
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = Indi(i);
        const size_t n = nameLength(i) + 1;
        if (used + n > total) {
            FormatPopInternalError(text, !p->IsAnimal()             ? "Name memory overflow [P-G-16]."
                                         : AnimalNameLength(i) == 0 ? "Name memory overflow [P-G-15]."
                                                                    : "Name memory overflow [P-G-14].");
            return text;
        }
        p->m_pszName = out + used;
        if (p->IsAnimal()) {
            append(AnimalName(i), AnimalNameLength(i));
        } else {
            append(AnimalName(p->m_nSire), AnimalNameLength(p->m_nSire));
            append(JOIN, JOIN_LENGTH);
            append(AnimalName(p->m_nDam), AnimalNameLength(p->m_nDam));
            if (p->m_nFlags & CPop::IndiTrialMating)
                append(TRIAL, TRIAL_LENGTH);
        }
        out[used++] = '\0';
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. AnimalName
    // can't be used after this.
    std::vector<char>().swap(m_nameChars);
    std::vector<size_t>().swap(m_nameStart);
    return text;
}

CString CPopBuilder::MakeAugmentation()
{
    CString text;
    std::vector<EField> fields;
    // Bit g of the preference chooses group g: a value of 5 takes groups 0 and 2.
    for (int g = 0; g < CPop::GetAugStringGroupCount(); ++g)
        if (m_prefs.m_nAugStringGroups & (1 << g))
            for (EField f : CPop::GetAugStringGroup(g)) {
                const CString label = m_src.GetAnimalFieldLabel(f);
                m_pop.m_augLabels.Add(label);
                m_pop.m_augLabelsLower.Add(ToLowerText(label));
                CString key;
                key.Format("AUG%d", static_cast<int>(f));
                m_pop.m_augKeys.Add(key);
                fields.push_back(f);
            }
    const int K = std::min(static_cast<int>(fields.size()), static_cast<int>(CPop::MAX_AUG));
    // Each distinct text once: its offset in the block, in order of first appearance.
    std::unordered_map<std::string, size_t> offsets;
    std::vector<std::string> texts;
    // Without augmentation fields no individual has slots: nothing is made for them.
    std::vector<std::vector<long long>> slots(K > 0 ? static_cast<size_t>(m_N) + 1 : 0);
    size_t total = 0;
    CString value;
    for (int i = 1; i <= m_N && K > 0; ++i) {
        const CPop::CIndi* p = Indi(i);
        if (!p->IsAnimal())
            continue;
        // -1 marks a field without text. Offsets are kept instead of pointers because the block is
        // allocated only when its size is known.
        slots[i].assign(static_cast<size_t>(K), -1);
        for (int k = 0; k < K; ++k) {
            if (!m_src.GetAnimalText(p->m_nEntry, fields[static_cast<size_t>(k)], value) || value.IsEmpty())
                continue;
            const std::string s(value.GetString());
            // emplace leaves an offset already there as it is, so a repeated text points to its
            // first copy. Texts "A1" and "B" get offsets 0 and 3, and total ends at 5.
            auto [it, isNew] = offsets.emplace(s, total);
            if (isNew) {
                texts.push_back(s);
                total += s.size() + 1;
            }
            slots[i][static_cast<size_t>(k)] = static_cast<long long>(it->second);
        }
    }
    CTrackedArray<char>& block = m_pop.m_augTexts;
    if (!block.Allocate(std::max<size_t>(total, 1)))
        return PopInsufficientMemory("P-G-17");
    size_t used = 0;
    for (const std::string& s : texts) {
        if (used + s.size() + 1 > block.GetCount()) {
            FormatPopInternalError(text, "Extra string memory overflow [P-G-18].");
            return text;
        }
        // The texts are copied in the order that gave them their offsets, so used equals the
        // stored offset of each.
        memcpy(block.Get() + used, s.c_str(), s.size() + 1);
        used += s.size() + 1;
    }
    m_pop.m_nAug = K;
    if (K == 0)
        return text;
    const size_t k1 = static_cast<size_t>(K);
    // Zeroed, so a slot without text stays a null pointer.
    if (!m_pop.m_augSlots.Allocate((static_cast<size_t>(m_N) + 1) * k1, true))
        return PopInsufficientMemory("P-G-32");
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = Indi(i);
        const char** row = m_pop.m_augSlots.Get() + static_cast<size_t>(i) * k1;
        // The row keeps its place by temporary number while the individual moves in Renumber, so
        // slots must be reached through m_pAug and not by population number.
        p->m_pAug = row;
        if (!slots[i].empty())
            for (int k = 0; k < K; ++k)
                if (slots[i][static_cast<size_t>(k)] >= 0)
                    row[k] = block.Get() + slots[i][static_cast<size_t>(k)];
    }
    return text;
}

CString CPopBuilder::OrderIndividuals()
{
    if (!m_order.Allocate(static_cast<size_t>(m_N)))
        return PopInsufficientMemory("P-G-19");
    int nLoops = 0;
    // Every walk starts over, since the one before stopped at the loop it cut. The repeats come to
    // an end because each cuts at least one link and none is added.
    for (;;) {
        bool bLoop = false;
        CString text = WalkAncestry(bLoop, nLoops);
        if (!text.IsEmpty())
            return text;
        if (!bLoop)
            break;
    }
    // A single loop needs no count, as the question has shown it already.
    if (nLoops > 1)
        InfoMsg(nullptr, "%s ancestral circularities were found (and excluded)", FormatCountText(0, nLoops));

    // Founders first, each part in walk order.
    CTrackedArray<int> list;
    if (!list.Allocate(static_cast<size_t>(m_N)))
        return PopInsufficientMemory("P-G-23");
    int F = 0;
    // Two passes split the list without changing the order inside each part, and parents still
    // come before offspring, because a founder has no parent.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < m_N; ++k) {
            const CPop::CIndi* p = Indi(m_order[k]);
            const bool founder = !p->m_nSire && !p->m_nDam;
            if (founder == (pass == 0))
                list[F++] = m_order[k];
        }
    m_order.TakeFrom(list);
    F = 0;
    while (F < m_N && !Indi(m_order[F])->m_nSire && !Indi(m_order[F])->m_nDam)
        ++F;

    // The others by kind and date, when every animal among them has a date and none was
    // born after an offspring of its among them. The sort is stable over the walk order, in
    // which every parent comes before its offspring, so litter mates born on their parent's
    // date still follow it.
    bool bDated = true;
    for (int k = F; k < m_N && bDated; ++k) {
        const CPop::CIndi* p = Indi(m_order[k]);
        if (!p->IsAnimal())
            continue;
        // One animal without a date is enough to keep all in walk order, as its 0 would sort it to
        // the front, perhaps before its parents.
        if (!p->m_nDate) {
            bDated = false;
            break;
        }
        for (const int parent : {p->m_nSire, p->m_nDam}) {
            const CPop::CIndi* q = parent ? Indi(parent) : nullptr;
            // A founder parent is left out of the test, since the founders stay in front whatever
            // their dates. In year mode a sire with parents of his own, dated 2015, and an
            // offspring dated 2012 rule the sort out.
            if (q && (q->m_nSire || q->m_nDam) && q->m_nDate > p->m_nDate)
                bDated = false;
        }
    }
    if (bDated && m_N - F >= 2) {
        // Kind comes before date, so matings follow all animals and thus their own parents. Trial
        // matings all rank the same and keep their walk order.
        auto rank = [&](int i) {
            const CPop::CIndi* p = Indi(i);
            const int kind = p->IsAnimal() ? 0 : (p->m_nFlags & CPop::IndiMating) ? 1 : 2;
            return std::make_pair(kind, kind == 2 ? 0 : p->m_nDate);
        };
        std::stable_sort(m_order.Get() + F, m_order.Get() + m_N, [&](int a, int b) { return rank(a) < rank(b); });
    }
    return CString();
}

// One depth-first walk over the parent links that lists each individual after its parents.
// At a loop the walk stops: the loop's last link is cut (both parents of the individual that
// closes it) and the caller walks again.
CString CPopBuilder::WalkAncestry(bool& bLoop, int& nLoops)
{
    // An explicit stack in place of recursion, so deep ancestry can't exhaust the call stack. An
    // enter frame puts an individual on the path, a parent frame decides on one link, and a leave
    // frame lists the individual.
    enum EFrame { frameEnter, frameParent, frameLeave };
    struct CFrame {
        int kind, x, parent;
    };
    CTrackedArray<CFrame> stack;
    CTrackedArray<char> state;  // 0 unvisited, 1 on the path, 2 finished
    // Each individual is entered at most once per walk and accounts for one enter, two parent and
    // one leave frame at most, hence the factor 4.
    if (!stack.Allocate(4 * (static_cast<size_t>(m_N) + 1)))
        return PopInsufficientMemory("P-G-20");
    if (!state.Allocate(static_cast<size_t>(m_N) + 1, true))
        return PopInsufficientMemory("P-G-21");
    int nOrder = 0;
    size_t top = 0;
    auto push = [&](int kind, int x, int parent) {
        PV_ASSERT(top < stack.GetCount());
        stack[top++] = {kind, x, parent};
    };
    for (int r = 1; r <= m_N; ++r) {
        if (state[r])
            continue;
        push(frameEnter, r, 0);
        while (top) {
            const CFrame f = stack[--top];
            CPop::CIndi* x = Indi(f.x);
            if (f.kind == frameEnter) {
                state[f.x] = 1;
                // The leave frame lies under the parent frames, so it is popped after the whole
                // ancestry has been listed.
                push(frameLeave, f.x, 0);
                // The sire is followed before the dam.
                if (x->m_nDam)
                    push(frameParent, f.x, x->m_nDam);
                if (x->m_nSire)
                    push(frameParent, f.x, x->m_nSire);
            } else if (f.kind == frameLeave) {
                if (nOrder < m_N)
                    m_order[nOrder++] = f.x;
                state[f.x] = 2;
            } else if (state[f.parent] == 0) {
                // A finished parent (state 2) needs nothing: it is in the list already.
                push(frameEnter, f.parent, 0);
            } else if (state[f.parent] == 1) {
                // The path from the parent up to x: the leave frames above the parent's own.
                size_t from = top;
                // The leave frames on the stack are the path in order. For A with sire B, whose
                // sire is A, the search stops above A's frame and the text becomes "A -> B -> A";
                // an individual that is its own parent gives "A -> A".
                while (from > 0 && !(stack[from - 1].kind == frameLeave && stack[from - 1].x == f.parent))
                    --from;
                CString example = DisplayName(*Indi(f.parent));
                int nNamed = 0, nMore = 0;
                for (size_t k = from; k < top; ++k) {
                    if (stack[k].kind != frameLeave)
                        continue;
                    // Of 14 individuals above the parent, 10 are named and " -> (4 more)" follows.
                    if (nNamed < LOOP_EXAMPLE_NAMES) {
                        const CPop::CIndi* p = Indi(stack[k].x);
                        example += " -> ";
                        example += p->IsAnimal()                      ? DisplayName(*p)
                                   : (p->m_nFlags & CPop::IndiMating) ? CString("unexpected mating")
                                                                      : CString("unexpected trial mating");
                        ++nNamed;
                    } else {
                        ++nMore;
                    }
                }
                if (nMore) {
                    CString more;
                    more.Format(" -> (%d more)", nMore);
                    example += more;
                }
                example += " -> ";
                example += DisplayName(*Indi(f.parent));
                // Asked at the first loop only; nLoops is kept by the caller, so later walks cut
                // without asking.
                if (nLoops == 0 &&
                    !YesNoMsg(PROMPT_CIRCULARITY, 0,
                              "Ancestor circularity loop detected - one or more ~animals~ have circularities "
                              "(self-parenting errors) in their ancestry.\n\nE.g.: %s\n\nIn order to continue "
                              "with this operation all such ancestral loops will be excluded.\n\nDo you wish to "
                              "continue?",
                              example)) {
                    CString text;
                    SetPopOperationCancelled(text);
                    return text;
                }
                // With both links at 0 the individual is a founder in the next walk, and the loop
                // through it is gone.
                x->m_nSire = x->m_nDam = 0;
                ++nLoops;
                bLoop = true;
                return CString();
            }
        }
    }
    // An individual missing here would leave a slot of m_order unset, and Renumber would use it as
    // an index.
    if (nOrder != m_N) {
        CString text;
        FormatPopInternalError(text, "Ancestry walk failure [P-G-22].");
        return text;
    }
    return CString();
}

CString CPopBuilder::Renumber()
{
    CTrackedArray<int> position;
    if (!position.Allocate(static_cast<size_t>(m_N) + 1))
        return PopInsufficientMemory("P-G-24");
    // Maps no parent to no parent, so the links below need no test for 0.
    position[0] = 0;
    for (int k = 0; k < m_N; ++k)
        position[m_order[k]] = k + 1;
    // The links must be translated before the swaps, which turn position into the identity.
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = Indi(i);
        p->m_nPop = position[i];
        p->m_nSire = position[p->m_nSire];
        p->m_nDam = position[p->m_nDam];
    }
    m_order.Release();
    // Each individual goes to its population number in place: every swap puts one where it
    // belongs.
    CPop::CIndi* indis = m_pop.m_indis.Get();
    for (int i = 1; i <= m_N; ++i)
        while (position[i] != i) {
            const int j = position[i];
            // For m_order 3, 1, 2 position is 2, 3, 1. At i = 1 slots 1 and 2 are swapped, then 1
            // and 3, and all are in place.
            std::swap(indis[i], indis[j]);
            std::swap(position[i], position[j]);
        }
    // From here on the population counts its individuals, and the later steps use GetIndi.
    m_pop.m_nIndis = m_N;
    // Individuals not in the visiting sequence are numbered on after it, in population order.
    int V = 0;
    // With places 1 to 5 given, the first individual without one gets 6.
    for (int n = 1; n <= m_N; ++n)
        V = std::max(V, indis[n].m_nVisit);
    for (int n = 1; n <= m_N; ++n)
        if (!indis[n].m_nVisit)
            indis[n].m_nVisit = ++V;
    return CString();
}

CString CPopBuilder::MakeLookups()
{
    static const char* const codes[popKindCount] = {"P-G-25", "P-G-26", "P-G-27"};
    // Each kind's table has room for its own individuals only.
    size_t counts[popKindCount] = {};
    for (int i = 1; i <= m_N; ++i)
        ++counts[KindOf(*m_pop.GetIndi(i))];
    for (int kind = 0; kind < popKindCount; ++kind) {
        CPop::CKindBlock& block = m_pop.m_kinds[kind];
        // A kind without individuals still gets one slot, and its m_nPairs is 0.
        if (!block.m_lookup.Allocate(std::max<size_t>(counts[kind], 1)))
            return PopInsufficientMemory(codes[kind]);
        int n = 0;
        for (int i = 1; i <= m_N; ++i) {
            const CPop::CIndi* p = m_pop.GetIndi(i);
            if (KindOf(*p) == kind)
                block.m_lookup[static_cast<size_t>(n++)] = {p->m_nEntry, i};
        }
        // Sorted by entry number, so that an entry can be searched for in it.
        std::sort(block.m_lookup.Get(), block.m_lookup.Get() + n,
                  [](const CPopNumberPair& a, const CPopNumberPair& b) { return a.m_nKey < b.m_nKey; });
        block.m_nPairs = n;
    }
    return CString();
}

// Counts the links, cuts one block into a slice for each parent, then fills the slices. It runs
// after Renumber, as the lists hold population numbers; these are met in rising order, so each
// list is sorted. Matings are nobody's offspring here.
CString CPopBuilder::MakeOffspring()
{
    CString text;
    size_t links = 0;
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = m_pop.GetIndi(i);
        if (!p->IsAnimal())
            continue;
        if (p->m_nSire) {
            ++m_pop.GetIndi(p->m_nSire)->m_nOffspring;
            ++links;
        }
        if (p->m_nDam) {
            ++m_pop.GetIndi(p->m_nDam)->m_nOffspring;
            ++links;
        }
    }
    if (!links)
        return text;
    if (!m_pop.m_offspring.Allocate(links))
        return PopInsufficientMemory("P-G-28");
    // Each parent's list is filled from its start; the counts are built again as it fills.
    int* block = m_pop.m_offspring.Get();
    size_t next = 0;
    for (int i = 1; i <= m_N; ++i) {
        CPop::CIndi* p = m_pop.GetIndi(i);
        if (!p->m_nOffspring)
            continue;
        if (next + static_cast<size_t>(p->m_nOffspring) > links) {
            FormatPopInternalError(text, "Animal offspring memory overflow [P-G-29].");
            return text;
        }
        // If individual 1 has two offspring and 2 has one, the slices start at 0 and 2 in a block
        // of 3.
        p->m_pOffspring = block + next;
        next += static_cast<size_t>(p->m_nOffspring);
    }
    // The counts are built again as the lists fill.
    for (int i = 1; i <= m_N; ++i)
        m_pop.GetIndi(i)->m_nOffspring = 0;
    const int* end = block + links;
    for (int i = 1; i <= m_N; ++i) {
        const CPop::CIndi* c = m_pop.GetIndi(i);
        if (!c->IsAnimal())
            continue;
        for (int dam = 0; dam < 2; ++dam) {
            const int parent = dam ? c->m_nDam : c->m_nSire;
            if (!parent)
                continue;
            CPop::CIndi* p = m_pop.GetIndi(parent);
            if (p->m_pOffspring + p->m_nOffspring >= end) {
                FormatPopInternalError(text, dam ? "Animal offspring memory overflow [P-G-31]."
                                                 : "Animal offspring memory overflow [P-G-30].");
                return text;
            }
            // The count doubles as the place of the next free slot in the parent's slice.
            const_cast<int*>(p->m_pOffspring)[p->m_nOffspring++] = i;
        }
    }
    return text;
}
