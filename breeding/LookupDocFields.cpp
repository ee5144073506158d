// Looking lookup entries up by key text, copying their fields into transfer lists and records,
// adding and updating entries from texts, and the standard entries for the sample database.
#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/LookupDoc.h"
#include "breeding/LookupStandardSet.h"

#include <cstdarg>

namespace {
// A whole-text condition ignoring case on the field.
CTextFieldMatchData* NewWholeTextCondition(EField field, const CString& text)
{
    auto* p = new CTextFieldMatchData(field, fcond_specific);
    p->m_nFlags = MT_EXACT | MT_NOCASE;
    p->m_strPattern = text;
    return p;
}

// The number a non-text field hands over: a link's record, a flag's 0 or 1; ENTRY_NONE when
// the value is not set.
int GetFieldNumber(CEnt& ent, EField field)
{
    const CFieldVal* pVal = ent.HasField(field) ? ent.PeekFieldVal(field, CEnt::modeCurrent) : nullptr;
    if (!pVal || pVal->IsNull())
        return ENTRY_NONE;
    // Any kind of value other than a link or a flag also ends in ENTRY_NONE.
    if (auto* pRef = dynamic_cast<const CRefFieldVal*>(pVal))
        return pRef->m_nEntryNo;
    if (auto* pFlag = dynamic_cast<const CBOOLFieldVal*>(pVal))
        return pFlag->m_bValue ? 1 : 0;
    return ENTRY_NONE;
}

// The counterpart of GetFieldNumber. For a flag, 0 and 1 are kept and any other number, ENTRY_NONE
// included, becomes 2, the value passed as the mark for null. A field that is neither a flag nor a
// link is left alone.
void SetFieldNumber(CEnt& ent, EField field, int n)
{
    const CEntConfig& config = *ent.GetConfig();
    if (config.m_boolFields.Contains(field))
        ent.SetBOOLOrNull(field, n == 0 || n == 1 ? n : 2, 2);
    else if (config.m_linkFields.Contains(field))
        ent.SetRefOrNull(field, n);
}
}  // namespace

const CFieldArray& CLookupDoc::GetKeyFields()
{
    // Built on first use and then kept, which holds because the linked-field table is set once in
    // the constructor. HasKeyFields is const and walks the table itself instead of filling this
    // cache.
    if (!m_bKeyFieldsBuilt) {
        m_keyFields.RemoveAll();
        for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p)
            if (p->m_flags & lff_key)
                m_keyFields.Add(static_cast<EField>(p->m_field));
        m_bKeyFieldsBuilt = TRUE;
    }
    return m_keyFields;
}

BOOL CLookupDoc::HasKeyFields() const
{
    for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p)
        if (p->m_flags & lff_key)
            return TRUE;
    return FALSE;
}

int CLookupDoc::FindEntByKeyText(EField field, const CString& text) const
{
    if (text.IsEmpty())
        return ENTRY_NONE;
    // The index is found by name, put together from "d-" and the schema's description line of the
    // field. A field without such an index gives the same result as a text that is not found.
    CRegIndex* pIndex = m_pReg->FindIndex("d-" + m_pSchema->GetFieldDescriptionLine(field, 3));
    if (!pIndex)
        return ENTRY_NONE;
    CEntMatchData search;
    search.AddCondition(NewWholeTextCondition(field, text));
    const int pos = pIndex->FindMatch(search, 0, ENTRY_NONE);
    // FindMatch gives a position in the index, which still has to be turned into an entry number.
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

BOOL CLookupDoc::FetchEntFieldsByKey(EField keyField, const CString& keyText, int n, LinkedFieldItem* pItems) const
{
    const int entry = FindEntByKeyText(keyField, keyText);
    // ENTRY_NONE lies above every valid entry number, so this one comparison keeps it away from
    // GetEnt.
    CEnt* pEnt = entry < ENTRY_NONE ? m_pReg->GetEnt(entry) : nullptr;
    if (!pEnt)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        LinkedFieldItem& item = pItems[i];
        // The schema decides which destination is written; the item's other destination keeps its
        // value.
        if (m_pSchema->m_textFields.Contains(item.m_field))
            *item.m_pText = GetLookupFieldText(*pEnt, item.m_field);
        else
            *item.m_pRef = GetFieldNumber(*pEnt, item.m_field);
    }
    return TRUE;
}

