/*
 * Gathers the relatives of the chosen records into one map of animal numbers and sets the active
 * tags on them. Walk fills m_result without touching a tag, merging each record's relatives by
 * union, intersection or a test against those seen earlier. Run calls Walk, stops unless it
 * succeeded, asks its questions and then tags from m_result, counting animals that already had the
 * tags apart from the new ones.
 */
#include "records/animal/TagRelatives.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/ArchiveWithProgress.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Descendants.h"

#include <optional>

int CTagRelativesOp::Walk(CReg& reg, const std::vector<int>& starts, CProgressDisplay* pProgress)
{
    m_result.Clear(TRUE);
    if (breg_animals >= m_doc.GetRegCount())
        return trr_failed;
    CReg& animals = *m_doc.GetReg(breg_animals);
    CAnimalRegTransientState* pState = GetAnimalState(animals);
    if (!pState)
        return trr_failed;
    const int gens = m_options.m_nGenerations;
    const bool bAnimals = &reg == &animals;
    const bool bMating = reg.GetRegNo() == breg_matings;
    CRegMap found, seen;  // seen: found for at least one chosen record before this one
    for (size_t i = 0; i < starts.size(); ++i) {
        const int start = starts[i];
        // One map serves all records, so it must be emptied here, or the selections below would
        // count the previous record's relatives for this one too.
        found.Clear(FALSE);
        int nResult = 0;
        if (bAnimals) {
            if (!m_options.m_bAncestors)
                CollectDescendantsIntoMap(animals, start, 0, gens, found);
            else if (m_options.m_bCommonOnly)
                nResult = pState->CollectCommonAncestorsIntoMap(start, ENTRY_NONE, ENTRY_NONE, gens, found);
            else
                nResult = pState->CollectAncestorsIntoMap(start, ENTRY_NONE, ENTRY_NONE, gens, found);
        } else {
            // A mating has no ancestors of its own, so its two parents stand in for it; a parent
            // that is not set is passed on as ENTRY_NONE.
            CEntFieldValPtr fatherValue, motherValue;
            reg.GetEntFieldVal(fatherValue, start, bMating ? m_refanimal_father : tm_refanimal_father);
            reg.GetEntFieldVal(motherValue, start, bMating ? m_refanimal_mother : tm_refanimal_mother);
            const int father = fatherValue.GetRef(ENTRY_NONE), mother = motherValue.GetRef(ENTRY_NONE);
            if (m_options.m_bAncestors) {
                nResult = m_options.m_bCommonOnly
                              ? pState->CollectCommonAncestorsIntoMap(ENTRY_NONE, mother, father, gens, found)
                              : pState->CollectAncestorsIntoMap(ENTRY_NONE, mother, father, gens, found);
            } else {
                // The children are the first generation and are set here themselves, so the walk
                // below them gets one less: for 3 generations it is given 2.
                CDWordArray children;
                FindChildrenOfPair(children, animals, father, mother, nullptr, cop_both);
                for (INT_PTR c = 0; c < children.GetSize(); ++c) {
                    found.Set(static_cast<int>(children[c]));
                    CollectDescendantsIntoMap(animals, static_cast<int>(children[c]), 0, gens - 1, found);
                }
            }
        }
        // Only the ancestor walks set nResult; it stays 0 for descendants. One failure also
        // discards what earlier records contributed.
        if (nResult < 0) {
            WarningMsgRaw(nullptr, 0,
                          "Error(s) detected in the ancestors for %s. Possibly there are circularities in the "
                          "ancestors, or the number of ancestors found exceeded an internal limit.",
                          reg.GetEntName(start).GetString());
            m_result.Clear(TRUE);
            return trr_failed;
        }
        switch (m_options.m_nSelection) {
        // The test against seen must come before found joins it, or every animal would match
        // itself. With {5, 7}, {7, 9} and {9} found in turn, the first record adds nothing, the
        // second adds 7 and the third 9.
        case 1: {
            // Found now and for one of the records before.
            CRegMap both = found;
            both.AndWith(seen);
            m_result.OrWith(both);
            seen.OrWith(found);
            break;
        }
        // The first record seeds the result; intersecting it with the empty starting map would
        // leave nothing for good.
        case 2:
            if (i == 0)
                m_result = found;
            else
                m_result.AndWith(found);
            break;
        default:
            m_result.OrWith(found);
            break;
        }
        if (i % 100 == 0)
            reg.TrimResidentEnts(FALSE);
        if (pProgress) {
            pProgress->Advance(1);
            // Messages are pumped once per record, so a cancel takes effect between records and
            // drops the partial result.
            if (pProgress->PumpMessages()) {
                m_result.Clear(TRUE);
                return trr_cancelled;
            }
        }
    }
    return trr_tagged;
}

