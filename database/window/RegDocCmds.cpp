#include "database/window/RegDocCmds.h"

#include "platform/window/DocView.h"
#include "platform/window/Frame.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/storage/ids/DatabaseDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegViewSite.h"
#include "database/window/RegDocPropertiesDlg.h"
#include "database/window/RegDocViewManager.h"

#include "ui/controls/MyMenu.h"
#include "ui/questions/StringArrayEditDlg.h"

#include <vector>

namespace {
using CDocCmd = CCmd<CRegDoc>;

CRegDoc& Doc(const CDocCmd& cmd)
{
    return *cmd.GetOwner();
}

// ---- Saving ---------------------------------------------------------------------------------

class CRegDocFileSaveCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { Doc(*this).DoFileSave(); }
};

class CRegDocFileSaveCmdAsCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { Doc(*this).DoSaveAs(); }
};

// ---- Properties ------------------------------------------------------------------------------

// The class library document's title ("Untitled" before the first save), which the dialog
// shows for a database without a file.
CString DocumentTitle(CRegDoc& doc)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDocument = pFrame ? pFrame->GetActiveDocument() : nullptr;
    const auto& database = CRegDocViewManager::DocumentDatabase();
    if (pDocument && (!database || database(pDocument) == &doc))
        return pDocument->GetTitle();
    return "Untitled";
}

class CRegDocDetectDatabasePropertiesCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CRegDocPropertiesDlg dlg(&Doc(*this), IDD_REGDOC_PROPERTIES, AfxGetMainWnd());
        dlg.m_strTitle = DocumentTitle(Doc(*this));
        dlg.DoModal();
    }
};

// ---- Configure entries -----------------------------------------------------------------------

class CRegDocEditAutoCompleteDataCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && Prefs().m_nEnableAutoCompletion != 0; }
    void Execute() override
    {
        CAutocompleteData& terms = Doc(*this).GetAutocompleteData();
        CStringArrayEditDlg dlg(IDD_AUTOCOMPLETE_TERMS, AfxGetMainWnd());
        dlg.m_strSingular = "Autocompletion term";
        dlg.m_strPlural = "Autocompletion terms";
        dlg.m_entries.Copy(terms);
        if (dlg.DoModal() != IDOK || IsSameList(dlg.m_entries, terms))
            return;
        terms.Copy(dlg.m_entries);
        Doc(*this).SetModifiedFlag();
    }

private:
    static BOOL IsSameList(const CStringArray& a, const CStringArray& b)
    {
        if (a.GetSize() != b.GetSize())
            return FALSE;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i] != b[i])
                return FALSE;
        return TRUE;
    }
};

// One of the document's own configuration lists in its list window; after OK the views are
// updated with the hint when one is given (-1: none).
class CRegDocConfigureListCmd : public CDocCmd {
public:
    CRegDocConfigureListCmd(CRegDoc* pDoc, UINT nID, int nList, int nHint)
        : CDocCmd(pDoc, nID), m_nList(nList), m_nHint(nHint)
    {}
    void Execute() override
    {
        CRegDoc& doc = Doc(*this);
        CRegDocConfigObjectMapMgr* pList = doc.GetConfigObjectMapMgr(m_nList);
        if (!pList)
            return;
        // The lists' dialog is installed at start (the start checks it).
        if (!pList->HasListDialog()) {
            return;
        }
        if (pList->ShowListDialog(&doc, nullptr, CString()) && m_nHint >= 0)
            doc.UpdateAllViews(m_nHint);
    }

private:
    int m_nList;
    int m_nHint;
};

// ---- Tools ----------------------------------------------------------------------------------

class CRegDocClearHistoryFieldsCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override { Doc(*this).ClearHistoryFields(); }
};

// ---- The registers' Go to entries ------------------------------------------------------------

// The Go to entries with the registers they show, in the order they were registered.
struct SGotoId {
    UINT id;
    int nRegNo;
};
std::vector<SGotoId>& GotoIds()
{
    static std::vector<SGotoId> ids;
    return ids;
}

// The Go to menu: a row per entry.
std::vector<SCmdRow<CRegDoc>>& GotoRows()
{
    static std::vector<SCmdRow<CRegDoc>> rows;
    return rows;
}

// ---- Going back and forward ----------------------------------------------------------------

class CRegDocRecordBackCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && Doc(*this).CanGoBack(); }
    void Execute() override { Doc(*this).GoBack(); }
};

