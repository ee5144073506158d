// The record view's Configure entries: the names of the user-defined fields, the text field
// settings, and the register's report, export and import layouts. (The columns and search
// fields of the same menu are with the index commands; the database's own lists are the
// document's commands.)
#include "registers/window/RegViewConfigureCmds.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"
#include "registers/window/SearchDialogs.h"
#include "registers/window/UserDefinedFieldNamesSheet.h"

#include <memory>

BOOL& RegLayoutListInstalled(ERegLayoutList list)
{
    static BOOL installed[3] = {FALSE, FALSE, FALSE};
    return installed[static_cast<int>(list)];
}

namespace {

class CRegViewConfigureFieldNamesCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    BOOL IsEnabled() override
    {
        const CReg* pReg = m_pOwner->GetReg();
        return CCmd<CRegView>::IsEnabled() && pReg && pReg->GetConfig() &&
               pReg->GetConfig()->m_userDefined.GetSize() > 0;
    }
    void Execute() override
    {
        if (!RenameUserDefinedFields(m_pOwner->GetReg(), m_pOwner))
            return;
        if (CRegDoc* pDoc = m_pOwner->GetRegDoc())
            pDoc->UpdateAllViewsAndHistory(1);
        m_pOwner->Refresh();
    }
};

class CRegViewConfigureTextFieldSettingsCmd : public CCmd<CRegView> {
public:
    using CCmd<CRegView>::CCmd;
    BOOL IsEnabled() override
    {
        const CReg* pReg = m_pOwner->GetReg();
        return CCmd<CRegView>::IsEnabled() && pReg && pReg->GetConfig() &&
               pReg->GetConfig()->m_textFields.GetSize() > 0;
    }
    void Execute() override
    {
        CTextFieldSettingsDlg dlg(*m_pOwner->GetReg(), m_pOwner);
        if (dlg.DoModal() == IDOK && dlg.m_bChanged)
            if (CRegDoc* pDoc = m_pOwner->GetRegDoc())
                pDoc->SetModifiedFlag(TRUE);
    }
};

// The list of one kind of layout, with the layout last used for this register selected.
template <class TBase> class CRegViewConfigureLayoutsCmd : public TBase {
public:
    CRegViewConfigureLayoutsCmd(CRegView* pOwner, UINT nID, ERegLayoutList list) : TBase(pOwner, nID), m_list(list) {}
    void Execute() override
    {
        CRegView& view = *this->m_pOwner;
        if (!view.GetReg())
            return;
        CReg& reg = *view.GetReg();
        // Installed with the reports and the text exchange at start (the start-up checks it).
        if (!RegLayoutListInstalled(m_list))
            return;
        static constexpr int managers[] = {CReg::listReportLayouts, CReg::listExportLayouts, CReg::listImportLayouts};
        if (CConfigObjectMapMgr* pMgr = reg.GetListManager(managers[static_cast<int>(m_list)]))
            pMgr->ShowListDialog(&reg, nullptr, LastLayoutName(view));
    }

private:
    // The first text of the register's last settings of this kind; empty when none are stored
    // (the import settings' defaults name no layout either).
    CString LastLayoutName(CRegView& view) const
    {
        const CRegDoc* pDoc = view.GetRegDoc();
        const CRegDocSettings* pSettings = pDoc ? pDoc->GetSettings() : nullptr;
        if (!pSettings)
            return CString();
        const int nReg = view.GetReg()->GetRegNo();
        const CString packed = m_list == ERegLayoutList::reports      ? pSettings->GetReportData(nReg)
                               : m_list == ERegLayoutList::textExport ? pSettings->GetExportData(nReg)
                                                                      : pSettings->GetImportTextData(nReg);
        CStringArray items;
        return UnpackStringArray(packed, items) && items.GetSize() > 0 ? items[0] : CString();
    }

    ERegLayoutList m_list;
};

}  // namespace

// The three layout lists' commands by the names they go by.
class CRegViewConfigureReportLayoutsCmd : public CRegViewConfigureLayoutsCmd<CRegViewRequiresSelectedEntCmd> {
public:
    CRegViewConfigureReportLayoutsCmd(CRegView* pOwner, UINT nID)
        : CRegViewConfigureLayoutsCmd(pOwner, nID, ERegLayoutList::reports)
    {}
};
class CRegViewConfigureExportLayoutsCmd : public CRegViewConfigureLayoutsCmd<CCmd<CRegView>> {
public:
    CRegViewConfigureExportLayoutsCmd(CRegView* pOwner, UINT nID)
        : CRegViewConfigureLayoutsCmd(pOwner, nID, ERegLayoutList::textExport)
    {}
};
class CRegViewConfigureImportLayoutsCmd : public CRegViewConfigureLayoutsCmd<CCmd<CRegView>> {
public:
    CRegViewConfigureImportLayoutsCmd(CRegView* pOwner, UINT nID)
        : CRegViewConfigureLayoutsCmd(pOwner, nID, ERegLayoutList::textImport)
    {}
};

namespace {
// Configure menu (the view's entries).
const SCmdRow<CRegView> kConfigureMenu[] = {
    {ID_REGVIEW_CONFIGURE_FIELD_NAMES, &Make<CRegViewConfigureFieldNamesCmd>},
    {ID_REGVIEW_CONFIGURE_TEXT_FIELD_SETTINGS, &Make<CRegViewConfigureTextFieldSettingsCmd>},
    {ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS, &Make<CRegViewConfigureReportLayoutsCmd>},
    {ID_REGVIEW_CONFIGURE_EXPORT_LAYOUTS, &Make<CRegViewConfigureExportLayoutsCmd>},
    {ID_REGVIEW_CONFIGURE_IMPORT_LAYOUTS, &Make<CRegViewConfigureImportLayoutsCmd>},
};
}  // namespace

CCmdTable<CRegView> GetRegViewConfigureCmds()
{
    return kConfigureMenu;
}