int CTagRelativesOp::Run(CReg& reg, const std::vector<int>& starts, CProgressDisplay* pProgress, LPCTSTR pszCaption)
{
    m_nAlready = m_nNew = 0;
    if (pProgress) {
        // One step per chosen record, matching the Advance(1) in Walk.
        pProgress->SetRange(0, static_cast<int>(starts.size()));
        pProgress->Start(nullptr, 0, "Tagging...", CArchiveWithProgressDlg::styleProgress);
    }
    const int walked = Walk(reg, starts, pProgress);
    if (walked != trr_tagged)
        return walked;
    // Walk has already checked that this register exists, so it can be dereferenced here.
    CReg& animals = *m_doc.GetReg(breg_animals);
    if (!ConfirmTagOperation(animals.m_tagDefs, animals.m_dwActiveTags, "set", "PromptSelectTagForTaggingOperation",
                             [&](DWORD& dwActive) { return m_doc.ChooseActiveTags(&animals, dwActive); }))
        return trr_declined;
    // Read only after the confirmation, whose callback can choose other active tags.
    const DWORD mask = animals.m_dwActiveTags;
    const CString singular = ExpandTerms(animals.GetConfig()->m_strSingularName);
    const CString plural = ExpandTerms(animals.GetConfig()->m_strPluralName);
    CString index;
    int selected = ENTRY_NONE;
    m_doc.GetActiveViewPosition(index, selected);
    // Clearing comes before the tagging loop, so an animal that loses its tags here is counted as
    // new below.
    if (!ConfirmTagReplace(animals.CountTagged(mask), singular, plural, "PromptClearTagsForTaggingOperation",
                           [&] { animals.UpdateTagBitsOfAll(mask, tagop_clear); }))
        return trr_declined;
    // The optional lets the wait cursor outlive the if; it is set only for more than 1000 animals.
    std::optional<CWaitCursorScope> wait;
    if (m_result.GetCount() > 1000)
        wait.emplace();
    for (int n = m_result.FindNextEnt(0); n < ENTRY_NONE; n = m_result.FindNextEnt(n + 1)) {
        if (!animals.IsEntAllocated(n))
            continue;
        // Already tagged means having all the active tags: with mask 6, an animal with bits 2
        // counts as new and gets the missing one.
        if ((animals.GetEntTagBits(n) & mask) == mask)
            ++m_nAlready;
        else {
            animals.UpdateEntTagBits(n, mask, tagop_set, TRUE);
            ++m_nNew;
        }
    }
    m_doc.SetModifiedFlag();
    m_doc.CheckTagChangeVisibility(breg_animals, selected);
    m_doc.UpdateAllViewsAndHistory();
    // The total covers both counts, so 3 tagged before and 4 new are reported as 7, with the split
    // added only when some were tagged before.
    CString text = FormatQuantity(m_nAlready + m_nNew, singular, plural) + " tagged.";
    if (m_nAlready > 0) {
        CString more;
        more.Format(" (%s were already tagged; %s new).", FormatCountText(0, m_nAlready).GetString(),
                    FormatCountText(0, m_nNew).GetString());
        text += more;
    }
    InfoMsgCaptionRaw(pszCaption, m_options.m_bAncestors ? "TaggedAncestorsMsg" : "TaggedDescendantsMsg", "%s",
                      text.GetString());
    return trr_tagged;
}
