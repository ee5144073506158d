#include "breeding/document/PvDocImportLookups.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/document/PvDoc.h"

namespace {

// The title entry whose key field holds the text: the texts of its other two fields.
BOOL FindTitle(EField key, const CString& text, EField other, CString& otherText, CString& style)
{
    CTitleDoc* pTitles = GetTitleDatabase();
    const int entry = pTitles ? pTitles->FindEntByKeyText(key, text) : ENTRY_NONE;
    CEnt* pEnt = entry < ENTRY_NONE ? pTitles->GetLookupReg()->GetEnt(entry) : nullptr;
    if (!pEnt)
        return FALSE;
    otherText = GetLookupFieldText(*pEnt, other);
    style = GetLookupFieldText(*pEnt, a_str_title_highlightstyle);
    return TRUE;
}

}  // namespace

BOOL CPvDocImportLookups::FindTitleByFull(const CString& full, CString& shortTitle, CString& style)
{
    return FindTitle(a_str_title_full, full, a_str_title_short, shortTitle, style);
}

BOOL CPvDocImportLookups::FindTitleByShort(const CString& shortTitle, CString& full, CString& style)
{
    return FindTitle(a_str_title_short, shortTitle, a_str_title_full, full, style);
}

void CPvDocImportLookups::AddTitle(const CString& full, const CString& shortTitle, const CString& style)
{
    LinkedFieldItem item;
    item.Init(a_str_title_highlightstyle, nullptr);
    item.m_strText = style;
    AddTitleDataFileEntry(full, shortTitle, style.IsEmpty() ? 0 : 1, &item);
}

void CPvDocImportLookups::GetRegisteringBodyNames(CStringArray& names)
{
    names.RemoveAll();
    if (m_pDoc)
        m_pDoc->GetRegisteringBodyNames(names);
}

void CPvDocImportLookups::GetBreedKeyFields(std::vector<EField>& fields)
{
    fields.clear();
    if (CBreedDoc* pBreeds = GetBreedDatabase()) {
        const CFieldArray& keys = pBreeds->GetKeyFields();
        fields.assign(keys.GetData(), keys.GetData() + keys.GetSize());
    }
}

BOOL CPvDocImportLookups::FindBreed(EField keyField, const CString& text,
                                    std::vector<std::pair<EField, CString>>& linked)
{
    linked.clear();
    CBreedDoc* pBreeds = GetBreedDatabase();
    const int entry = pBreeds ? pBreeds->FindEntByKeyText(keyField, text) : ENTRY_NONE;
    CEnt* pEnt = entry < ENTRY_NONE ? pBreeds->GetLookupReg()->GetEnt(entry) : nullptr;
    if (!pEnt)
        return FALSE;
    // Only the texts: an animal's other linked fields are texts as well.
    const CEntConfig* pConfig = pBreeds->GetLookupReg()->GetConfig();
    for (const LinkedFieldDef* p = pBreeds->GetLinkedFields(); p && p->m_field != 0; ++p) {
        const EField field = static_cast<EField>(p->m_field);
        if (field != keyField && pConfig && pConfig->m_textFields.Contains(field))
            linked.emplace_back(field, GetLookupFieldText(*pEnt, field));
    }
    return TRUE;
}
