// The show records data entry tool's work on the records (ShowingTool.h).
#include "records/showing/ShowingTool.h"

#include "foundation/UserFeedback.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

namespace showtool {
namespace {
constexpr char kShowIndex[] = "s-s-all-byshowname";

std::vector<int> FindMatching(CReg& reg, const CEntMatchData& search)
{
    std::vector<int> entries;
    CRegIndex* pIndex = reg.FindIndex(kShowIndex);
    // Without the index the result is empty, so the updates and deletions built on it change
    // nothing and return 0.
    if (!pIndex)
        return entries;
    // This start describes an empty range: if GetMatchRange leaves it as it is, the loop does not
    // run.
    int first = 0, last = -1;
    pIndex->GetMatchRange(search, first, last);
    for (int i = first; i <= last && i < pIndex->GetCount(); ++i) {
        const int n = pIndex->GetEntryAt(i);
        // Unallocated and damaged entries are ruled out before GetEnt is called on them.
        CEnt* pEnt = reg.IsEntAllocated(n) && !reg.IsEntDamaged(n) ? reg.GetEnt(n) : nullptr;
        // The index range only supplies candidates; each record is tested against all the
        // conditions here. The numbers are collected before any caller edits or deletes, so the
        // walk over the index is over by the time records change.
        if (pEnt && pEnt->Matches(search))
            entries.push_back(n);
    }
    return entries;
}

void ShowSearch(const CShowInfo& show, CEntMatchData& search)
{
    search.m_nMode = 0;  // every condition must hold
    show.AddMatchData(search);
}

template <class TValue> int FindSorted(const std::vector<TValue>& values, const TValue& value, bool& bFound)
{
    // The list must already be sorted by Compare. With shows of 2024 and 2022 in it, a 2023 show
    // gives position 1 and bFound false, which is where it has to be inserted.
    auto it = std::lower_bound(values.begin(), values.end(), value,
                               [](const TValue& a, const TValue& b) { return a.Compare(b) < 0; });
    // The end must be ruled out before the element is looked at: a value that belongs last, or an
    // empty list, gives the end position.
    bFound = it != values.end() && it->Compare(value) == 0;
    return static_cast<int>(it - values.begin());
}

// Writes into each record in the program's own batch; the records the register cannot open
// (damaged ones) stay as they are.
template <class TWrite> int EditEach(CReg& reg, const std::vector<int>& entries, TWrite write)
{
    if (entries.empty())
        return 0;
    // One batch spans the whole loop and is committed once after it, so the records change as one
    // set.
    CRegDocBatch batch(reg.GetDoc(), changes_bulk);
    int changed = 0;
    for (int n : entries) {
        CEnt* pCopy = reg.BeginEditEnt(n);
        // A skipped record is not counted, so the result can be smaller than the number of records
        // found.
        if (!pCopy)
            continue;
        // The new values and the update stamp go into the copy before it is stored; stamping after
        // the store would come too late.
        write(*pCopy);
        pCopy->SetUpdatedStamp();
        reg.StoreEditedEnt(pCopy);
        ++changed;
    }
    batch.Commit();
    return changed;
}

int DeleteEach(CReg& reg, const std::vector<int>& entries)
{
    if (entries.empty())
        return 0;
    CRegDocBatch batch(reg.GetDoc(), changes_bulk);
    int deleted = 0;
    for (int n : entries)
        if (reg.IsEntAllocated(n) && reg.DeleteEntNo(n))
            ++deleted;
    batch.Commit();
    return deleted;
}
}  // namespace

std::vector<CShowInfo> GatherShows(CReg& reg)
{
    CWaitCursorScope wait;
    std::vector<CShowInfo> shows;
    // The spellings met so far, byte for byte: most records repeat one of them, and are passed
    // over without reading their other fields or searching the list.
    std::unordered_set<std::string> seen;
    std::string key;
    std::unique_ptr<CEnt> pScratch;  // records are read, not kept unpacked
    CEntIterator it = CEntIterator::All(&reg);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
        CEnt* pEnt = reg.IsEntDamaged(n) ? nullptr : reg.PeekEnt(n, pScratch);
        CShowInfo show;
        if (!pEnt || !show.ReadNameAndDate(*pEnt))
            continue;
        // The key is the name's bytes followed by the raw bytes of year, month and day. The date
        // part has a fixed length, so a name ending in digits cannot be mistaken for part of the
        // date.
        key.assign(show.m_strName.GetString(), size_t(show.m_strName.GetLength()));
        for (int part : {show.m_nYear, show.m_nMonth, show.m_nDay})
            key.append(reinterpret_cast<const char*>(&part), sizeof part);
        // This set knows exact spellings only. "Spring Show" and "SPRING SHOW" on one date make
        // two keys; the second gets past this test and is then dropped by FindShow, which ignores
        // case.
        if (!seen.insert(key).second)
            continue;
        // The result needs no test, as the name and date of this record have just passed the same
        // validation. The first record met supplies the show's other details.
        show.ReadFromEnt(*pEnt);
        bool bFound = false;
        const int pos = FindShow(shows, show, bFound);
        if (!bFound)
            shows.insert(shows.begin() + pos, show);
    }
    return shows;
}

std::vector<CClassInfo> GatherClasses(CReg& reg, const CShowInfo& show)
{
    CWaitCursorScope wait;
    std::vector<CClassInfo> classes;
    for (int n : FindShowRecords(reg, show)) {
        CClassInfo cls;
        // Records of the show that have no class name contribute no class.
        if (!cls.ReadFromEnt(reg, n))
            continue;
        bool bFound = false;
        const int pos = FindClass(classes, cls, bFound);
        if (!bFound)
            classes.insert(classes.begin() + pos, cls);
    }
    return classes;
}

int FindShow(const std::vector<CShowInfo>& shows, const CShowInfo& show, bool& bFound)
{
    return FindSorted(shows, show, bFound);
}

int FindClass(const std::vector<CClassInfo>& classes, const CClassInfo& cls, bool& bFound)
{
    return FindSorted(classes, cls, bFound);
}

std::vector<int> FindShowRecords(CReg& reg, const CShowInfo& show)
{
    CEntMatchData search;
    ShowSearch(show, search);
    return FindMatching(reg, search);
}

std::vector<int> FindClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& cls)
{
    CEntMatchData search;
    ShowSearch(show, search);
    // The class's conditions are added to the show's, and as all must hold, classes of the same
    // name at other shows stay out.
    cls.AddMatchData(search);
    return FindMatching(reg, search);
}

int UpdateShowRecords(CReg& reg, const CShowInfo& oldShow, const CShowInfo& newShow)
{
    // The search uses the old show because the records still carry its name and date. If the new
    // name and date are those of another show, the records join it, but that show's own records
    // are not rewritten here.
    return EditEach(reg, FindShowRecords(reg, oldShow), [&](CEnt& ent) { newShow.WriteToEnt(ent); });
}

int UpdateClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& oldClass, const CClassInfo& newClass)
{
    // The show only narrows the search; just the class fields are written.
    return EditEach(reg, FindClassRecords(reg, show, oldClass), [&](CEnt& ent) { newClass.WriteToEnt(ent); });
}

int DeleteShowRecords(CReg& reg, const CShowInfo& show)
{
    return DeleteEach(reg, FindShowRecords(reg, show));
}

int DeleteClassRecords(CReg& reg, const CShowInfo& show, const CClassInfo& cls)
{
    return DeleteEach(reg, FindClassRecords(reg, show, cls));
}

}  // namespace showtool
