// The first pass of the GEDCOM import over a file's lines: the individuals in file order, their
// references, names, sexes and birth dates, and each child's sire and dam from the families, held
// in numbers and one text of names, so that a file of a million individuals takes some tens of
// bytes for each; and the cycles of the file's own pedigree broken. Private to exchange/gedcom.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/gedcom/GedcomImport.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CImportReport;
class CImportContext;

constexpr uint32_t kNone = UINT32_MAX;

// A blank between the parts of a line: a space or a tab.
inline BOOL IsGedcomBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The file's text in UTF-8 and its name, which every pass over its lines reads from.
struct CGedcomText {
    std::string_view text;
    CString name;
};

// The text of a view.
CString ToCString(std::string_view s);
// Whether a value equals the word, case aside (as CString::CompareNoCase has it).
BOOL EqualsNoCase(std::string_view value, const char* word);
// Whether the line is a level-0 line of the record type ("INDI", "FAM").
BOOL IsRecordType(const CGedcomLine& line, const char* type);
// The value without the white space around it (as CString::Trim has it).
std::string_view Trimmed(std::string_view s);

// The references of the file, the individuals' own and those the families name, each by a
// number from 0 in the order first met: a reference is a view of the text, or of a copy where
// continued lines built it.
class CGedcomRefs {
public:
    explicit CGedcomRefs(std::string_view text) : m_text(text) {}

    // The reference's number, a new one when it is new.
    uint32_t Intern(std::string_view ref)
    {
        if (2 * (m_refs.size() + 1) > m_slots.size())
            Grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t s = Hash(ref) & mask;; s = (s + 1) & mask) {
            if (m_slots[s] == 0) {
                if (ref.data() < m_text.data() || ref.data() + ref.size() > m_text.data() + m_text.size()) {
                    m_owned.emplace_back(ref);
                    ref = m_owned.back();
                }
                m_refs.push_back(ref);
                m_slots[s] = static_cast<uint32_t>(m_refs.size());
                return m_slots[s] - 1;
            }
            if (m_refs[m_slots[s] - 1] == ref)
                return m_slots[s] - 1;
        }
    }
    // kNone when the file has no such reference.
    uint32_t Find(std::string_view ref) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t s = Hash(ref) & mask; m_slots[s] != 0; s = (s + 1) & mask)
            if (m_refs[m_slots[s] - 1] == ref)
                return m_slots[s] - 1;
        return kNone;
    }
    std::string_view Text(uint32_t n) const { return m_refs[n]; }
    size_t Count() const { return m_refs.size(); }
    void Clear()
    {
        std::vector<std::string_view>().swap(m_refs);
        std::vector<uint32_t>().swap(m_slots);
        std::deque<std::string>().swap(m_owned);
    }