BOOL CLookupDoc::FetchEntFields(EField keyField, CString& keyText, int n, LinkedFieldItem* pItems) const
{
    const int entry = FindEntByKeyText(keyField, keyText);
    if (entry >= ENTRY_NONE)
        return FALSE;
    // Copied before the fetch, because an item's text destination may be the caller's key text
    // itself. As the search ignores case, a typed "satin" can come back as the entry's "Satin".
    const CString stored = GetLookupFieldText(*m_pReg->GetEnt(entry), keyField);
    if (!FetchEntFieldsByKey(keyField, keyText, n, pItems))
        return FALSE;
    keyText = stored;
    return TRUE;
}

BOOL CLookupDoc::FetchEntFieldValues(EField keyField, LPCTSTR pszKeyText, ...) const
{
    const int entry = FindEntByKeyText(keyField, CString(pszKeyText));
    CEnt* pEnt = entry < ENTRY_NONE ? m_pReg->GetEnt(entry) : nullptr;
    if (!pEnt)
        return FALSE;
    va_list args;
    // Started only after the entry is found, so the early return above needs no va_end.
    va_start(args, pszKeyText);
    for (int field = va_arg(args, int); field != 0; field = va_arg(args, int)) {
        // The pointer is taken from the list even when it is null, which skips that field;
        // otherwise the following pairs would be read out of step.
        CString* pText = va_arg(args, CString*);
        if (pText)
            *pText = GetLookupFieldText(*pEnt, static_cast<EField>(field));
    }
    va_end(args);
    return TRUE;
}

// The caller provides the room: up to GetLinkedFieldCount() items when fields is empty. With a
// table of four rows of which fields holds one, three items are initialised and 3 is returned.
int CLookupDoc::AddMissingLinkedFields(LinkedFieldItem* pItems, const CFieldArray& fields) const
{
    int added = 0;
    for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p) {
        if (fields.Contains(static_cast<int>(p->m_field)))
            continue;
        pItems[added].Init(static_cast<EField>(p->m_field), p);
        ++added;
    }
    return added;
}

void CLookupDoc::LoadItemsFromRecord(int n, LinkedFieldItem* pItems, CEnt& record) const
{
    // A field the record lacks sets its destination to "", replacing any text there.
    for (int i = 0; i < n; ++i)
        *pItems[i].m_pText = GetLookupFieldText(record, pItems[i].m_field);
}

void CLookupDoc::ApplyFetchedFields(int n, const LinkedFieldItem* pItems, CEnt* pRecord) const
{
    if (!pRecord)
        return;
    // Only texts are applied, not the items' numbers, and fields the record does not have are
    // skipped.
    for (int i = 0; i < n; ++i)
        if (pRecord->HasField(pItems[i].m_field))
            pRecord->SetTextOrNullStr(pItems[i].m_field, *pItems[i].m_pText);
}

// Does not look for an entry that already has the same key text, so adding a name twice makes two
// entries. Pairs whose field the entry lacks are skipped and the result is still TRUE. Saving is
// left to the caller.
BOOL CLookupDoc::AddEntWithTexts(int n, const LookupFieldText* pPairs)
{
    CRegDocBatch batch(this, changes_bulk);
    CEnt* pEnt = m_pReg->NewEnt();
    if (!pEnt)
        return FALSE;
    for (int i = 0; i < n; ++i)
        if (pEnt->HasField(pPairs[i].m_field))
            pEnt->SetTextOrNullStr(pPairs[i].m_field, pPairs[i].m_strText);
    m_pReg->AddNewEnt(pEnt);
    batch.Commit();
    return TRUE;
}

