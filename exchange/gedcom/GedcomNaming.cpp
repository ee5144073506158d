// Map: the parts that identify an individual and an animal, and how they fit; the naming: the
// animals of the file's names, the groups of one name, the rounds of deciding, the questions, the
// names given and what the report says.
#include "exchange/gedcom/GedcomNaming.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "fields/DateFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomFamilies.h"
#include "exchange/import/ImportContext.h"
#include "exchange/import/ImportKeyIndex.h"
#include "exchange/import/ImportQuestions.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// The parts that tell an individual of the file from another of its name, and an animal of the
// database from another: the sex, the birth date, the sire and the dam. Each is unknown or known;
// two known ones agree or differ.
enum : unsigned { kSexPart = 1, kBornPart = 2, kSirePart = 4, kDamPart = 8 };
constexpr unsigned kParentParts[2] = {kSirePart, kDamPart};
constexpr EField kParentLinks[2] = {a_refanimal_father, a_refanimal_mother};

// An individual: its sex and birth date, and the individuals of its sire and dam (kNone: none
// named), with the hashes of the names their animals will have.
struct CIndividualId {
    int nSex = 0;   // 0 unknown, 1 male, 2 female
    CDateYMD born;  // year 0: unknown; month or day 0: not given
    uint32_t parents[2] = {kNone, kNone};
    uint64_t parentHashes[2] = {0, 0};
};

// An animal of the database: its sex, birth date and parents (ENTRY_NONE: none), with the
// hashes of the parents' names without their numbers.
struct CAnimalId {
    int nSex = 0;
    CDateYMD born;
    int parents[2] = {ENTRY_NONE, ENTRY_NONE};
    uint64_t parentHashes[2] = {0, 0};
};

// How an individual and an animal of its name compare: the known parts alike, and those that
// differ.
struct CFit {
    int nAgree = 0;
    int nDiffer = 0;
    unsigned differ = 0;  // the parts that differ
    BOOL IsLike(const CFit& other) const { return nAgree == other.nAgree && nDiffer == other.nDiffer; }
    // Fewer parts that differ first, then more parts alike.
    BOOL IsBetter(const CFit& other) const
    {
        return nDiffer != other.nDiffer ? nDiffer < other.nDiffer : nAgree > other.nAgree;
    }
};

// A date given more closely on one side agrees with the part the other gives.
BOOL DatesDiffer(const CDateYMD& a, const CDateYMD& b)
{
    return a.m_year != b.m_year || (a.m_month && b.m_month && a.m_month != b.m_month) ||
           (a.m_day && b.m_day && a.m_day != b.m_day);
}

// A name the import gives an individual beyond the first of its name: the name followed by
// "(n)", n from 2. nNumber is n, 0 for a name without one.
CString StripNameNumber(const CString& name, int& nNumber)
{
    nNumber = 0;
    const int n = name.GetLength();
    if (n < 4 || name[n - 1] != ')')
        return name;
    int open = n - 2;
    while (open > 0 && name[open] >= '0' && name[open] <= '9')
        --open;
    if (name[open] != '(' || open == n - 2 || open == 0 || name[open + 1] == '0' || n - 2 - open > 9)
        return name;
    int number = 0;
    if (!StrToInt(name.Mid(open + 1, n - 2 - open), number) || number < 2)
        return name;
    nNumber = number;
    return name.Left(open);
}

// "a", "a and b", "a, b and c".
CString JoinAnd(const std::vector<CString>& parts)
{
    CString joined;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            joined += k + 1 == parts.size() ? " and " : ", ";
        joined += parts[k];
    }
    return joined;
}

// Gives each individual of the file the name its animal will have. An individual is found again
// in the database by what identifies it: among the animals of its name (and of its name with a
// number, as an earlier import made them), the one whose sex, birth date, sire and dam agree with
// it, the most of them known, its sire and dam compared by the animals they are found as; where
// none agrees in every part, the one that differs in the fewest parts (its birth date, sire or dam;
// never its sex), unless another individual of the file fits that one better; never by its place
// in the file. Individuals no animal is are
// new animals: the first of its name keeps the name where no animal has it, the others get "(2)",
// "(3)" ..., the first that no individual and no animal has, and are named in the report. Where
// animals fit alike, or where the animal taken differs, the user chooses in manual mode ("Resolve
// Ambiguity"), and in automatic mode the first is taken and the report says so, with what
// differs. nameOf gives the name the animal will have (the name column's reading of the
// individual's name; null: the name itself).
class CGedcomNaming {
public:
    CGedcomNaming(CGedcomFamilies& families, const CGedcomText& text,
                  const std::function<CString(const CString&)>& nameOf, CReg& animals, const CImportContext& context)
        : m_families(families), m_text(text), m_nameOf(nameOf), m_animals(animals), m_context(context),
          m_report(context.m_report)
    {}