class CRegDocRecordForwardCmd : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && Doc(*this).CanGoForward(); }
    void Execute() override { Doc(*this).GoForward(); }
};

// The places before (or after) the current one in a drop-down menu; -1 when none was chosen.
int TrackHistoryMenu(CRegDoc& doc, BOOL bForward)
{
    CStringArray texts;
    doc.GetHistoryMenuTexts(bForward, texts);
    if (texts.IsEmpty())
        return -1;
    CMyPopupMenu menu;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const int nPos = doc.GetHistoryMenuPosition(bForward, int(i));
        const UINT picture = GetGotoCommandForRecordKind(doc.GetHistoryElt(nPos).m_nRegNo);
        menu.AppendItem(MF_STRING, ID_REGDOC_HISTORY_MENU_FIRST + UINT(i), 0, texts[i], -1,
                        picture ? int(picture) : -1);
    }
    return TrackRegDocDropDownMenu(menu);
}

// Shows the place chosen in the drop-down: Back goes there as Go Back does (keeping the current
// place first); Forward makes it the current position.
void GoToChosenPlace(CRegDoc& doc, BOOL bForward)
{
    const int nChoice = TrackHistoryMenu(doc, bForward);
    if (nChoice < 0)
        return;
    const int nPos = doc.GetHistoryMenuPosition(bForward, nChoice);
    if (bForward)
        doc.GoForwardTo(nPos);
    else
        doc.GoToHistory(nPos);
}

class CRegDocRecordBackDropDownCmd : public CRegDocRecordBackCmd {
public:
    using CRegDocRecordBackCmd::CRegDocRecordBackCmd;
    void Execute() override { GoToChosenPlace(Doc(*this), FALSE); }
};

class CRegDocRecordForwardDropDownCmd : public CRegDocRecordForwardCmd {
public:
    using CRegDocRecordForwardCmd::CRegDocRecordForwardCmd;
    void Execute() override { GoToChosenPlace(Doc(*this), TRUE); }
};

class CRegDocJumpToFindBox : public CDocCmd {
public:
    using CDocCmd::CDocCmd;
    void Execute() override
    {
        CRegDoc& doc = Doc(*this);
        const int nReg = doc.GetActiveRegNo();
        if (CRegViewSite* pView = nReg >= 0 ? doc.FindRegView(nReg) : nullptr)
            pView->JumpToFindBox();
    }
};

// ---- Go to --------------------------------------------------------------------------------------

// Shows the register's record view; checked for the register shown.
class CRegDocGotoRegCmd : public CDocCmd {
public:
    CRegDocGotoRegCmd(CRegDoc* pDoc, UINT nID, int nRegNo) : CDocCmd(pDoc, nID, uiCheck), m_nRegNo(nRegNo) {}
    BOOL IsEnabled() override { return CDocCmd::IsEnabled() && Doc(*this).CanShowRegister(m_nRegNo); }
    BOOL IsChecked() override { return Doc(*this).GetActiveRegNo() == m_nRegNo; }
    void Execute() override { Doc(*this).ActivateRegView(m_nRegNo); }

private:
    int m_nRegNo;
};

// A Go to row: its register comes from the Go to entries above.
std::unique_ptr<CCmdBase> MakeGotoRegCmd(CRegDoc* pDoc, UINT nID)
{
    for (const SGotoId& g : GotoIds())
        if (g.id == nID)
            return std::make_unique<CRegDocGotoRegCmd>(pDoc, nID, g.nRegNo);
    return nullptr;
}

// The commands of the menus by the names they go by; each fixes its shared class's parameter.
class CRegDocConfigureLabelSheetTypesCmd : public CRegDocConfigureListCmd {
public:
    CRegDocConfigureLabelSheetTypesCmd(CRegDoc* pOwner, UINT nID)
        : CRegDocConfigureListCmd(pOwner, nID, CRegDoc::configLabelSheets, -1)
    {}
};
class CRegDocConfigurePrinterConfigsCmd : public CRegDocConfigureListCmd {
public:
    CRegDocConfigurePrinterConfigsCmd(CRegDoc* pOwner, UINT nID)
        : CRegDocConfigureListCmd(pOwner, nID, CRegDoc::configPrinters, -1)
    {}
};
class CRegDocConfigureTextStylesCmd : public CRegDocConfigureListCmd {
public:
    CRegDocConfigureTextStylesCmd(CRegDoc* pOwner, UINT nID)
        : CRegDocConfigureListCmd(pOwner, nID, CRegDoc::configTextStyles, 0)
    {}
};
class CRegDocConfigureTitleHighLightsCmd : public CRegDocConfigureListCmd {
public:
    CRegDocConfigureTitleHighLightsCmd(CRegDoc* pOwner, UINT nID)
        : CRegDocConfigureListCmd(pOwner, nID, CRegDoc::configTitleHighlights, 1)
    {}
};