BOOL CLookupDoc::UpdateEntWithTexts(EField keyField, const CString& keyText, int n, const LinkedFieldItem* pItems)
{
    // Looked up before the batch begins, so an unknown key starts no change at all.
    const int entry = FindEntByKeyText(keyField, keyText);
    if (entry >= ENTRY_NONE)
        return FALSE;
    CRegDocBatch batch(this, changes_bulk);
    CEnt* pCopy = m_pReg->BeginEditEnt(entry);
    if (!pCopy)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        const EField field = pItems[i].m_field;
        if (!pCopy->HasField(field))
            continue;
        if (m_pSchema->m_textFields.Contains(field))
            pCopy->SetTextOrNullStr(field, *pItems[i].m_pText);
        else
            SetFieldNumber(*pCopy, field, *pItems[i].m_pRef);
    }
    // The values were set on the copy from BeginEditEnt; this call hands it back to the register
    // and must come before the commit.
    m_pReg->StoreEditedEnt(pCopy);
    batch.Commit();
    return TRUE;
}

// Slot i belongs to sample group i + 1. Slots already filled are skipped, so the set that is tried
// first wins.
void CLookupDoc::FillSampleTexts(CLookupStandardSet& set, CStringArray& texts, EField field)
{
    for (int i = 0; i < texts.GetSize() && i < CLookupStandardSet::nSampleGroups; ++i) {
        if (!texts[i].IsEmpty())
            continue;
        for (int entry : set.GetSampleGroup(i + 1)) {
            const int found = set.FindEntInDoc(entry, *this);
            if (found >= ENTRY_NONE)
                continue;
            const CString text = GetLookupFieldText(*m_pReg->GetEnt(found), field);
            if (!text.IsEmpty())
                texts[i] = text;
            // The first entry of the group found in the document decides the slot. If its text is
            // empty, the slot stays empty and the rest of the group is not tried.
            break;
        }
    }
}

void CLookupDoc::GetSampleEntTexts(CStringArray& texts, int n, EField field, CStringArray& messages)
{
    texts.RemoveAll();
    texts.SetSize(n);
    // The set the data file was made from comes first, so its entries take precedence; the other
    // sets only fill the slots it leaves empty.
    std::vector<CLookupStandardSet*> order;
    CLookupStandardSet* pRemembered = m_strStandardSetName.IsEmpty() ? nullptr : FindStandardSet(m_strStandardSetName);
    if (pRemembered)
        order.push_back(pRemembered);
    for (CLookupStandardSet* pSet : m_standardSets)
        if (pSet != pRemembered)
            order.push_back(pSet);
    for (CLookupStandardSet* pSet : order)
        if (DecodeStandardSet(*pSet))
            FillSampleTexts(*pSet, texts, field);

    // Missing entries are added from a single set: the remembered one, or else the first.
    CLookupStandardSet* pSet = pRemembered ? pRemembered : (m_standardSets.empty() ? nullptr : m_standardSets[0]);
    if (!pSet || !DecodeStandardSet(*pSet))
        return;
    BOOL bAdded = FALSE;
    {
        CRegDocBatch batch(this, changes_bulk);
        // While this lives, the added entries count as standard ones and not as the user's. The
        // enclosing block ends both it and the batch before the document is saved.
        CLookupAddingScope adding(*this);
        for (int i = 0; i < n && i < CLookupStandardSet::nSampleGroups; ++i) {
            const std::vector<int>& group = pSet->GetSampleGroup(i + 1);
            if (!texts[i].IsEmpty() || group.empty())
                continue;
            int entry = ENTRY_NONE;
            if (!pSet->AddOrUpdateEnt(group.front(), *this, entry))
                continue;
            bAdded = TRUE;
            texts[i] = GetLookupFieldText(*m_pReg->GetEnt(entry), field);
            CString line;
            line.Format("%s: '%s'", m_strSingularTitle.GetString(), texts[i].GetString());
            messages.Add(line);
            // The entry just added may belong to later groups too; filling their slots now avoids
            // adding further entries for them.
            FillSampleTexts(*pSet, texts, field);
        }
        batch.Commit();
    }
    if (bAdded) {
        SetModifiedFlag(TRUE);
        OnSaveDocument(m_strDataFilePath);
        // Brings the new entries' texts into the drop-down values.
        RebuildValueSets();
    }
}