    void Run()
    {
        ReadAnimalNames();
        IndexNames();
        if (m_byHash.empty())
            return;
        ReadCandidates();
        CollectGroups();
        Decide();
        for (CGroup& group : m_groups)
            NameGroup(group);
        EmitMessages();
    }

private:
    struct CCandidate {
        int nEntry = ENTRY_NONE;
        int nNumber = 0;  // the "(n)" of its name, 0 for none
        CString base;     // its name without that
    };
    // What was decided for an individual, and how: the report and the questions say it.
    enum class EHow {
        none,        // no animal of its name was free for it
        agree,       // the animal agrees in every known part
        tie,         // animals agree alike: the first was taken
        least,       // none agrees in every part: the one that differs least was taken
        chosen,      // the user chose among animals alike, or among those that differ least
        chosenNone,  // the user chose none of those
        bulk,        // found among many of its name by all that identifies it
    };
    struct CDecision {
        int nCandidate = -1;  // -1: a new animal
        EHow how = EHow::none;
        CFit fit;
        std::vector<size_t> alike;  // the candidates that fit alike, asked about or named
        BOOL bOtherSex = FALSE;     // an animal of its name is of the other sex
    };
    // The individuals of one name (in file order) and the animals of the database they may be.
    struct CGroup {
        uint64_t hash = 0;
        CString name;
        std::vector<size_t> members;
        std::vector<CCandidate> candidates;  // by the number of their names
        std::vector<CAnimalId> animals;      // of the candidates
        std::set<int> numbersTaken;          // by animals of the database
        std::vector<CDecision> decisions;    // of the members
        int nBulkFound = 0;
    };
    struct CMessage {
        size_t nIndividual;
        EImportSeverity severity;
        CString text;  // with nOther: the text before that individual's line, and tail after it
        size_t nOther = SIZE_MAX;
        CString tail;
    };

    static BOOL Same(const CString& a, const CString& b) { return MatchText(a, b, MT_EXACT | MT_NOCASE); }
    void Say(size_t i, EImportSeverity severity, const CString& text)
    {
        m_messages.push_back({i, severity, text, SIZE_MAX, CString()});
    }
    static uint64_t HashOf(const CString& s) { return CImportKeyIndex::FoldedHash(s.GetString(), s.GetLength()); }

    CString AnimalName(size_t i) const { return m_nameOf ? m_read[i] : ToCString(m_families.FileName(i)); }
    // The name the animal of an individual will have with the number (0: none).
    CString NumberedName(size_t i, int nNumber) const
    {
        if (nNumber == 0)
            return AnimalName(i);
        CString suffix;
        suffix.Format("(%d)", nNumber);
        const CString fileName = ToCString(m_families.FileName(i)) + suffix;
        return m_nameOf ? m_nameOf(fileName) : fileName;
    }

