#include "database/window/EntMenus.h"

#include "platform/base/StringTable.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"

namespace {
// The command's own text: its string-table entry (the menu text after a "\n", when the
// entry has one), else the built-in name.
CString CommandText(UINT nID)
{
    CString s;
    if (AfxLoadString(nID, s) && !s.IsEmpty()) {
        const int nl = s.Find('\n');
        return nl >= 0 ? s.Mid(nl + 1) : s;
    }
    switch (nID) {
    case ID_ENT_DUPLICATE:
        return "Duplicate Record";
    case ID_ENT_UPDATE:
    case ID_ENT_UPDATE_BOUND:
        return "Update Record";
    case ID_ENT_DELETE:
        return "Delete Record";
    case ID_ENT_TAG:
    case ID_ENT_TAG_BOUND:
        return "Tag Record";
    case ID_ENT_GOTO:
        return "Go To Record";
    default:
        return CString();
    }
}

// The register a link kind of the record leads to: its own when the numbers agree, else the
// document's register of that number; null when there is none.
CReg* TargetReg(const CEnt& ent, const CEntConfig& config, EField field)
{
    CReg* pReg = ent.GetReg();
    if (!pReg)
        return nullptr;
    const int target = config.GetRefTargetReg(config.GetFieldRef(field));
    if (target == pReg->GetRegNo())
        return pReg;
    CRegDoc* pDoc = pReg->GetDoc();
    if (!pDoc || target < 0 || target >= pDoc->GetRegCount())
        return nullptr;
    return pDoc->GetReg(target);
}

// The linked entry, or -1 when the link is not set.
int LinkedEntry(CEnt& ent, EField field)
{
    if (ent.IsFieldEmpty(field))
        return -1;
    const int entry = ent.GetRefFieldVal(field);
    return entry >= 0 && entry < ENTRY_NONE ? entry : -1;
}

CString FieldName(const CReg* pReg, const CEntConfig& config, EField field)
{
    return pReg ? pReg->GetFieldLabel(field) : ExpandTerms(config.GetFieldDescriptionLine(field, 0));
}
}  // namespace

CString CEntMenuBuilder::GetEntName(const CEnt& ent)
{
    CReg* pReg = ent.GetReg();
    return pReg && ent.GetEntryNo() >= 0 ? pReg->GetEntName(ent.GetEntryNo()) : CString();
}

void CEntMenuBuilder::AppendItem(CMenu& menu, UINT nID, LPCTSTR text)
{
    const CString label = text && *text ? CString(text) : CommandText(nID);
    menu.AppendMenu(MF_STRING, nID, ExpandTerms(label));
}

void CEntMenuBuilder::AppendPopup(CMenu& menu, HMENU hSubMenu, LPCTSTR text)
{
    const UINT flags = ::GetMenuItemCount(hSubMenu) > 0 ? MF_POPUP : (MF_POPUP | MF_GRAYED | MF_DISABLED);
    menu.AppendMenu(flags, reinterpret_cast<UINT_PTR>(hSubMenu), ExpandTerms(text));
}

void CEntMenuBuilder::Bind(HMENU hMenu, UINT nID, CReg* pReg, int nEntry)
{
    m_bindings.push_back({hMenu, nID, pReg, nEntry});
}

const CEntMenuBinding* CEntMenuBuilder::FindBinding(HMENU hMenu, UINT nID) const
{
    for (const CEntMenuBinding& b : m_bindings)
        if (b.hMenu == hMenu && b.nID == nID)
            return &b;
    return nullptr;
}

void CEntMenuBuilder::AddCommonItems(CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    for (UINT nID : {ID_ENT_DUPLICATE, ID_ENT_UPDATE, ID_ENT_DELETE, ID_ENT_TAG})
        AppendItem(menu, nID, nullptr);
}

void CEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    ent.AddKindPopupItems(menu.m_hMenu);
}

void CEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    ent.AddRelationMenus(menu.m_hMenu);
}

void CEntMenuBuilder::BuildPopupMenu(CEnt& ent, CMenu& menu)
{
    AddKindPopupItems(ent, menu);
    AddRelationMenus(ent, menu);
    AddCommonItems(menu);
}

void CEntMenuBuilder::AddGotoTagUpdateItems(CEnt& ent, CMenu& menu, DWORD dwFlags)
{
    CString gotoText, tagText, updateText;
    if (dwFlags & ENTMENU_NAMED_TEXTS) {
        const CString name = GetEntName(ent);
        gotoText.Format("Go To %s", (LPCTSTR)name);
        tagText.Format("Tag %s", (LPCTSTR)name);
        updateText.Format("Update %s", (LPCTSTR)name);
    }
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    if (dwFlags & ENTMENU_GOTO) {
        AppendItem(menu, ID_ENT_GOTO, gotoText);
        Bind(menu.m_hMenu, ID_ENT_GOTO, ent.GetReg(), ent.GetEntryNo());
    }
    if (dwFlags & ENTMENU_TAG) {
        AppendItem(menu, ID_ENT_TAG_BOUND, tagText);
        Bind(menu.m_hMenu, ID_ENT_TAG_BOUND, ent.GetReg(), ent.GetEntryNo());
    }
    AppendItem(menu, ID_ENT_UPDATE_BOUND, updateText);
    Bind(menu.m_hMenu, ID_ENT_UPDATE_BOUND, ent.GetReg(), ent.GetEntryNo());
    if (dwFlags & ENTMENU_KIND_ITEMS)
        AddKindPopupItems(ent, menu);
    if (dwFlags & ENTMENU_RELATIONS)
        AddRelationMenus(ent, menu);
    if (dwFlags & ENTMENU_COMMON)
        AddCommonItems(menu);
}

