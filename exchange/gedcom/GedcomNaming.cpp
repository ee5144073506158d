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

// What tells an individual of the file from another of its name, and an animal of the database
// from another: the sex, the birth date and the parents' names. Each is unknown (0, or empty) or
// known; two known ones agree or differ.
struct CIdentity {
    int nSex = 0;               // 0 unknown, 1 male, 2 female
    CDateYMD born;              // year 0: unknown; month or day 0: not given
    CString sireName, damName;  // empty: unknown

    // -1 when a known part differs (another individual), else the number of known parts alike.
    int Agreement(const CIdentity& other) const
    {
        int n = 0;
        if (nSex && other.nSex) {
            if (nSex != other.nSex)
                return -1;
            ++n;
        }
        if (born.m_year && other.born.m_year) {
            // A date given more closely on one side agrees with the part the other gives.
            const BOOL bDiffer = born.m_year != other.born.m_year ||
                                 (born.m_month && other.born.m_month && born.m_month != other.born.m_month) ||
                                 (born.m_day && other.born.m_day && born.m_day != other.born.m_day);
            if (bDiffer)
                return -1;
            ++n;
        }
        for (const auto& [mine, theirs] : {std::pair{&sireName, &other.sireName}, std::pair{&damName, &other.damName}})
            if (!mine->IsEmpty() && !theirs->IsEmpty()) {
                if (!MatchText(*mine, *theirs, MT_EXACT | MT_NOCASE))
                    return -1;
                ++n;
            }
        return n;
    }
};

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

// Gives each individual of the file the name its animal will have. An individual is found again
// in the database by what identifies it: among the animals of its name (and of its name with a
// number, as an earlier import made them), the one whose sex, birth date and parents agree with
// it, the most of them known; never by its place in the file. Individuals no animal is are new
// animals: the first of its name keeps the name where no animal has it, the others get "(2)",
// "(3)" ..., the first that no individual and no animal has, and are named in the report. Where
// animals agree alike, the user chooses in manual mode ("Resolve Ambiguity"), and in automatic
// mode the first is taken and the report says so. nameOf gives the name the animal will have (the
// name column's reading of the individual's name; null: the name itself).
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
        // The runs of one hash, and in each the groups of one name, in file order.
        for (size_t run = 0; run < m_byHash.size();) {
            size_t end = run + 1;
            while (end < m_byHash.size() && m_byHash[end].first == m_byHash[run].first)
                ++end;
            // Most names are an individual's own: nothing to decide.
            if (end == run + 1 && !m_candidates.count(m_byHash[run].first)) {
                run = end;
                continue;
            }
            std::vector<BOOL> grouped(end - run, FALSE);
            for (size_t j = run; j < end; ++j) {
                if (grouped[j - run])
                    continue;
                std::vector<size_t> group;
                const CString name = AnimalName(m_byHash[j].second);
                for (size_t k = j; k < end; ++k)
                    if (!grouped[k - run] && Same(AnimalName(m_byHash[k].second), name)) {
                        grouped[k - run] = TRUE;
                        group.push_back(m_byHash[k].second);
                    }
                if (group.size() > 1 || m_candidates.count(m_byHash[j].first))
                    NameGroup(m_byHash[j].first, name, group);
            }
            run = end;
        }
        EmitMessages();
    }

