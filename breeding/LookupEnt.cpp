/*
 * Marks the records that users add to a lookup register and builds the indexes through which such
 * a register is listed and searched. Both jobs consult the CLookupDoc reached through the
 * register, and both cope when there is none. The index builder looks for each index by name
 * before making it, so it can run again on a register that already has some or all of them.
 */
#include "breeding/LookupEnt.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/LookupDoc.h"

IMPLEMENT_DYNAMIC(CLookupEnt, CEnt)

namespace {
// A deferred index listing every record in the order, with the columns.
CRegIndex* MakeEveryRecordIndex(CReg* pReg, LPCTSTR pszName, const CString& title, const CEntCompareData& order,
                                const CRegIndexColItemArray& columns)
{
    CEntMatchData everything;
    everything.m_nMode = 1;  // without conditions the mode is the answer: every record
    CRegIndexDef def;
    def.m_strName = pszName;
    def.m_strTitle = title;
    // The definition holds only addresses, of a local and of the caller's order and columns, so it
    // must not be used after this function returns.
    def.m_pCompareData = &order;
    def.m_pMatchData = &everything;
    def.m_pColumns = &columns;
    return new CRegIndex(pReg, def);
}
}  // namespace

CLookupDoc* CLookupEnt::GetLookupDoc() const
{
    return GetReg() ? dynamic_cast<CLookupDoc*>(GetReg()->GetDoc()) : nullptr;
}

void CLookupEnt::BeforeInsert()
{
    // A record whose register has no lookup document counts as added by the user.
    const CLookupDoc* pDoc = GetLookupDoc();
    if (!pDoc || !pDoc->IsAddingStandardEnts())
        SetBOOLFieldVal(l_flag_user, TRUE);
}

BOOL CLookupEnt::CreateLookupIndexes(CReg* pReg, EField sort1, EField sort2, EField sort3,
                                     const CRegIndexColItemArray& columns)
{
    if (!pReg || !pReg->GetConfig())
        return FALSE;
    const CEntConfig& config = *pReg->GetConfig();
    const CLookupDoc* pDoc = dynamic_cast<const CLookupDoc*>(pReg->GetDoc());

    // 1. The selector list: the list a select button drops down.
    if (!pReg->FindIndex("")) {
        // FIELD_NONE is skipped wherever it stands, so a kind with one sort field passes it for
        // the other two.
        CEntCompareData order;
        for (EField field : {sort1, sort2, sort3})
            if (field != FIELD_NONE)
                order.AddKey(new CTextFieldCompareData(field, TRUE));
        const CString plural = pDoc ? pDoc->GetPluralTitle() : ToTitleCase(ExpandTerms(config.m_strPluralName));
        CRegIndex* pIndex = MakeEveryRecordIndex(pReg, "", plural + " Index", order, columns);
        pIndex->m_nFlag &= ~1;  // not offered as a sort
        pReg->AddIndex(pIndex, 0);
    }

    // 2. The uniqueness index.
    if (!pReg->FindIndex("d-uniq"))
        pReg->BuildUniqueIndex(CRegIndexColItemArray());

    // 3. One index per key field, through which key texts are looked up.
    BOOL bCreated = FALSE;
    BOOL bWarned = FALSE;
    CEnt* pSample = pReg->GetSampleEnt();
    for (INT_PTR i = 0; i < config.m_keys.GetSize(); ++i) {
        const EField field = config.m_keys[i];
        CRegIndexColItemArray keyColumns;
        keyColumns.Add(CRegIndexColItem(field));
        if (pSample)
            pSample->AddStandardColumns(keyColumns);
        const CString name = "d-" + config.GetFieldDescriptionLine(field, 3);
        // An index that exists keeps its order and entries and only gets the current columns.
        if (CRegIndex* pIndex = pReg->FindIndex(name)) {
            pIndex->SetColumns(keyColumns);
            continue;
        }
        // The message comes at most once, before the first key index is made: at 501 records it
        // shows, at 500 it does not.
        if (!bCreated && !bWarned && pReg->GetEntCount() > 500) {
            InfoMsg(nullptr, "About to update indexes - this may take a few minutes.\n\nClick OK to continue.");
            bWarned = TRUE;
        }
        CEntCompareData order;
        order.AddKey(new CTextFieldCompareData(field, TRUE));
        CRegIndex* pIndex = MakeEveryRecordIndex(pReg, name, pReg->GetFieldLabel(field), order, keyColumns);
        pIndex->m_nFlag |= 1;  // offered in the entries window's Sort list
        pReg->AddIndex(pIndex, 0);
        bCreated = TRUE;
    }
    // Only key indexes made in the loop count here; making the selector list or "d-uniq" alone
    // still gives FALSE.
    return bCreated;
}