void CEntMenuBuilder::AppendLinkedRecordMenus(CEnt& ent, CMenu& menu, int nCount, const CEntLinkMenuEntry* pEntries)
{
    const CEntConfig* pConfig = ent.GetConfig();
    if (nCount < 1 || !pEntries || !pConfig)
        return;
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    for (int i = 0; i < nCount; ++i) {
        const CEntLinkMenuEntry& e = pEntries[i];
        if (!e.field) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        CString text = FieldName(ent.GetReg(), *pConfig, e.field);
        CReg* pLinkedReg = TargetReg(ent, *pConfig, e.field);
        const CEntConfig* pLinkedConfig = pLinkedReg ? pLinkedReg->GetConfig() : nullptr;
        if (e.secondField && pLinkedConfig)
            text += " " + FieldName(pLinkedReg, *pLinkedConfig, e.secondField);

        UINT nCmd = UINT(-1);
        HMENU hSub = ::CreatePopupMenu();
        const int linked = LinkedEntry(ent, e.field);
        CEnt* pShown = linked >= 0 && pLinkedReg ? pLinkedReg->GetEnt(linked) : nullptr;
        CReg* pShownReg = pLinkedReg;
        if (pShown) {
            nCmd = pConfig->GetFieldCommandId(e.field);
            if (e.secondField && pLinkedConfig) {
                nCmd = pLinkedConfig->GetFieldCommandId(e.secondField);
                const int further = LinkedEntry(*pShown, e.secondField);
                CReg* pFurtherReg = TargetReg(*pShown, *pLinkedConfig, e.secondField);
                pShown = further >= 0 && pFurtherReg ? pFurtherReg->GetEnt(further) : nullptr;
                pShownReg = pFurtherReg;
            }
        }
        if (pShown) {
            CMenu sub;
            sub.Attach(hSub);
            AddGotoTagUpdateItems(*pShown, sub, ENTMENU_GOTO | ENTMENU_TAG);
            sub.Detach();
            const CString name = pShownReg ? pShownReg->GetEntName(pShown->GetEntryNo()) : CString();
            if (!name.IsEmpty())
                text += " (" + name + ")";
        }
        AppendPopup(menu, hSub, text);
        Bind(menu.m_hMenu, nCmd, pShown ? pShownReg : nullptr, pShown ? pShown->GetEntryNo() : -1);
    }
}

void CEntMenuBuilder::AddLinkedRecordsMenu(CMenu& menu, HMENU hSubMenu)
{
    AppendPopup(menu, hSubMenu, "Linked Records");
}

void CEntMenuBuilder::AppendAssociated(CEnt& ent, CMenu& menu, UINT nID, LPCTSTR text,
                                       const std::vector<CEntMenuEntry>& entries)
{
    HMENU hSub = ::CreatePopupMenu();
    CMenu sub;
    sub.Attach(hSub);
    for (const CEntMenuEntry& e : entries) {
        if (!e.nID)
            sub.AppendMenu(MF_SEPARATOR);
        else {
            AppendItem(sub, e.nID, e.text);
            Bind(hSub, e.nID, ent.GetReg(), ent.GetEntryNo());
        }
    }
    sub.Detach();
    AppendPopup(menu, hSub, text);
    Bind(menu.m_hMenu, nID, ent.GetReg(), ent.GetEntryNo());
}

void CEntMenuBuilder::AddAddAssociatedRecordMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries)
{
    AppendAssociated(ent, menu, ID_ENT_ADD_ASSOCIATED, "Add Associated Record", entries);
}

void CEntMenuBuilder::AddAssociatedRecordsMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries)
{
    AppendAssociated(ent, menu, ID_ENT_ASSOCIATED, "Associated Records", entries);
}

void CEntMenuBuilder::AddTagAssociatedRecordsMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries)
{
    AppendAssociated(ent, menu, ID_ENT_TAG_ASSOCIATED, "Tag Associated Records", entries);
}

void CEntMenuBuilder::TrimMenu(int nCount, CMenu& menu)
{
    if (nCount < 0)
        nCount = 0;
    while (menu.GetMenuItemCount() > nCount)
        if (!menu.DeleteMenu(UINT(menu.GetMenuItemCount() - 1), MF_BYPOSITION))
            break;
}

BOOL DoAddAssociatedRecord(CEnt& ent, int nRegNo, EField linkField, DWORD dwSheetFlags, LPARAM lParam, CWnd* pParent,
                           int* pEntryOut)
{
    (void)pParent;
    if (pEntryOut)
        *pEntryOut = ENTRY_NONE;
    CReg* pReg = ent.GetReg();
    if (!pReg)
        return FALSE;
    CReg* pTarget = pReg;
    if (nRegNo != pReg->GetRegNo()) {
        CRegDoc* pDoc = pReg->GetDoc();
        pTarget = pDoc && nRegNo >= 0 && nRegNo < pDoc->GetRegCount() ? pDoc->GetReg(nRegNo) : nullptr;
    }
    if (!pTarget)
        return FALSE;
    CFieldValArray presets;
    auto* pLink = new CRefFieldVal(linkField);
    presets.Add(pLink);
    pLink->SetEntryNo(ent.GetEntryNo());
    std::unique_ptr<CRegDocUpdateLock> lock;
    const BOOL bAdded = pTarget->NewEntBasedOn(nullptr, &presets, 0, dwSheetFlags, lParam, &lock, pEntryOut);
    lock.reset();
    return bAdded;
}
