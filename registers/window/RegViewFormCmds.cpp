/*
 * Builds the record view's Form menu commands, which open the list dialog of a template library.
 * One command class serves all three entries: the table pairs each menu ID with an alias that
 * fixes the family number, and that number picks the library from the view's register. The library
 * is looked up anew for each enable check and each run, so nothing is held between them.
 */
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"

#include "registers/Reg.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"

namespace {

// The register's library of form templates of one family (0 document, 1 text, 2 HTML).
class CRegViewOrganizeLibraryFormsCmd : public CCmd<CRegView> {
public:
    CRegViewOrganizeLibraryFormsCmd(CRegView* pOwner, UINT nID, int nFamily) : CCmd(pOwner, nID), m_nFamily(nFamily) {}

    // Only a library that holds a template.
    BOOL IsEnabled() override
    {
        // A missing library and an empty one both leave the entry disabled.
        const CConfigObjectMapMgr* pLibrary = GetLibrary();
        return CCmdBase::IsEnabled() && pLibrary && pLibrary->m_definitions.GetCount() > 0;
    }
    void Execute() override
    {
        CConfigObjectMapMgr* pLibrary = GetLibrary();
        // The lookup is repeated here because the register may have changed since the menu was
        // updated.
        if (!pLibrary)
            return;
        // The lists' dialog is installed at start (the start checks it).
        if (!pLibrary->HasListDialog())
            return;
        pLibrary->ShowListDialog(m_pOwner->GetReg(), nullptr, CString());
    }

    int m_nFamily;

private:
    CConfigObjectMapMgr* GetLibrary() const
    {
        // A view without a register gives null, which both callers take as "no library".
        CReg* pReg = m_pOwner->GetReg();
        return pReg ? pReg->GetSampleFormMapMgr(m_nFamily) : nullptr;
    }
};

using CRegViewOrganizeDocFormTemplatesCmd = CRegViewCmdWith<CRegViewOrganizeLibraryFormsCmd, 0>;
using CRegViewOrganizeTextFormTemplatesCmd = CRegViewCmdWith<CRegViewOrganizeLibraryFormsCmd, 1>;
using CRegViewOrganizeHtmlFormTemplatesCmd = CRegViewCmdWith<CRegViewOrganizeLibraryFormsCmd, 2>;

// Form menu (the view's entries).
const SCmdRow<CRegView> kFormMenu[] = {
    {ID_REGVIEW_ORGANIZE_DOC_FORM_TEMPLATES, &Make<CRegViewOrganizeDocFormTemplatesCmd>},
    {ID_REGVIEW_ORGANIZE_TEXT_FORM_TEMPLATES, &Make<CRegViewOrganizeTextFormTemplatesCmd>},
    {ID_REGVIEW_ORGANIZE_HTML_FORM_TEMPLATES, &Make<CRegViewOrganizeHtmlFormTemplatesCmd>},
};
}  // namespace

CCmdTable<CRegView> GetRegViewFormCmds()
{
    return kFormMenu;
}