private:
    struct CCandidate {
        int nEntry = ENTRY_NONE;
        int nNumber = 0;  // the "(n)" of its name, 0 for none
        CString base;     // its name without that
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

    CIdentity IdentityOfIndividual(size_t i) const
    {
        CIdentity id;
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
            for (const auto& [nRef, pName] :
                 {std::pair{info.nFather, &id.sireName}, std::pair{info.nMother, &id.damName}}) {
                const uint32_t nParent = m_families.FirstOf(nRef);
                if (nParent != kNone && m_families.HasName(nParent))
                    *pName = AnimalName(nParent);
            }
        }
        return id;
    }
    CIdentity IdentityOfAnimal(int nEntry)
    {
        CIdentity id;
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
        for (const auto& [link, pName] :
             {std::pair{a_refanimal_father, &id.sireName}, std::pair{a_refanimal_mother, &id.damName}}) {
            const int nParent = pEnt->GetRefOrDefault(link, ENTRY_NONE);
            if (nParent != ENTRY_NONE && m_animals.IsEntAllocated(nParent)) {
                int nNumber = 0;
                *pName = StripNameNumber(m_animals.GetEnt(nParent)->GetTextFieldVal(a_str_name), nNumber);
            }
        }
        return id;
    }

    // The individuals of one name (in file order) and the animals they may be.
    void NameGroup(uint64_t hash, const CString& name, const std::vector<size_t>& group)
    {
        std::vector<CCandidate> candidates;
        std::set<int> numbersTaken;  // by animals of the database
        for (const CCandidate& c : m_candidates[hash])
            if (Same(c.base, name)) {
                numbersTaken.insert(c.nNumber);
                // Of animals of one name, the index finds the first.
                if (std::none_of(candidates.begin(), candidates.end(),
                                 [&](const CCandidate& o) { return o.nNumber == c.nNumber; }))
                    candidates.push_back(c);
            }
        // Of animals alike, the one of the lowest number is the first.
        std::sort(candidates.begin(), candidates.end(),
                  [](const CCandidate& a, const CCandidate& b) { return a.nNumber < b.nNumber; });
        std::vector<int> chosen(group.size(), -1);  // the candidate each individual is, -1 none
        if (!candidates.empty())
            Match(group, candidates, chosen);

        // The new animals: the first keeps the name where no animal has it.
        BOOL bNameFree = !numbersTaken.count(0);
        size_t nFirstNew = SIZE_MAX;
        for (size_t g = 0; g < group.size(); ++g) {
            const size_t i = group[g];
            if (chosen[g] >= 0) {
                const CCandidate& c = candidates[static_cast<size_t>(chosen[g])];
                m_families.individuals[i].nNumber = static_cast<uint32_t>(c.nNumber);
                if ((group.size() > 1 || candidates.size() > 1) && group.size() * candidates.size() <= kMaxPairs) {
                    CString message;
                    message.Format(ExpandTermsInFormat("%s: found in the database as the ~animal~ \"%s\", whose sex, "
                                                       "birth date and parents agree with this individual."),
                                   AnimalName(i).GetString(), NumberedName(i, c.nNumber).GetString());
                    Say(i, importNote, message);
                }
                continue;
            }
            if (bNameFree) {
                bNameFree = FALSE;
                nFirstNew = i;
                continue;
            }
            int& n = m_nextNumber.try_emplace(group[0], 2).first->second;
            CString unique;
            for (;; ++n) {
                unique = NumberedName(i, n);
                if (!numbersTaken.count(n) && !unique.IsEmpty() && !Taken(unique))
                    break;
            }
            m_families.individuals[i].nNumber = static_cast<uint32_t>(n);
            ++n;
            m_made.emplace(HashOf(unique), unique);
            CString message;
            if (nFirstNew != SIZE_MAX) {
                // A warning, so that the report is shown: the animal's name is not the file's.
                m_messages.push_back({i, importWarning, AnimalName(i) + ": another individual of the file (line ",
                                      nFirstNew, ") has the same name; this one was imported as \"" + unique + "\"."});
            } else {
                message.Format(ExpandTermsInFormat("%s: no ~animal~ of this name in the database has the sex, birth "
                                                   "date and parents of this individual; it was imported as "
                                                   "\"%s\"."),
                               AnimalName(i).GetString(), unique.GetString());
                Say(i, importWarning, message);
            }
        }
    }

    // Groups of more pairs than this are matched by whole agreement alone, without questions (a
    // file of thousands of "Unknown" individuals found again among as many animals), so that the
    // time grows with the group, not with its square.
    static constexpr size_t kMaxPairs = 4096;

    // Which individual is which animal: the pairs that agree, the most known parts first; an
    // individual that two free animals fit alike is a tie.
    void Match(const std::vector<size_t>& group, std::vector<CCandidate>& candidates, std::vector<int>& chosen)
    {
        std::vector<CIdentity> animalIds;
        for (const CCandidate& c : candidates)
            animalIds.push_back(IdentityOfAnimal(c.nEntry));
        auto isFree = [&](const std::vector<BOOL>& taken, size_t c) {
            return !taken[c] && !m_claimed.count(candidates[c].nEntry);
        };
        std::vector<BOOL> taken(candidates.size(), FALSE);
        auto take = [&](size_t g, size_t c) {
            chosen[g] = static_cast<int>(c);
            taken[c] = TRUE;
            m_claimed.insert(candidates[c].nEntry);
        };
        if (group.size() * candidates.size() > kMaxPairs) {
            // The animals by all that identifies them, each taken by the first individual alike.
            using CKey = std::tuple<int, int, int, int, uint64_t, uint64_t>;
            auto keyOf = [](const CIdentity& id) {
                return CKey(id.nSex, id.born.m_year, id.born.m_month, id.born.m_day, HashOf(id.sireName),
                            HashOf(id.damName));
            };
            std::map<CKey, std::deque<size_t>> byKey;
            for (size_t c = 0; c < candidates.size(); ++c)
                byKey[keyOf(animalIds[c])].push_back(c);
            int nFound = 0;
            for (size_t g = 0; g < group.size(); ++g) {
                auto it = byKey.find(keyOf(IdentityOfIndividual(group[g])));
                while (it != byKey.end() && !it->second.empty() && !isFree(taken, it->second.front()))
                    it->second.pop_front();
                if (it != byKey.end() && !it->second.empty()) {
                    take(g, it->second.front());
                    ++nFound;
                }
            }
            if (nFound > 0) {
                CString message;
                message.Format(ExpandTermsInFormat("%s: %d individuals of this name were found again among the %d "
                                                   "~animals~ of this name in the database, each as one whose sex, "
                                                   "birth date and parents are all as the individual's."),
                               AnimalName(group[0]).GetString(), nFound, static_cast<int>(candidates.size()));
                Say(group[0], importWarning, message);
            }
            return;
        }
        struct CPair {
            int nAgree;
            size_t g, c;
        };
        std::vector<CPair> pairs;
        std::vector<std::vector<CPair>> fits(group.size());  // each individual's pairs
        for (size_t g = 0; g < group.size(); ++g) {
            const CIdentity id = IdentityOfIndividual(group[g]);
            for (size_t c = 0; c < candidates.size(); ++c) {
                const int n = id.Agreement(animalIds[c]);
                if (n >= 0) {
                    pairs.push_back({n, g, c});
                    fits[g].push_back(pairs.back());
                }
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const CPair& a, const CPair& b) { return a.nAgree > b.nAgree; });
        std::vector<BOOL> decided(group.size(), FALSE);
        for (const CPair& p : pairs) {
            if (decided[p.g] || !isFree(taken, p.c))
                continue;
            std::vector<size_t> alike;
            for (const CPair& q : fits[p.g])
                if (q.nAgree == p.nAgree && isFree(taken, q.c))
                    alike.push_back(q.c);
            const int c = alike.size() > 1 ? ResolveTie(group[p.g], candidates, alike) : static_cast<int>(p.c);
            decided[p.g] = TRUE;
            if (c >= 0)
                take(p.g, static_cast<size_t>(c));  // else the user chose a new animal
        }
    }

    // The animal of those alike that the individual is: asked in manual mode, the first in
    // automatic mode; -1 for a new animal.
    int ResolveTie(size_t i, const std::vector<CCandidate>& candidates, const std::vector<size_t>& alike)
    {
        CString names;
        for (size_t k = 0; k < alike.size(); ++k) {
            if (k > 0)
                names += k + 1 == alike.size() ? " and " : ", ";
            names += "\"" + NumberedName(i, candidates[alike[k]].nNumber) + "\"";
        }
        const int nFirst = static_cast<int>(alike[0]);
        CRegIndex* pIndex = m_animals.FindIndex("d-uniq");
        if (m_context.m_options.bAutomaticMode || !pIndex) {
            CString message;
            message.Format(ExpandTermsInFormat("%s: the ~animals~ %s of the database agree with this individual "
                                               "alike; it was taken for \"%s\"."),
                           AnimalName(i).GetString(), names.GetString(),
                           NumberedName(i, candidates[alike[0]].nNumber).GetString());
            Say(i, importWarning, message);
            return nFirst;
        }
        CString message;
        message.Format(ExpandTermsInFormat("The individual \"%s\" of line %d agrees alike with the ~animals~ %s of "
                                           "the database. Please select the ~animal~ that it is.\n\nNOTE: If it is "
                                           "none of them, click Cancel and it is imported as a new ~animal~."),
                       AnimalName(i).GetString(), FindIndividualLines(m_text, {i})[0], names.GetString());
        const int nChosen = m_context.m_questions.SelectRecord(m_animals, *pIndex, candidates[alike[0]].nEntry,
                                                               ENTRY_NONE, "Resolve Ambiguity", message);
        for (size_t c : alike)
            if (candidates[c].nEntry == nChosen)
                return static_cast<int>(c);
        return -1;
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
    std::set<int> m_claimed;                                             // animals found as an individual
    std::unordered_multimap<uint64_t, CString> m_made;                   // the names given here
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
