/*
 * Collects the records whose values a register finds unreliable and words the warnings about them.
 * Records come in through Note, one list per register, and a list may be out of order and hold
 * repeats until Sort runs; counting, listing and describing sort first. Describe writes the lines
 * on each register, and the warning methods put a heading before them. A read watch points the
 * registers at one collection while it lives and puts back their former watches when it ends.
 * MakeWarnedText joins both: it makes a text under a watch and heads it with the warning when
 * something was noted.
 */
#include "registers/UnreliableEnts.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "fields/FieldVal.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
// A name read from damaged bytes may be long or hold control characters: it is shown on one
// line, cut to a length a message can hold, between whole characters.
constexpr int kMaxNameLength = 60;

CString OneLine(const CString& text)
{
    CString out = CutToWholeChars(text, kMaxNameLength);
    // The cast keeps the bytes of 0x80 and up in multi-byte characters: as signed char they would
    // be negative and be blanked too.
    for (int i = 0; i < out.GetLength(); ++i)
        if (static_cast<unsigned char>(out[i]) < 0x20)
            out.SetAt(i, ' ');
    // Blanking keeps the length, so a shorter result means the text was cut.
    if (out.GetLength() < text.GetLength())
        out += "...";
    out.Trim();
    return out;
}

// "4 to 33, 40" for the entries, in order.
CString Runs(const std::vector<int>& entries, size_t from)
{
    // Needs entries in ascending order without repeats, as Sort leaves them: a run goes on while
    // the next number is one higher, so 4, 5, 6, 40 gives "4 to 6, 40".
    CString text;
    for (size_t i = from; i < entries.size();) {
        size_t j = i;
        while (j + 1 < entries.size() && entries[j + 1] == entries[j] + 1)
            ++j;
        if (!text.IsEmpty())
            text += ", ";
        text += IntToStr(entries[i]);
        if (j > i)
            text += " to " + IntToStr(entries[j]);
        i = j + 1;
    }
    return text;
}
}  // namespace

BOOL CUnreliableEnts::Note(CReg& reg, int nEntry)
{
    if (!reg.IsEntUnreliable(nEntry))
        return FALSE;
    auto it = std::find_if(m_regs.begin(), m_regs.end(), [&](const auto& r) { return r.first == &reg; });
    if (it == m_regs.end()) {
        // A register is added just before its first record, so no list is ever empty and IsEmpty
        // can go by the registers alone.
        m_regs.emplace_back(&reg, std::vector<int>());
        it = m_regs.end() - 1;
    }
    // Reading the same record several times in a row adds nothing.
    if (!it->second.empty() && it->second.back() == nEntry)
        return TRUE;
    // While the flag is true each list is strictly ascending, thus free of repeats. One flag
    // serves all registers.
    if (!it->second.empty() && it->second.back() > nEntry)
        m_bSorted = false;
    it->second.push_back(nEntry);
    // A watch notes a record each time it is read: the repeats go before they mount up.
    if (!m_bSorted && it->second.size() > 2 * m_nSortedCount + 64) {
        // With no earlier sort this happens at the 65th number of an unsorted list; if 10 remain,
        // the next is due at 85.
        Sort();
        m_nSortedCount = it->second.size();
    }
    return TRUE;
}

void CUnreliableEnts::NoteAll(CRegDoc& doc)
{
    std::vector<int> entries;
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CReg& reg = *doc.GetReg(r);
        reg.GetUnreliableEnts(entries);
        for (int n : entries)
            Note(reg, n);
    }
}

void CUnreliableEnts::Sort() const
{
    // Const methods call this, so the lists and the flag are mutable.
    if (m_bSorted)
        return;
    for (auto& r : m_regs) {
        std::sort(r.second.begin(), r.second.end());
        r.second.erase(std::unique(r.second.begin(), r.second.end()), r.second.end());
    }
    m_bSorted = true;
}

int CUnreliableEnts::GetCount() const
{
    Sort();
    size_t n = 0;
    for (const auto& r : m_regs)
        n += r.second.size();
    return static_cast<int>(n);
}

const std::vector<std::pair<CReg*, std::vector<int>>>& CUnreliableEnts::GetRegs() const
{
    // The reference is to the live lists: noting a record while walking them can move them.
    Sort();
    return m_regs;
}

CString CUnreliableEnts::NameEnt(CReg& reg, int nEntry)
{
    reg.GetEnt(nEntry);
    // A name of nothing but control characters ends up empty here and leaves the number alone.
    const CString name = OneLine(reg.GetEntName(nEntry));
    return name.IsEmpty() ? IntToStr(nEntry) : IntToStr(nEntry) + " (" + name + ")";
}