private:
    static size_t Hash(std::string_view s) { return std::hash<std::string_view>()(s); }
    void Grow()
    {
        std::vector<uint32_t> slots(std::max<size_t>(64, m_slots.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (uint32_t n = 0; n < m_refs.size(); ++n) {
            size_t s = Hash(m_refs[n]) & mask;
            while (slots[s] != 0)
                s = (s + 1) & mask;
            slots[s] = n + 1;
        }
        m_slots.swap(slots);
    }

    std::string_view m_text;
    std::vector<std::string_view> m_refs;
    std::vector<uint32_t> m_slots;  // reference number + 1 (0: empty); a power of two, at most half full
    std::deque<std::string> m_owned;
};

// An individual of the file: its reference, and what the name column reads (the NAME line's
// name, made unique within the file by a number in brackets after it).
struct CGedcomIndividual {
    uint64_t nNameAt = 0;  // in the names' text
    uint32_t nNameLength = 0;
    uint32_t nRef = kNone;
    uint32_t nNumber = 0;   // 0: the name as the file has it
    uint8_t bNameLine = 0;  // it has a NAME line (which may still give no name)
};

// What tells an individual from another of its name, read only where the database holds animals
// it may be: the first BIRT line's DATE as yyyymmdd (month and day 0 where the date gives none; 0:
// no date), and its SEX line.
struct CGedcomBirth {
    uint32_t nBorn = 0;
    uint8_t nSex = 0;  // 0 not given, 1 M, 2 F
};

// What the first pass learns: the individuals in file order, and each child's sire and dam by
// reference, in numbers and one text of names, so that a file of a million individuals holds
// some tens of bytes for each.
struct CGedcomFamilies {
    struct CRefInfo {
        uint32_t nFirst = kNone;                    // the first individual of the reference: the one the families mean
        uint32_t nFirstLine = 0;                    // its INDI line
        uint32_t nFather = kNone, nMother = kNone;  // the reference's sire and dam
        // The CHIL line naming the reference in the last family with a HUSB (WIFE) line: the line
        // a message about its sire (dam) names; 0 for none.
        uint32_t nSireLine = 0, nDamLine = 0;
    };

    explicit CGedcomFamilies(std::string_view text) : refs(text) {}

    CGedcomRefs refs;
    std::vector<CRefInfo> byRef;
    std::vector<CGedcomIndividual> individuals;
    std::vector<CGedcomBirth> births;  // by individual, where ReadFamilies is asked for them
    std::string names;

    uint32_t Intern(std::string_view ref)
    {
        const uint32_t n = refs.Intern(ref);
        if (n >= byRef.size())
            byRef.resize(n + 1);
        return n;
    }
    BOOL HasName(size_t i) const { return individuals[i].nNameLength > 0; }
    // The name as the file gives it.
    std::string_view FileName(size_t i) const
    {
        return std::string_view(names).substr(individuals[i].nNameAt, individuals[i].nNameLength);
    }
    // The name the import gives the animal: unique within the file.
    CString Name(size_t i) const
    {
        CString name = ToCString(FileName(i));
        if (individuals[i].nNumber > 0) {
            CString suffix;
            suffix.Format("(%u)", individuals[i].nNumber);
            name += suffix;
        }
        return name;
    }
    // The first individual of the reference (kNone for none).
    uint32_t FirstOf(uint32_t nRef) const { return nRef == kNone ? kNone : byRef[nRef].nFirst; }
    BOOL IsFirstOfId(size_t nIndex) const { return byRef[individuals[nIndex].nRef].nFirst == nIndex; }

    // The CHIL line that gave the individual its sire (dam); 0 for none.
    int ChildLine(size_t nIndex, BOOL bSire) const
    {
        if (!linkLines.empty())
            return static_cast<int>(bSire ? linkLines[nIndex].first : linkLines[nIndex].second);
        const CRefInfo& info = byRef[individuals[nIndex].nRef];
        return static_cast<int>(bSire ? info.nSireLine : info.nDamLine);
    }
    // Once every individual was read: only the lines of ChildLine are kept, for the links the
    // pass completes at its end, and the rest is freed before the batch's commit takes memory.
    void KeepOnlyChildLines()
    {
        if (individuals.empty())
            return;
        linkLines.resize(individuals.size());
        for (size_t i = 0; i < individuals.size(); ++i) {
            const CRefInfo& info = byRef[individuals[i].nRef];
            linkLines[i] = {info.nSireLine, info.nDamLine};
        }
        std::vector<CGedcomIndividual>().swap(individuals);
        std::vector<CGedcomBirth>().swap(births);
        std::vector<CRefInfo>().swap(byRef);
        std::string().swap(names);
        refs.Clear();
    }

    std::vector<std::pair<uint32_t, uint32_t>> linkLines;  // by individual, once the rest is freed
};

// The INDI lines of the individuals at the indexes (in file order), in one pass over the lines:
// the lines of the few individuals a message names are looked up, not kept for every one.
std::vector<int> FindIndividualLines(const CGedcomText& text, const std::vector<size_t>& indexes);

// The first pass: every line of the file read, so that damage refuses it before anything changes,
// and the individuals and families kept as CGedcomFamilies holds them; the warnings of the
// families go to the report. bBirths: each individual's sex and birth date are read too.
void ReadFamilies(const CGedcomText& text, CGedcomFamilies& families, CImportReport& report,
                  const CImportContext& context, BOOL bBirths);

// A file that makes an individual its own ancestor would give a pedigree without end: the link
// that closes each cycle is left out, and the report names the two.
void BreakParentCycles(CGedcomFamilies& families, CImportReport& report, const CImportContext& context);
