// The menus a record offers in the record list and in forms: its popup menu, the go-to, tag
// and update items, the submenus of the records it links to and of its associated records.
// Every item that acts on a particular record is bound to it, so that the command handler
// knows which record was meant.
#pragma once

#include "platform/window/Menu.h"

#include "resources/registers/ids/EntMenuCommands.h"

#include "database/FieldIds.h"

#include <vector>

class CEnt;
class CReg;
class CWnd;

// Flags of AddGotoTagUpdateItems.
constexpr DWORD ENTMENU_NAMED_TEXTS = 0x1;  // "Go To <name>" ... instead of the commands' texts
constexpr DWORD ENTMENU_GOTO = 0x2;
constexpr DWORD ENTMENU_COMMON = 0x4;  // the common record items
constexpr DWORD ENTMENU_TAG = 0x8;
constexpr DWORD ENTMENU_KIND_ITEMS = 0x10;  // the kind's own popup items
constexpr DWORD ENTMENU_RELATIONS = 0x20;   // the kind's relation menus

// One entry of a linked-record menu list: the link field of this kind and, optionally, a link
// field of the linked kind to follow further. No link field: a separator.
struct CEntLinkMenuEntry {
    EField field = invalid;
    EField secondField = invalid;
};

// The entries whose links are set (isSet), with a separator only between groups that kept some.
template <class IsSet>
std::vector<CEntLinkMenuEntry> KeepSetLinks(const CEntLinkMenuEntry* pEntries, size_t n, IsSet isSet)
{
    std::vector<CEntLinkMenuEntry> kept;
    bool bSeparator = false;
    for (size_t i = 0; i < n; ++i) {
        if (!pEntries[i].field) {
            bSeparator = !kept.empty();
            continue;
        }
        if (!isSet(pEntries[i]))
            continue;
        if (bSeparator)
            kept.push_back({});
        bSeparator = false;
        kept.push_back(pEntries[i]);
    }
    return kept;
}

// One item of an associated-record submenu.
struct CEntMenuEntry {
    UINT nID = 0;  // 0: a separator
    CString text;
};

// The record an item of a built menu acts on; a linked-record submenu is entered under its
// parent menu with its per-field command id (-1 when the link is not set).
struct CEntMenuBinding {
    HMENU hMenu = nullptr;
    UINT nID = 0;
    CReg* pReg = nullptr;
    int nEntry = -1;
};

class CEntMenuBuilder {
public:
    virtual ~CEntMenuBuilder() = default;

    // The record kind's own popup items and its relation menus: by default what the record
    // itself appends.
    virtual void AddKindPopupItems(CEnt& ent, CMenu& menu);
    virtual void AddRelationMenus(CEnt& ent, CMenu& menu);
    // The record kind's own entries of the main window's Record, Tag and Tools menus, appended
    // for the selected record (or the register's sample record); the Record menu's "More Data
    // Entry Options" and the menus' "Advanced" submenus may take entries too. None by default.
    virtual void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced)
    {
        (void)ent, (void)menu, (void)pDataEntry, (void)pAdvanced;
    }
    virtual void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) { (void)ent, (void)menu, (void)pAdvanced; }
    virtual void FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) { (void)ent, (void)menu, (void)pAdvanced; }

    // The kind's items, its relation menus, then the common record items.
    void BuildPopupMenu(CEnt& ent, CMenu& menu);
    void AddCommonItems(CMenu& menu);
    void AddGotoTagUpdateItems(CEnt& ent, CMenu& menu, DWORD dwFlags);
    // Nothing for a count below 1; otherwise one submenu per entry of the list.
    void AppendLinkedRecordMenus(CEnt& ent, CMenu& menu, int nCount, const CEntLinkMenuEntry* pEntries);
    static void AddLinkedRecordsMenu(CMenu& menu, HMENU hSubMenu);
    void AddAddAssociatedRecordMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries);
    void AddAssociatedRecordsMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries);
    void AddTagAssociatedRecordsMenuItem(CEnt& ent, CMenu& menu, const std::vector<CEntMenuEntry>& entries);
    // Removes items from the end until the menu has at most that many.
    static void TrimMenu(int nCount, CMenu& menu);

    // The record the command of the menu is bound to, or null.
    const CEntMenuBinding* FindBinding(HMENU hMenu, UINT nID) const;
    const std::vector<CEntMenuBinding>& GetBindings() const { return m_bindings; }

    // The record's name as its register gives it; empty without a register.
    static CString GetEntName(const CEnt& ent);

protected:
    // Appends a submenu; an empty one is greyed. The text has its terms expanded.
    static void AppendPopup(CMenu& menu, HMENU hSubMenu, LPCTSTR text);
    static void AppendItem(CMenu& menu, UINT nID, LPCTSTR text);
    void Bind(HMENU hMenu, UINT nID, CReg* pReg, int nEntry);
    void AppendAssociated(CEnt& ent, CMenu& menu, UINT nID, LPCTSTR text, const std::vector<CEntMenuEntry>& entries);

    std::vector<CEntMenuBinding> m_bindings;
};

// Adds a record to the register of that number (the record's own register when the numbers
// agree) through the register's new-record sheet, its link field preset to this record; the
// sheet flags and parameter go to the sheet. The sheet shows over the program's main window
// (the parent is taken for the callers' sake). TRUE when the record was added.
BOOL DoAddAssociatedRecord(CEnt& ent, int nRegNo, EField linkField, DWORD dwSheetFlags, LPARAM lParam,
                           CWnd* pParent = nullptr, int* pEntryOut = nullptr);