    // The name column's reading of every individual's name, once each.
    void ReadAnimalNames()
    {
        if (!m_nameOf)
            return;
        m_read.resize(m_families.individuals.size());
        for (size_t i = 0; i < m_families.individuals.size(); ++i)
            if (m_families.HasName(i))
                m_read[i] = m_nameOf(ToCString(m_families.FileName(i)));
    }
    void IndexNames()
    {
        for (size_t i = 0; i < m_families.individuals.size(); ++i)
            if (m_families.HasName(i)) {
                const CString name = AnimalName(i);
                if (!name.IsEmpty())
                    m_byHash.emplace_back(HashOf(name), i);
            }
        std::sort(m_byHash.begin(), m_byHash.end());
    }
    BOOL IsFileHash(uint64_t h) const
    {
        const auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, size_t(0)));
        return it != m_byHash.end() && it->first == h;
    }
    // The animals of the database whose name, or whose name without its number, an individual's
    // name may be: one read of every animal's name, keeping only those.
    void ReadCandidates()
    {
        if (m_animals.GetEntCount() == 0)
            return;
        CEntFieldValPtr holder;
        for (int e = m_animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
             e = m_animals.m_allocMap.FindNextEnt(e + 1)) {
            m_animals.GetEntFieldVal(holder, e, a_str_name);
            const auto* pName = dynamic_cast<const CTextFieldVal*>(holder.Get());
            if (!pName || pName->IsNull() || pName->m_strText.IsEmpty())
                continue;
            // An animal is of its whole name, and of its name without a number.
            const CString& name = pName->m_strText;
            int nNumber = 0;
            const CString base = StripNameNumber(name, nNumber);
            AddCandidate(e, 0, name);
            if (nNumber > 0)
                AddCandidate(e, nNumber, base);
        }
    }

    void AddCandidate(int nEntry, int nNumber, const CString& base)
    {
        const uint64_t h = HashOf(base);
        if (IsFileHash(h))
            m_candidates[h].push_back({nEntry, nNumber, base});
    }

    // The groups of individuals of one name that have anything to decide: several of the name, or
    // animals of the database of the name. The runs of one hash, and in each the groups of one
    // name, in file order.
    void CollectGroups()
    {
        for (size_t run = 0; run < m_byHash.size();) {
            size_t end = run + 1;
            while (end < m_byHash.size() && m_byHash[end].first == m_byHash[run].first)
                ++end;
            const uint64_t hash = m_byHash[run].first;
            // Most names are an individual's own: nothing to decide.
            if (end == run + 1 && !m_candidates.count(hash)) {
                run = end;
                continue;
            }
            std::vector<BOOL> grouped(end - run, FALSE);
            for (size_t j = run; j < end; ++j) {
                if (grouped[j - run])
                    continue;
                CGroup group;
                group.hash = hash;
                group.name = AnimalName(m_byHash[j].second);
                for (size_t k = j; k < end; ++k)
                    if (!grouped[k - run] && Same(AnimalName(m_byHash[k].second), group.name)) {
                        grouped[k - run] = TRUE;
                        group.members.push_back(m_byHash[k].second);
                    }
                if (group.members.size() > 1 || m_candidates.count(hash))
                    AddGroup(std::move(group));
            }
            run = end;
        }
    }
    void AddGroup(CGroup&& group)
    {
        for (const CCandidate& c : m_candidates[group.hash])
            if (Same(c.base, group.name)) {
                group.numbersTaken.insert(c.nNumber);
                // Of animals of one name, the index finds the first.
                if (std::none_of(group.candidates.begin(), group.candidates.end(),
                                 [&](const CCandidate& o) { return o.nNumber == c.nNumber; }))
                    group.candidates.push_back(c);
            }
        // Of animals alike, the one of the lowest number is the first.
        std::sort(group.candidates.begin(), group.candidates.end(),
                  [](const CCandidate& a, const CCandidate& b) { return a.nNumber < b.nNumber; });
        for (const CCandidate& c : group.candidates)
            group.animals.push_back(IdentityOfAnimal(c.nEntry));
        group.decisions.resize(group.members.size());
        m_groups.push_back(std::move(group));
    }

    CIndividualId IdentityOfIndividual(size_t i) const
    {
        CIndividualId id;
        const CGedcomIndividual& individual = m_families.individuals[i];
        if (i < m_families.births.size()) {
            const CGedcomBirth& birth = m_families.births[i];
            id.nSex = birth.nSex;
            if (birth.nBorn)
                id.born = CDateYMD(static_cast<int>(birth.nBorn / 10000), static_cast<int>(birth.nBorn / 100 % 100),
                                   static_cast<int>(birth.nBorn % 100));
        }
        // The families name the first individual of a reference only.
        if (m_families.IsFirstOfId(i)) {
            const CGedcomFamilies::CRefInfo& info = m_families.byRef[individual.nRef];
            const uint32_t refs[2] = {info.nFather, info.nMother};
            for (int k = 0; k < 2; ++k) {
                const uint32_t nParent = m_families.FirstOf(refs[k]);
                if (nParent != kNone && m_families.HasName(nParent)) {
                    id.parents[k] = nParent;
                    id.parentHashes[k] = HashOf(AnimalName(nParent));
                }
            }
        }
        return id;
    }
    CAnimalId IdentityOfAnimal(int nEntry)
    {
        CAnimalId id;
        CEnt* pEnt = m_animals.GetEnt(nEntry);
        if (!pEnt)
            return id;
        if (!pEnt->IsFieldEmpty(a_flag_male))
            id.nSex = pEnt->GetBOOLFieldVal(a_flag_male) ? 1 : 2;
        if (!pEnt->IsFieldEmpty(a_date_birth)) {
            int y = 0, m = 0, d = 0;
            pEnt->GetDateFieldVal(a_date_birth, y, m, d);
            id.born = CDateYMD(y, m, d);
        }
        for (int k = 0; k < 2; ++k) {
            const int nParent = pEnt->GetRefOrDefault(kParentLinks[k], ENTRY_NONE);
            if (nParent != ENTRY_NONE && m_animals.IsEntAllocated(nParent)) {
                id.parents[k] = nParent;
                int nNumber = 0;
                id.parentHashes[k] = HashOf(StripNameNumber(ParentName(nParent), nNumber));
            }
        }
        return id;
    }
    CString ParentName(int nEntry) const { return m_animals.GetEnt(nEntry)->GetTextFieldVal(a_str_name); }

    // The parents compared by their names at first, then by the animals they were found as.
    CFit FitOf(const CIndividualId& individual, const CAnimalId& animal) const
    {
        CFit fit;
        auto part = [&](BOOL bKnown, BOOL bAlike, unsigned bit) {
            if (!bKnown)
                return;
            if (bAlike)
                ++fit.nAgree;
            else {
                ++fit.nDiffer;
                fit.differ |= bit;
            }
        };
        part(individual.nSex && animal.nSex, individual.nSex == animal.nSex, kSexPart);
        part(individual.born.m_year && animal.born.m_year, !DatesDiffer(individual.born, animal.born), kBornPart);
        for (int k = 0; k < 2; ++k)
            if (individual.parents[k] != kNone && animal.parents[k] != ENTRY_NONE)
                part(TRUE,
                     m_bByAnimals ? m_found[individual.parents[k]] == animal.parents[k]
                                  : individual.parentHashes[k] == animal.parentHashes[k],
                     kParentParts[k]);
        return fit;
    }

    // Which individual is which animal, group by group. A parent found again changes what its
    // children are compared by, so the groups are decided again until no individual is found as
    // another animal than the time before; then, in manual mode, the groups where animals fit
    // alike or differ once more, with the questions.
    static constexpr int kMaxRounds = 8;
    void Decide()
    {
        if (m_candidates.empty())
            return;
        m_found.assign(m_families.individuals.size(), ENTRY_NONE);
        std::vector<uint32_t> groupOf(m_families.individuals.size(), kNone);
        for (size_t g = 0; g < m_groups.size(); ++g)
            if (!m_groups[g].candidates.empty())
                for (size_t i : m_groups[g].members)
                    groupOf[i] = static_cast<uint32_t>(g);
        std::vector<char> changed(m_families.individuals.size(), 1);
        for (int round = 0; round < kMaxRounds; ++round) {
            m_bByAnimals = round > 0;
            std::vector<char> changedNow(m_families.individuals.size(), 0);
            BOOL bAny = FALSE;
            for (CGroup& group : m_groups) {
                if (group.candidates.empty())
                    continue;
                // Again only where a member's parent may be found as an animal of the database,
                // and after the first time by the animals, only where one was found otherwise.
                BOOL bAgain = round == 0;
                for (size_t g = 0; g < group.members.size() && !bAgain; ++g) {
                    const CIndividualId id = IdentityOfIndividual(group.members[g]);
                    for (const uint32_t p : id.parents)
                        bAgain = bAgain || (p != kNone && groupOf[p] != kNone && (round == 1 || changed[p]));
                }
                if (bAgain && DecideGroup(group, FALSE, changedNow))
                    bAny = TRUE;
            }
            changed.swap(changedNow);
            if (!bAny && round > 0)
                break;
        }
        if (m_context.m_options.bAutomaticMode || !m_animals.FindIndex("d-uniq"))
            return;
        std::vector<char> unused(m_families.individuals.size(), 0);
        for (CGroup& group : m_groups)
            if (std::any_of(group.decisions.begin(), group.decisions.end(),
                            [](const CDecision& d) { return d.how == EHow::tie || d.how == EHow::least; }))
                DecideGroup(group, TRUE, unused);
    }

    // The members' animals decided anew; TRUE when a member is found as another animal than
    // before (marked in changed).
    BOOL DecideGroup(CGroup& group, BOOL bAsk, std::vector<char>& changed)
    {
        for (const CDecision& d : group.decisions)
            if (d.nCandidate >= 0)
                m_claimed.erase(group.candidates[static_cast<size_t>(d.nCandidate)].nEntry);
        std::vector<CDecision> decisions(group.members.size());
        if (group.members.size() * group.candidates.size() > kMaxPairs)
            MatchByKeys(group, decisions);
        else
            Match(group, decisions, bAsk);
        BOOL bChanged = FALSE;
        for (size_t g = 0; g < group.members.size(); ++g) {
            const int c = decisions[g].nCandidate;
            const int nEntry = c >= 0 ? group.candidates[static_cast<size_t>(c)].nEntry : ENTRY_NONE;
            const size_t i = group.members[g];
            if (m_found[i] != nEntry) {
                m_found[i] = nEntry;
                changed[i] = 1;
                bChanged = TRUE;
            }
        }
        group.decisions.swap(decisions);
        return bChanged;
    }

    // Groups of more pairs than this are matched by whole agreement alone, without questions (a
    // file of thousands of "Unknown" individuals found again among as many animals), so that the
    // time grows with the group, not with its square.
    static constexpr size_t kMaxPairs = 4096;

    BOOL IsFree(const CGroup& group, const std::vector<BOOL>& taken, size_t c) const
    {
        return !taken[c] && !m_claimed.count(group.candidates[c].nEntry);
    }
    void Take(CGroup& group, std::vector<BOOL>& taken, CDecision& decision, size_t c)
    {
        decision.nCandidate = static_cast<int>(c);
        taken[c] = TRUE;
        m_claimed.insert(group.candidates[c].nEntry);
    }

    // The animals by all that identifies them, each taken by the first individual alike.
    void MatchByKeys(CGroup& group, std::vector<CDecision>& decisions)
    {
        using CKey = std::tuple<int, int, int, int, int64_t, int64_t>;
        auto parentKey = [&](const CIndividualId& id, int k) -> int64_t {
            if (id.parents[k] == kNone)
                return -1;
            if (!m_bByAnimals)
                return static_cast<int64_t>(id.parentHashes[k] >> 1);
            const int nFound = m_found[id.parents[k]];
            return nFound == ENTRY_NONE ? -2 : nFound;  // a new animal is no animal of the database
        };
        auto animalParentKey = [&](const CAnimalId& id, int k) -> int64_t {
            if (id.parents[k] == ENTRY_NONE)
                return -1;
            return m_bByAnimals ? id.parents[k] : static_cast<int64_t>(id.parentHashes[k] >> 1);
        };
        std::map<CKey, std::deque<size_t>> byKey;
        for (size_t c = 0; c < group.candidates.size(); ++c) {
            const CAnimalId& a = group.animals[c];
            byKey[CKey(a.nSex, a.born.m_year, a.born.m_month, a.born.m_day, animalParentKey(a, 0),
                       animalParentKey(a, 1))]
                .push_back(c);
        }
        std::vector<BOOL> taken(group.candidates.size(), FALSE);
        group.nBulkFound = 0;
        for (size_t g = 0; g < group.members.size(); ++g) {
            const CIndividualId id = IdentityOfIndividual(group.members[g]);
            auto it = byKey.find(
                CKey(id.nSex, id.born.m_year, id.born.m_month, id.born.m_day, parentKey(id, 0), parentKey(id, 1)));
            while (it != byKey.end() && !it->second.empty() && !IsFree(group, taken, it->second.front()))
                it->second.pop_front();
            if (it != byKey.end() && !it->second.empty()) {
                Take(group, taken, decisions[g], it->second.front());
                decisions[g].how = EHow::bulk;
                ++group.nBulkFound;
            }
        }
    }

    // The pairs of individual and animal, the best fits first: those that agree in every known
    // part (the most known first), then those that differ in the fewest parts. An individual that
    // two free animals fit alike is a tie; one that no free animal agrees with in every part takes
    // the one that differs least. Asked (bAsk): the user chooses in both.
    void Match(CGroup& group, std::vector<CDecision>& decisions, BOOL bAsk)
    {
        struct CPair {
            CFit fit;
            size_t g, c;
        };
        std::vector<CPair> pairs;
        std::vector<std::vector<CPair>> fits(group.members.size());  // each individual's pairs
        for (size_t g = 0; g < group.members.size(); ++g) {
            const CIndividualId id = IdentityOfIndividual(group.members[g]);
            for (size_t c = 0; c < group.candidates.size(); ++c) {
                const CFit fit = FitOf(id, group.animals[c]);
                // An animal of the other sex is another animal: the individual's children would
                // take it as a parent of the wrong sex.
                if (fit.differ & kSexPart) {
                    decisions[g].bOtherSex = TRUE;
                    continue;
                }
                pairs.push_back({fit, g, c});
                fits[g].push_back(pairs.back());
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const CPair& a, const CPair& b) { return a.fit.IsBetter(b.fit); });
        std::vector<BOOL> taken(group.candidates.size(), FALSE), decided(group.members.size(), FALSE);
        for (const CPair& p : pairs) {
            if (decided[p.g] || !IsFree(group, taken, p.c))
                continue;
            decided[p.g] = TRUE;
            CDecision& d = decisions[p.g];
            d.fit = p.fit;
            for (const CPair& q : fits[p.g])
                if (q.fit.IsLike(p.fit) && IsFree(group, taken, q.c))
                    d.alike.push_back(q.c);
            d.how = p.fit.nDiffer > 0 ? EHow::least : d.alike.size() > 1 ? EHow::tie : EHow::agree;
            int c = static_cast<int>(d.alike[0]);
            if (bAsk && d.how != EHow::agree) {
                c = Ask(group, p.g, d);
                d.how = c >= 0 ? EHow::chosen : EHow::chosenNone;
            }
            if (c >= 0)
                Take(group, taken, d, static_cast<size_t>(c));
        }
    }

    // What differs between the individual and the candidate: "its Date of Birth (… in the file,
    // … in the database)", each part so.
    CString DescribeDifferences(const CGroup& group, size_t g, size_t c) const
    {
        const CIndividualId id = IdentityOfIndividual(group.members[g]);
        const CAnimalId& animal = group.animals[c];
        const unsigned differ = FitOf(id, animal).differ;
        std::vector<CString> parts;
        auto part = [&](EField field, const CString& inFile, const CString& inDatabase) {
            parts.push_back("its " + m_animals.GetFieldLongLabel(field) + " (" + inFile + " in the file, " +
                            inDatabase + " in the database)");
        };
        auto dateText = [](const CDateYMD& date) {
            CDateFieldVal value(a_date_birth);
            value.SetValue(date);
            return value.GetText(nullptr);
        };
        if (differ & kBornPart)
            part(a_date_birth, dateText(id.born), dateText(animal.born));
        for (int k = 0; k < 2; ++k)
            if (differ & kParentParts[k])
                part(kParentLinks[k], "\"" + AnimalName(id.parents[k]) + "\"",
                     "\"" + ParentName(animal.parents[k]) + "\"");
        return JoinAnd(parts);
    }
    // The candidates' names, quoted: "\"Pip\" and \"Pip(2)\"".
    CString CandidateNames(const CGroup& group, size_t g, const std::vector<size_t>& which) const
    {
        std::vector<CString> names;
        for (size_t c : which)
            names.push_back("\"" + NumberedName(group.members[g], group.candidates[c].nNumber) + "\"");
        return JoinAnd(names);
    }

    // The user's choice among the animals that fit the individual alike, or that differ from it
    // least: the candidate chosen, -1 for none (a new animal). Only those animals are listed.
    int Ask(const CGroup& group, size_t g, const CDecision& d)
    {
        CRegIndex* pIndex = m_animals.FindIndex("d-uniq");
        if (!pIndex)
            return static_cast<int>(d.alike[0]);
        const size_t i = group.members[g];
        const int nLine = FindIndividualLines(m_text, {i})[0];
        CString message;
        if (d.how == EHow::tie) {
            message.Format(ExpandTermsInFormat("The individual \"%s\" of line %d agrees alike with the ~animals~ %s "
                                               "of the database. Please select the ~animal~ that it is."),
                           AnimalName(i).GetString(), nLine, CandidateNames(group, g, d.alike).GetString());
        } else {
            std::vector<CString> listed;
            for (size_t c : d.alike)
                listed.push_back("\"" + NumberedName(i, group.candidates[c].nNumber) + "\" differs in " +
                                 DescribeDifferences(group, g, c));
            CString each;
            for (size_t k = 0; k < listed.size(); ++k)
                each += (k ? "; " : "") + listed[k];
            message.Format(ExpandTermsInFormat("No ~animal~ of the database has the sex, birth date and parents of "
                                               "the individual \"%s\" of line %d. Of those of its name, %s: %s. "
                                               "Please select the ~animal~ that it is."),
                           AnimalName(i).GetString(), nLine,
                           listed.size() == 1 ? "the one that differs from it least is listed"
                                              : "those that differ from it least are listed",
                           each.GetString());
        }
        message += ExpandTerms("\n\nNOTE: If it is none of them, click Cancel and it is imported as a new ~animal~.");
        std::vector<int> offered;
        for (size_t c : d.alike)
            offered.push_back(group.candidates[c].nEntry);
        const int nChosen =
            m_context.m_questions.SelectAmong(m_animals, *pIndex, offered, "Resolve Ambiguity", message);
        for (size_t c : d.alike)
            if (group.candidates[c].nEntry == nChosen)
                return static_cast<int>(c);
        return -1;
    }

    // The names of the group's animals, and what the report says of them.
    void NameGroup(CGroup& group)
    {
        const std::vector<size_t>& members = group.members;
        const BOOL bSmall = members.size() * group.candidates.size() <= kMaxPairs;
        if (group.nBulkFound > 0) {
            CString message;
            message.Format(ExpandTermsInFormat("%s: %d individuals of this name were found again among the %d "
                                               "~animals~ of this name in the database, each as one whose sex, "
                                               "birth date and parents are all as the individual's."),
                           AnimalName(members[0]).GetString(), group.nBulkFound,
                           static_cast<int>(group.candidates.size()));
            Say(members[0], importWarning, message);
        }
        // The new animals: the first keeps the name where no animal has it.
        BOOL bNameFree = !group.numbersTaken.count(0);
        size_t nFirstNew = SIZE_MAX;
        for (size_t g = 0; g < members.size(); ++g) {
            const size_t i = members[g];
            const CDecision& d = group.decisions[g];
            if (d.nCandidate >= 0) {
                const CCandidate& c = group.candidates[static_cast<size_t>(d.nCandidate)];
                m_families.individuals[i].nNumber = static_cast<uint32_t>(c.nNumber);
                SayFound(group, g, NumberedName(i, c.nNumber));
                continue;
            }
            CString unique;
            if (bNameFree) {
                bNameFree = FALSE;
                nFirstNew = i;
                unique = AnimalName(i);
            } else {
                int& n = m_nextNumber.try_emplace(members[0], 2).first->second;
                for (;; ++n) {
                    unique = NumberedName(i, n);
                    if (!group.numbersTaken.count(n) && !unique.IsEmpty() && !Taken(unique))
                        break;
                }
                m_families.individuals[i].nNumber = static_cast<uint32_t>(n);
                ++n;
                m_made.emplace(HashOf(unique), unique);
            }
            CString message;
            if (d.how == EHow::chosenNone) {
                message.Format(ExpandTermsInFormat("%s: none of the ~animals~ %s of the database was chosen for this "
                                                   "individual; it was imported as \"%s\"."),
                               AnimalName(i).GetString(), CandidateNames(group, g, d.alike).GetString(),
                               unique.GetString());
                Say(i, importWarning, message);
            } else if (i == nFirstNew) {
                continue;
            } else if (nFirstNew != SIZE_MAX) {
                // A warning, so that the report is shown: the animal's name is not the file's.
                m_messages.push_back({i, importWarning, AnimalName(i) + ": another individual of the file (line ",
                                      nFirstNew, ") has the same name; this one was imported as \"" + unique + "\"."});
            } else if (bSmall) {
                message.Format(ExpandTermsInFormat(d.bOtherSex ? "%s: each ~animal~ of this name in the database is "
                                                                 "of the other sex or another individual of the "
                                                                 "file; this one was imported as \"%s\"."
                                                               : "%s: each ~animal~ of this name in the database is "
                                                                 "another individual of the file; this one was "
                                                                 "imported as \"%s\"."),
                               AnimalName(i).GetString(), unique.GetString());
                Say(i, importWarning, message);
            } else {
                message.Format(ExpandTermsInFormat("%s: no ~animal~ of this name in the database has the sex, birth "
                                                   "date and parents of this individual; it was imported as "
                                                   "\"%s\"."),
                               AnimalName(i).GetString(), unique.GetString());
                Say(i, importWarning, message);
            }
        }
    }

    // What the report says of an individual found as an animal of the database: nothing where
    // its name is its own and the animal agrees.
    void SayFound(const CGroup& group, size_t g, const CString& found)
    {
        const size_t i = group.members[g];
        const CDecision& d = group.decisions[g];
        CString message;
        switch (d.how) {
        case EHow::agree:
            if (group.members.size() == 1 && group.candidates.size() == 1)
                return;
            message.Format(ExpandTermsInFormat("%s: found in the database as the ~animal~ \"%s\", whose sex, "
                                               "birth date and parents agree with this individual."),
                           AnimalName(i).GetString(), found.GetString());
            Say(i, importNote, message);
            return;
        case EHow::tie:
            message.Format(ExpandTermsInFormat("%s: the ~animals~ %s of the database agree with this individual "
                                               "alike; it was taken for \"%s\"."),
                           AnimalName(i).GetString(), CandidateNames(group, g, d.alike).GetString(), found.GetString());
            Say(i, importWarning, message);
            return;
        case EHow::least:
            message.Format(ExpandTermsInFormat("%s: no ~animal~ of this name in the database has the sex, birth date "
                                               "and parents of this individual; it was taken for \"%s\", which "
                                               "differs from it least, in %s."),
                           AnimalName(i).GetString(), found.GetString(),
                           DescribeDifferences(group, g, static_cast<size_t>(d.nCandidate)).GetString());
            Say(i, importWarning, message);
            return;
        case EHow::chosen:
            if (d.fit.nDiffer > 0)
                message.Format(ExpandTermsInFormat("%s: it was taken for the ~animal~ \"%s\" of the database, as "
                                                   "chosen, which differs from it in %s."),
                               AnimalName(i).GetString(), found.GetString(),
                               DescribeDifferences(group, g, static_cast<size_t>(d.nCandidate)).GetString());
            else
                message.Format(ExpandTermsInFormat("%s: the ~animals~ %s of the database agree with this individual "
                                                   "alike; it was taken for \"%s\", as chosen."),
                               AnimalName(i).GetString(), CandidateNames(group, g, d.alike).GetString(),
                               found.GetString());
            Say(i, importNote, message);
            return;
        default:
            return;
        }
    }

    // Whether an individual of the file has the name, or this import gave it already.
    BOOL Taken(const CString& name) const
    {
        const uint64_t h = HashOf(name);
        for (auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, size_t(0)));
             it != m_byHash.end() && it->first == h; ++it)
            if (Same(AnimalName(it->second), name))
                return TRUE;
        const auto range = m_made.equal_range(h);
        for (auto it = range.first; it != range.second; ++it)
            if (Same(it->second, name))
                return TRUE;
        return FALSE;
    }

    // The messages in file order, each with the lines it names, found in one pass.
    void EmitMessages()
    {
        if (m_messages.empty())
            return;
        std::stable_sort(m_messages.begin(), m_messages.end(),
                         [](const CMessage& a, const CMessage& b) { return a.nIndividual < b.nIndividual; });
        std::vector<size_t> named;
        for (const CMessage& m : m_messages)
            named.insert(named.end(), {m.nIndividual, m.nOther == SIZE_MAX ? m.nIndividual : m.nOther});
        const std::vector<int> lines = FindIndividualLines(m_text, named);
        for (size_t k = 0; k < m_messages.size(); ++k) {
            const CMessage& m = m_messages[k];
            const CString text = m.nOther == SIZE_MAX ? m.text : m.text + IntToStr(lines[2 * k + 1]) + m.tail;
            m_report.Add(m.severity, m_context.GetPlace(lines[2 * k]), text);
        }
    }

    CGedcomFamilies& m_families;
    const CGedcomText& m_text;
    const std::function<CString(const CString&)>& m_nameOf;
    CReg& m_animals;
    const CImportContext& m_context;
    CImportReport& m_report;
    std::vector<CString> m_read;                        // the animals' names, where they are not the file's
    std::vector<std::pair<uint64_t, size_t>> m_byHash;  // the names by their folded hash, then file order
    std::unordered_map<uint64_t, std::vector<CCandidate>> m_candidates;  // by the hash of their name
    std::vector<CGroup> m_groups;
    std::vector<int> m_found;   // by individual: the animal it is found as, ENTRY_NONE for a new one
    BOOL m_bByAnimals = FALSE;  // the parents are compared by the animals they are found as
    std::set<int> m_claimed;    // animals found as an individual
    std::unordered_multimap<uint64_t, CString> m_made;  // the names given here
    // The next number to try for each name, by its first individual: a number tried before stays
    // taken, so that a name that many individuals share is made unique in time that grows with them.
    std::unordered_map<size_t, int> m_nextNumber;
    std::vector<CMessage> m_messages;
};

}  // namespace

void NameGedcomIndividuals(CGedcomFamilies& families, const CGedcomText& text,
                           const std::function<CString(const CString&)>& nameOf, CReg& animals,
                           const CImportContext& context)
{
    CGedcomNaming(families, text, nameOf, animals, context).Run();
}