CString CUnreliableEnts::DescribeValues(CReg& reg, int nEntry, int nLines)
{
    const CEnt* pEnt = reg.GetEnt(nEntry);
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pEnt || !pConfig)
        return CString();
    CString text;
    int lines = 0, more = 0;
    for (INT_PTR i = 0; i < pConfig->m_fields.GetSize(); ++i) {
        const EField field = pConfig->m_fields[i];
        if (pConfig->m_hidden.Contains(field) || pConfig->m_backRefs.Contains(field))
            continue;
        const CFieldVal* pValue = pEnt->PeekFieldVal(field, CEnt::modeCurrent);
        const CString value = pValue && !pValue->IsNull() ? OneLine(pValue->GetText(&reg)) : CString();
        if (value.IsEmpty())
            continue;
        // Values past the limit are still read and formatted, so that blank ones are not counted:
        // with a limit of 2 and 5 values, two lines and a count of 3 follow.
        if (lines == nLines) {
            ++more;
            continue;
        }
        if (lines++ > 0)
            text += "\n";
        text += ExpandTerms(pConfig->GetFieldDescriptionLine(field, 1)) + ": " + value;
    }
    if (more > 0)
        text += "\n" + FormatQuantity(more, "further value", "further values");
    return text;
}

CString CUnreliableEnts::Describe(int nNamed) const
{
    Sort();
    CString text;
    // One budget for all registers, used up in their order. A negative one would turn into a huge
    // size_t below.
    int budget = std::max(nNamed, 0);
    // Naming a record reads it, which a watch on these records notes: the names are taken
    // from a copy.
    const auto regs = m_regs;
    for (const auto& [pReg, entries] : regs) {
        CString line = pReg->GetTitle() + ": ";
        const size_t named = std::min(entries.size(), static_cast<size_t>(budget));
        budget -= static_cast<int>(named);
        for (size_t i = 0; i < named; ++i)
            line += (i > 0 ? ", " : "") + NameEnt(*pReg, entries[i]);
        // With a budget of 4 and registers of 3 and 5 records, the first is named in full, the
        // second names one and adds "and 4 more: " with the runs. Once the budget is spent, a
        // register's line holds just runs.
        if (named < entries.size()) {
            if (named > 0)
                line += " and " + IntToStr(static_cast<int>(entries.size() - named)) + " more: ";
            line += Runs(entries, named);
        }
        if (!text.IsEmpty())
            text += "\n";
        text += line;
    }
    return text;
}

CString CUnreliableEnts::GetWarning(LPCTSTR pszHow, int nNamed) const
{
    if (IsEmpty())
        return CString();
    CString text;
    const int count = GetCount();
    text.Format("%s %s; %s values were read from a damaged part of the database and may be wrong.\n",
                FormatQuantity(count, "damaged record", "damaged records").GetString(), pszHow,
                count == 1 ? "its" : "their");
    return text + Describe(nNamed);
}

CString CUnreliableEnts::GetPrintedWarning() const
{
    // Few enough to fit the lines a print job keeps for it (CPrintJobMixin::nWarningLines).
    constexpr int kNamed = 4;
    if (IsEmpty())
        return CString();
    CString text = "Warning: " + GetWarning("printed", kNamed);
    text.Replace("\n", " ");
    return text;
}

CString CUnreliableEnts::GetIncludedWarning() const
{
    // Records named before the others are given by number.
    constexpr int kNamed = 8;
    return IsEmpty() ? CString() : "Warning: " + GetWarning("included", kNamed);
}

void CUnreliableEnts::NoteEach(CReg& reg, const std::vector<int>& entries)
{
    // Note tests each number, so the list may hold sound records too.
    for (int n : entries)
        Note(reg, n);
}

void CUnreliableEnts::NoteEach(CEntIterator records)
{
    if (CReg* pReg = records.GetReg())
        for (int n = records.First(); n != ENTRY_NONE; n = records.Next())
            Note(*pReg, n);
}

void CUnreliableEnts::NoteEach(const CUnreliableEnts& other)
{
    for (const auto& [pReg, entries] : other.GetRegs())
        NoteEach(*pReg, entries);
}

CUnreliableReadWatch::CUnreliableReadWatch(CRegDoc* pDoc, CUnreliableEnts& into) : m_into(into)
{
    // A null document leaves nothing watched. The collection is held by reference and must outlive
    // the watch.
    for (int r = 0; pDoc && r < pDoc->GetRegCount(); ++r)
        if (CReg* pReg = pDoc->GetReg(r); pReg && pReg->HoldsUnreliableEnts())
            m_regs.emplace_back(pReg, pReg->SetReadWatch(&m_into));
}

CUnreliableReadWatch::~CUnreliableReadWatch()
{
    for (auto it = m_regs.rbegin(); it != m_regs.rend(); ++it) {
        it->first->SetReadWatch(it->second);
        // An outer watch that notes into the same collection has the records already, and adding
        // to the lists while walking them would upset the loop.
        if (it->second && it->second != &m_into)
            for (const auto& [pReg, entries] : m_into.GetRegs())
                if (pReg == it->first)
                    it->second->NoteEach(*pReg, entries);
    }
}

CString MakeWarnedText(CRegDoc* pDoc, const std::function<CString()>& make)
{
    // Declared outside the block so that it outlives the watch, which ends before the warning is
    // made: naming records reads them again.
    CUnreliableEnts read;
    CString text;
    {
        CUnreliableReadWatch watch(pDoc, read);
        text = make();
    }
    return read.IsEmpty() ? text : read.GetIncludedWarning() + "\n\n" + text;
}
