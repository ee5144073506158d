// Configuration import and reset: the lists of a kind of configuration data copied from
// another database of the program (replaced, merged or chosen item by item), or returned to
// what a new database holds.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"

#include <memory>

namespace {
// The names of a list, in its map's order.
void ListNames(const CConfigObjectMapMgr& list, CStringArray& names)
{
    names.RemoveAll();
    for (POSITION pos = list.m_definitions.GetStartPosition(); pos;) {
        CString name, definition;
        list.m_definitions.GetNextAssoc(pos, name, definition);
        names.Add(name);
    }
}

// One object of theirs into mine, replacing a same-named one.
void CopyObject(CConfigObjectMapMgr& mine, const CConfigObjectMapMgr& theirs, const CString& name)
{
    // The definition and the id are looked up separately. A name missing from one of their maps
    // leaves my entry in that map as it was, while the other is still copied.
    CString definition;
    if (theirs.m_definitions.Lookup(name, definition))
        mine.m_definitions.SetAt(name, definition);
    int id = 0;
    if (theirs.m_ids.Lookup(name, id))
        mine.m_ids.SetAt(name, id);
}

// A template because the definitions hold texts and the ids hold numbers. The target is emptied
// first, so names found only in it are gone afterwards.
template <class Map> void CopyMap(Map& target, const Map& source)
{
    target.RemoveAll();
    for (POSITION pos = source.GetStartPosition(); pos;) {
        CString key;
        typename Map::BASE_VALUE value{};
        source.GetNextAssoc(pos, key, value);
        target.SetAt(key, value);
    }
}
}  // namespace

BOOL CPvDoc::IsConfigKindAvailable(int nKind) const
{
    // One kind can expand to several lists; a kind that expands to none has nothing to import or
    // reset.
    CPvDocMapMgrArray kinds;
    ExpandConfigKinds(kinds, nKind);
    return kinds.GetSize() > 0;
}

// Opens the chosen database as a second document, settles how to import, then copies list by list.
// Every return before the loop leaves this document unchanged.
void CPvDoc::ImportConfigData(int nKind)
{
    const CString name = GetConfigKindName(nKind);
    CString path;
    if (!GetHost().ChooseImportDatabase("Import " + name, path))
        return;
    auto pOther = std::make_unique<CPvDoc>();
    // Set before opening, so the mark is already in place while the file loads. The unique_ptr
    // closes off the other document's lifetime on every return; the lists are copied by value and
    // do not depend on it.
    pOther->SetImportSource();
    if (!pOther->OnOpenDocument(path))
        return;

    enum { modeReplace, modeSelect, modeMergeAll } mode = modeMergeAll;
    // Declared outside the block so that the wait cursor lasts until the import ends. It is
    // created only after the confirmation, and only for replacing.
    std::unique_ptr<CWaitCursorScope> pWait;
    // A source with this flag is merged whole without any question, since mode keeps its initial
    // value.
    if (!(pOther->GetDocFlags() & docflagImportConfigWhole)) {
        CString question;
        question.Format("Importing %s from %s", name.GetString(), path.GetString());
        const int answer = GetHost().AskConfigImportMode(question);
        // A negative answer cancels, 0 replaces, and any other lets the user choose item by item.
        if (answer < 0)
            return;
        mode = answer == 0 ? modeReplace : modeSelect;
        if (mode == modeReplace) {
            if (!YesNoMsgDefaultNo(nullptr, 0, "%s",
                                   ExpandTerms("You will lose all ~customisations~ and additions you have made to "
                                               "this configuration data, as it will be overwritten.\n\nAre you "
                                               "really sure you want to do this?")))
                return;
            pWait = std::make_unique<CWaitCursorScope>();
        }
    }

    CPvDocMapMgrArray kinds;
    ExpandConfigKinds(kinds, nKind);
    BOOL bChanged = FALSE;
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
        CConfigObjectMapMgr* pMine = GetConfigMapMgr(*this, kinds[i]);
        CConfigObjectMapMgr* pTheirs = GetConfigMapMgr(*pOther, kinds[i]);
        // A list that either document lacks is passed over, and the remaining kinds are still
        // imported.
        if (!pMine || !pTheirs)
            continue;
        CStringArray names;
        ListNames(*pTheirs, names);
        if (mode == modeReplace) {
            CopyMap(pMine->m_definitions, pTheirs->m_definitions);
            CopyMap(pMine->m_ids, pTheirs->m_ids);
            // Set even when their list is empty, because replacing has then emptied mine.
            bChanged = TRUE;
        } else if (mode == modeMergeAll) {
            // Names found only in mine stay. With A and B here and B and C there, the result is A,
            // their B, and C.
            for (INT_PTR n = 0; n < names.GetSize(); ++n) {
                CopyObject(*pMine, *pTheirs, names[n]);
                bChanged = TRUE;
            }
        } else {
            CStringArray chosen;
            const int answer = GetHost().ChooseConfigItems(names, chosen);
            // Ends the choosing for the lists still to come. Lists copied in earlier rounds stay
            // copied, so the update after the loop must still run for them.
            if (answer == CPvDocHost::itemsCancelAll)
                break;
            // Any other refusal skips this list only.
            if (answer != CPvDocHost::itemsOk)
                continue;
            for (INT_PTR n = 0; n < chosen.GetSize(); ++n) {
                CopyObject(*pMine, *pTheirs, chosen[n]);
                bChanged = TRUE;
            }
        }
    }
    // Done once after all lists, so the registers and views are refreshed with the complete
    // result.
    if (bChanged) {
        SetModifiedFlag(TRUE);
        UpdateAllRegs();
        UpdateAllViewsAndHistory();
    }
}

