#include "breeding/document/PvDocLookups.h"

#include "database/FieldIds.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/document/PvDoc.h"

#include <vector>

void EnsurePvDocLookupDatabases()
{
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
}

void GetPvDocLookupSampleValues(CStringArray& keys, CStringArray& values, CStringArray& added)
{
    keys.RemoveAll();
    values.RemoveAll();
    added.RemoveAll();
    // Each table in arrays of its own: a table may add to what it is given, and the breeds
    // must not be listed again with the titles.
    if (CBreedDoc* pBreeds = GetBreedDatabase()) {
        CStringArray k, v, a;
        pBreeds->GetSampleDataTable(k, v, a);
        keys.Append(k);
        values.Append(v);
        added.Append(a);
    }
    if (CTitleDoc* pTitles = GetTitleDatabase()) {
        CStringArray k, v, a;
        pTitles->GetSampleDataTable(k, v, a);
        keys.Append(k);
        values.Append(v);
        added.Append(a);
    }
}

namespace {
// The record takes the values of every linked field of the lookup entry whose key field holds
// the text; nothing when there is no such entry.
void ApplyLookupEntry(const CLookupDoc* pLookup, CEnt& ent, EField keyField, const CString& text)
{
    if (!pLookup)
        return;
    const int n = pLookup->GetLinkedFieldCount();
    if (n <= 0)
        return;
    std::vector<LinkedFieldItem> items(static_cast<size_t>(n));
    const LinkedFieldDef* pDefs = pLookup->GetLinkedFields();
    for (int i = 0; i < n; ++i)
        items[static_cast<size_t>(i)].Init(static_cast<EField>(pDefs[i].m_field), &pDefs[i]);
    if (pLookup->FetchEntFieldsByKey(keyField, text, n, items.data()))
        pLookup->ApplyFetchedFields(n, items.data(), &ent);
}
}  // namespace

void CPvDoc::OnSampleTextSet(CReg& reg, CEnt& ent, EField field, const CString& text)
{
    (void)reg;
    if (field == a_str_breeddb_full)
        ApplySampleBreed(ent, text);
    else if (field == a_str_title_full)
        ApplySampleTitle(ent, text);
}

void CPvDoc::ApplySampleBreed(CEnt& ent, const CString& breed)
{
    ApplyLookupEntry(GetBreedDatabase(), ent, a_str_breeddb_full, breed);
}

void CPvDoc::ApplySampleTitle(CEnt& ent, const CString& title)
{
    CString shortTitle, style;
    const CTitleDoc* pTitles = GetTitleDatabase();
    if (pTitles && pTitles->FetchEntFieldValues(a_str_title_full, title, a_str_title_short, &shortTitle,
                                                a_str_title_highlightstyle, &style, 0)) {
        ent.SetTextOrNullStr(a_str_title_short, shortTitle);
        ent.SetTextOrNullStr(a_str_title_highlightstyle, style);
    }
}