// ---- The document's command tables, one per menu ------------------------------------------------

// Database menu.
const SCmdRow<CRegDoc> kDatabaseMenu[] = {
    {ID_FILE_SAVE, &Make<CRegDocFileSaveCmd>},
    {ID_FILE_SAVE_AS, &Make<CRegDocFileSaveCmdAsCmd>},
    {ID_REGDOC_DETECT_DATABASE_PROPERTIES, &Make<CRegDocDetectDatabasePropertiesCmd>},
    {ID_REGDOC_CLEAR_HISTORY_FIELDS, &Make<CRegDocClearHistoryFieldsCmd>},
};

// Configure menu (the document's entries).
const SCmdRow<CRegDoc> kConfigureMenu[] = {
    {ID_REGDOC_EDIT_AUTO_COMPLETE_DATA, &Make<CRegDocEditAutoCompleteDataCmd>},
    {ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES, &Make<CRegDocConfigureLabelSheetTypesCmd>},
    {ID_REGDOC_CONFIGURE_PRINTER_CONFIGS, &Make<CRegDocConfigurePrinterConfigsCmd>},
    {ID_REGDOC_CONFIGURE_TEXT_STYLES, &Make<CRegDocConfigureTextStylesCmd>},
    {ID_REGDOC_CONFIGURE_TITLE_HIGHLIGHTS, &Make<CRegDocConfigureTitleHighLightsCmd>},
};

// Tool bar and keys: going back and forward, the jump to the Find box.
const SCmdRow<CRegDoc> kToolBarCmds[] = {
    {ID_REGDOC_RECORD_BACK, &Make<CRegDocRecordBackCmd>},
    {ID_REGDOC_RECORD_BACK_DROP_DOWN, &Make<CRegDocRecordBackDropDownCmd>},
    {ID_REGDOC_RECORD_FORWARD, &Make<CRegDocRecordForwardCmd>},
    {ID_REGDOC_RECORD_FORWARD_DROP_DOWN, &Make<CRegDocRecordForwardDropDownCmd>},
    {ID_REGDOC_JUMP_TO_FIND_BOX, &Make<CRegDocJumpToFindBox>},
};

}  // namespace

RegDocDropDownTracker& RegDocDropDownMenuTracker()
{
    static RegDocDropDownTracker tracker;
    return tracker;
}

int TrackRegDocDropDownMenu(CMyPopupMenu& menu)
{
    if (const RegDocDropDownTracker& tracker = RegDocDropDownMenuTracker())
        return tracker(menu);
    const int count = menu.GetMenuItemCount();
    if (count <= 0)
        return -1;
    POINT pt{};
    GetCursorPos(&pt);
    menu.m_pOwner = AfxGetMainWnd();
    menu.m_bRelativePosition = 0;
    menu.m_x = pt.x;
    menu.m_y = pt.y;
    const UINT chosen = menu.Track(TPM_LEFTALIGN);
    for (int i = 0; chosen != 0 && i < count; ++i)
        if (menu.GetMenuItemID(i) == chosen)
            return i;
    return -1;
}

UINT GetGotoCommandForRecordKind(int nRegNo)
{
    for (const SGotoId& g : GotoIds())
        if (g.nRegNo == nRegNo)
            return g.id;
    return 0;
}

CCmdTables<CRegDoc> GetRegDocCmdTables()
{
    // The Go to menu's rows are those registered so far.
    static CCmdTable<CRegDoc> tables[] = {kDatabaseMenu, kConfigureMenu, {}, kToolBarCmds};
    tables[2] = GotoRows();
    return tables;
}

void RegisterRegDocGotoCmd(UINT nID, int nRegNo)
{
    for (SGotoId& g : GotoIds())
        if (g.id == nID) {
            g.nRegNo = nRegNo;
            return;
        }
    GotoIds().push_back({nID, nRegNo});
    GotoRows().push_back({nID, &MakeGotoRegCmd});
}

std::unique_ptr<CCmdBase> NewRegDocCmd(CRegDoc& doc, UINT nID)
{
    return NewCmdFromTables(GetRegDocCmdTables(), &doc, nID);
}