// Asks everything first and removes afterwards, so a No or a Cancel leaves all lists as they were.
void CPvDoc::ResetConfigData(int nKind)
{
    CString text;
    text.Format("You are about to reset the following configuration data:\n\n   %s\n\nto their default settings - i.e. "
                "what they are when you create a new ~animal~ database.\n\nYou will lose all ~customisations~ and "
                "additions you have made.\n\nAre you sure you want to do this?",
                GetConfigKindName(nKind).GetString());
    // The text is passed as an argument to "%s", so a percent sign in it is not taken for a
    // format.
    if (!YesNoMsgDefaultNo(nullptr, 0, "%s", ExpandTerms(text)))
        return;
    CPvDocMapMgrArray kinds;
    BOOL bTemplates = FALSE;
    ExpandConfigKinds(kinds, nKind, &bTemplates);
    BOOL bCustomisedToo = FALSE;
    if (bTemplates) {
        const int answer = YesNoCancelMsgDefaultNo(
            nullptr, "%s",
            ExpandTerms("Do you want to reset form templates that you have ~customised~ or added as well?"));
        // Cancel gives up the whole reset, including the lists that are not templates; No goes on
        // but keeps the customised templates.
        if (answer == IDCANCEL)
            return;
        bCustomisedToo = answer == IDYES;
    }
    CWaitCursorScope wait;
    int count = 0;
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
        CConfigObjectMapMgr* pList = GetConfigMapMgr(*this, kinds[i]);
        if (!pList)
            continue;
        if (IsFormTemplateKind(kinds[i]) && !bCustomisedToo) {
            // Only the templates without a definition of their own go (the stock ones).
            CStringArray names;
            // The names are collected first because entries are removed below, which must not
            // happen while walking the map by position.
            ListNames(*pList, names);
            for (INT_PTR n = 0; n < names.GetSize(); ++n) {
                CString definition;
                pList->m_definitions.Lookup(names[n], definition);
                // An entry with an empty definition goes from both maps together, so no id is left
                // behind for a removed template.
                if (definition.IsEmpty()) {
                    pList->m_definitions.RemoveKey(names[n]);
                    pList->m_ids.RemoveKey(names[n]);
                }
            }
        } else
            pList->RemoveAll();
        // Counts lists handled, not entries removed, so resetting a list that was already empty
        // also marks the document as modified.
        ++count;
    }
    if (count > 0) {
        SetModifiedFlag(TRUE);
        UpdateAllRegs();
        UpdateAllViewsAndHistory();
    }
}
