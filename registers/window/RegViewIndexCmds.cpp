// The Index menu of the record view (the columns, match conditions and sort order of the index
// shown, and the index wizard) and the Configure menu's column entries: the columns new
// indexes get and the columns of the animal and contact pop-up lists.
#include "resources/registers/ids/IndexCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/storage/ids/RecordLists.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/IndexWizard.h"
#include "registers/window/RegIndexColsEditors.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/RegViewCmdGroups.h"

#include <memory>

namespace {

// The breeding database's registers whose pop-up list columns the Configure menu sets.
constexpr int kContactsRegNo = 0;
constexpr int kAnimalsRegNo = 1;

// After an index or the columns changed: the database is marked changed and every view
// updated, the record view shown again.
void AfterIndexChange(CRegView& view)
{
    // The callers let their update lock go before they come here, so the views are updated once
    // the index has its final columns, order or conditions.
    if (CRegDoc* pDoc = view.GetRegDoc()) {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->UpdateAllViewsAndHistory(1);
    }
    view.Refresh();
    view.GetTagStatusText();
}

// A standard index came with the database; changing it is asked first (No is the default).
BOOL ConfirmStandardIndexChange(const CRegIndex& index, LPCTSTR pszQuestion)
{
    // An index counts as standard when its name is not a user index name and it is no subset. For
    // the others the result is TRUE without a question, since the right side of the || is not
    // evaluated.
    const BOOL bStandard = !IsUserIndexName(index.GetName()) && !index.IsSubset();
    return !bStandard || YesNoMsgDefaultNo(nullptr, 0, pszQuestion, index.GetTitle());
}

// The match conditions of an index, with the help text above the editor.
class CIndexMatchDlg : public CEntCriteriaHost<CMyDialog, CEntMatchCtrls, CEntMatchData> {
public:
    // The dialog works on the match data it is given, so the caller passes a copy and stores it in
    // the index after OK.
    CIndexMatchDlg(CReg* pReg, CEntMatchData& match, const CString& help, CWnd* pParent)
        : CEntCriteriaHost(pReg, match, IDD_INDEX_MATCH, pParent), m_strHelp(help)
    {}
    BOOL OnInitDialog() override
    {
        // The base class goes first so that the dialog is set up before the help control is looked
        // for. Its result is handed on unchanged, as it tells the dialog manager whether to set
        // the default focus.
        const BOOL result = CEntCriteriaHost::OnInitDialog();
        if (!m_strHelp.IsEmpty() && GetDlgItem(IDC_INDEX_HELP_TEXT))
            SetDlgItemText(IDC_INDEX_HELP_TEXT, m_strHelp);
        return result;
    }

private:
    CString m_strHelp;
};

// Edits the columns of the index shown. Unlike the match and sort commands it asks no question
// first for a standard index.
class CRegViewIndexColsCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    void Execute() override
    {
        // The index is dereferenced without a test, so the command must run only while the view
        // has a current index.
        CRegIndex& index = *m_pOwner->GetCurrentIndex();
        CRegIndexColsDlg dlg(IDD_INDEX_COLUMNS, m_pOwner,
                             ExpandTerms("Use this feature to adjust the columns shown in the main window for the "
                                         "current index.\n\nNOTE: If you want to alter the columns shown in all the "
                                         "indexes you should use the 'Default Index Columns' option instead (select "
                                         "'Advanced' from the Configure menu)."),
                             FALSE);
        dlg.m_pColsReg = m_pOwner->GetReg();
        // The dialog gets its own copy of the columns; Cancel therefore leaves the index as it
        // was.
        dlg.m_columns.Copy(index.m_columns);
        dlg.m_strIndexName = index.GetName();
        // The sort order and match conditions are lent by pointer, not copied. They belong to the
        // index, which has to outlive the modal dialog.
        dlg.m_pSortOrder = &index.m_compareData;
        dlg.m_pSearch = &index.m_matchData;
        if (dlg.DoModal() != IDOK)
            return;
        {
            // The inner block ends the lock before AfterIndexChange runs; without it the lock
            // would still be held while the views are updated.
            CRegDocUpdateLock lock(m_pOwner->GetRegDoc());
            index.SetColumns(dlg.m_columns);
        }
        AfterIndexChange(*m_pOwner);
    }
};

// Edits the match conditions that decide which records the index lists. A standard index is asked
// about before the editor opens, so a No costs the user no work.
class CRegViewIndexSelectCmd : public CRegViewNotSearchResultsIndexCmd {
public:
    using CRegViewNotSearchResultsIndexCmd::CRegViewNotSearchResultsIndexCmd;
    void Execute() override
    {
        CRegIndex& index = *m_pOwner->GetCurrentIndex();
        if (!ConfirmStandardIndexChange(index,
                                        "Index '%s' is a standard index that was provided when the database was "
                                        "created.\n\nIn normal use you should not modify this index.\n\nAre you really "
                                        "sure you want to change its match conditions?"))
            return;
        CString help;
        // Terms are expanded in the format before the title is put in, so an index title that
        // happens to look like a term is shown as it stands.
        help.Format(ExpandTermsInFormat("Here you can specify conditions that determine which records are listed in "
                                        "the main window when this index ('%s') is displayed.\n\nNOTE: If, instead, "
                                        "you just want to search for or locate particular records in the main "
                                        "window, use the 'Search' options on the Record menu or use the 'Find' box "
                                        "(above the record list)."),
                    index.GetTitle().GetString());
        CEntMatchData match;
        // The editor changes this copy. The index gets it at SetSortAndSearch, after OK, so a
        // cancelled edit has nothing to undo.
        match.CopyFrom(index.m_matchData);
        CIndexMatchDlg dlg(m_pOwner->GetReg(), match, help, m_pOwner);
        if (dlg.DoModal() != IDOK)
            return;
        {
            CRegDocUpdateLock lock(m_pOwner->GetRegDoc());
            // The conditions go in the second argument and the sort order, passed by the sort
            // command, in the first; null stands for the part this command does not edit.
            index.SetSortAndSearch(nullptr, &match, nullptr);
        }
        AfterIndexChange(*m_pOwner);
    }
};

// The counterpart of the match command for the sort order: the same question for standard indexes,
// the same editing of a copy and the same locked store.
class CRegViewIndexSortCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    void Execute() override
    {
        CRegIndex& index = *m_pOwner->GetCurrentIndex();
        if (!ConfirmStandardIndexChange(index,
                                        "Index '%s' is a standard index that was provided when the database was "
                                        "created. In normal use, you would not want to modify this index.\n\nAre you "
                                        "really sure you want to change its sort order?"))
            return;
        CEntCompareData order;
        order.CopyFrom(index.m_compareData);
        CEntCompareDlg dlg(m_pOwner->GetReg(), order, m_pOwner);
        // The editor also gets the index's match conditions, by pointer, and has to have them
        // before DoModal starts.
        dlg.m_ctrls.m_pMatch = &index.m_matchData;
        if (dlg.DoModal() != IDOK)
            return;
        {
            CRegDocUpdateLock lock(m_pOwner->GetRegDoc());
            index.SetSortAndSearch(&order, nullptr, nullptr);
        }
        AfterIndexChange(*m_pOwner);
    }
};

// Hands over to the index wizard, which may change or delete indexes, and afterwards makes the
// view take up its index again by name.
class CRegViewIndexWizardCmd : public CRegViewNotSearchResultsIndexCmd {
public:
    using CRegViewNotSearchResultsIndexCmd::CRegViewNotSearchResultsIndexCmd;
    void Execute() override
    {
        // A FALSE result ends the command with the view untouched. On TRUE the index name is read
        // again below, since a name or pointer taken before the wizard ran could be out of date.
        if (!RunIndexWizard(*m_pOwner->GetReg(), m_pOwner->GetCurrentIndexName(), m_pOwner))
            return;
        // The index shown may have been deleted: the main index takes its place then.
        m_pOwner->SetCurrentIndex(m_pOwner->GetCurrentIndexName());
        m_pOwner->GetTagStatusText();
    }
};

// ---- Columns of new indexes and of the pop-up lists -------------------------------------------

class CRegViewConfigureDefaultIndexColumnsCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    void Execute() override
    {
        // The whole command works on the register, not on the current index; the index is touched
        // only as one of those in the loop below.
        CReg& reg = *m_pOwner->GetReg();
        CString help;
        // The %s takes the place of the other option, so the text ends with "(on the Index menu)".
        help.Format(ExpandTermsInFormat("Here you can adjust the columns that, by default, will be included in most "
                                        "indexes (Views). Note that ~AppName~ will automatically add other columns "
                                        "to some indexes e.g. sort columns.\n\nTo change the columns for the "
                                        "currently displayed index (View) only use the 'Columns' menu option "
                                        "instead (%s)."),
                    "on the Index menu");
        CRegIndexColsDlg dlg(IDD_DEFAULT_INDEX_COLUMNS, m_pOwner, help, FALSE);
        dlg.m_pColsReg = &reg;
        dlg.m_columns.Copy(reg.m_typicalColumns);
        // Two sets go to the dialog: the columns in use now and the register's default ones. Both
        // are copies, so the register changes only through SetTypicalColumns.
        dlg.m_defaultColumns.Copy(reg.m_defaultTypicalColumns);
        if (dlg.DoModal() != IDOK)
            return;
        // The new columns are stored before the second question. Answering No there keeps them and
        // leaves the existing indexes with the columns they have.
        reg.SetTypicalColumns(dlg.m_columns);
        if (!YesNoMsgCaption("PromptReconfigureDisplayColumnsInAllIndexes", "Default Index Columns",
                             "Would you like to reconfigure all the indexes to include these columns now?"))
            return;
        {
            // One lock spans the whole loop, so a register with 40 indexes is handled as one
            // change and not as 40.
            CRegDocUpdateLock lock(reg.GetDoc());
            for (int i = 0; i < reg.GetIndexCount(); ++i) {
                CRegIndex* pIndex = reg.GetIndex(i);
                CRegIndexColItemArray columns;
                // The columns are worked out for each index from its own sort order and match
                // conditions, so two indexes can end up with different columns although the
                // typical ones are the same. The array is made anew in each pass, so nothing
                // carries over from the index before.
                reg.MakeDisplayColumns(&pIndex->m_compareData, &pIndex->m_matchData, pIndex, nullptr, FALSE, columns);
                pIndex->SetColumns(columns);
            }
        }
        AfterIndexChange(*m_pOwner);
    }
};

// The pop-up list columns of the register named (animals or contacts), whichever register the
// view shows.
class CRegViewConfigurePopupColumnsCmd : public CRegViewRequiresIndexCmd {
public:
    // The register number and the dialog template belong together: the two derived commands below
    // fix them as a pair.
    CRegViewConfigurePopupColumnsCmd(CRegView* pOwner, UINT nID, int nRegNo, UINT nIDTemplate)
        : CRegViewRequiresIndexCmd(pOwner, nID), m_nRegNo(nRegNo), m_nIDTemplate(nIDTemplate)
    {}
    void Execute() override
    {
        CRegDoc* pDoc = m_pOwner->GetRegDoc();
        // The count is tested before the register is fetched. In a database with one register the
        // contacts number 0 passes (0 < 1), but the animals number 1 does not (1 < 1 is false), so
        // the command returns without a dialog.
        CReg* pReg = pDoc && m_nRegNo < pDoc->GetRegCount() ? pDoc->GetReg(m_nRegNo) : nullptr;
        if (!pReg)
            return;
        // No help text is given, and the last argument is TRUE where the two index column dialogs
        // pass FALSE.
        CRegIndexColsDlg dlg(m_nIDTemplate, m_pOwner, CString(), TRUE);
        dlg.m_pColsReg = pReg;
        dlg.m_columns.Copy(pReg->m_popupColumns);
        dlg.m_defaultColumns.Copy(pReg->m_defaultPopupColumns);
        // No view is refreshed afterwards, because these columns belong to the pop-up lists and
        // not to the index shown.
        if (dlg.DoModal() == IDOK)
            pReg->SetPopupColumns(dlg.m_columns);  // marks the database changed when they differ
    }

private:
    // Position of the register in the database, which need not be the one the view shows.
    int m_nRegNo;
    // Dialog template for that register's columns.
    UINT m_nIDTemplate;
};

// Opens the dialog for the register's simple search fields.
class CRegViewConfigureSimpleSearchFieldPairsCmd : public CRegViewRequiresIndexCmd {
public:
    using CRegViewRequiresIndexCmd::CRegViewRequiresIndexCmd;
    void Execute() override
    {
        // The dialog gets the register itself and no copy, so DoModal's result needs no handling
        // here.
        CRegSimpleSearchFieldPairsDlg dlg(*m_pOwner->GetReg(), m_pOwner);
        dlg.DoModal();  // OK stores the fields in the register
    }
};

}  // namespace

// The commands of the menus by the names they go by; each fixes its shared class's parameter.
class CRegViewConfigureAnimalPopupColumnsCmd : public CRegViewConfigurePopupColumnsCmd {
public:
    // Reduces the constructor to the view and the command ID, the form that the other commands in
    // the table have.
    CRegViewConfigureAnimalPopupColumnsCmd(CRegView* pOwner, UINT nID)
        : CRegViewConfigurePopupColumnsCmd(pOwner, nID, kAnimalsRegNo, IDD_ANIMAL_POPUP_COLUMNS)
    {}
};
class CRegViewConfigureContactPopupColumnsCmd : public CRegViewConfigurePopupColumnsCmd {
public:
    CRegViewConfigureContactPopupColumnsCmd(CRegView* pOwner, UINT nID)
        : CRegViewConfigurePopupColumnsCmd(pOwner, nID, kContactsRegNo, IDD_CONTACT_POPUP_COLUMNS)
    {}
};

namespace {
// Index menu.
const SCmdRow<CRegView> kIndexMenu[] = {
    {ID_REGVIEW_INDEX_COLS, &Make<CRegViewIndexColsCmd>},
    {ID_REGVIEW_INDEX_SELECT, &Make<CRegViewIndexSelectCmd>},
    {ID_REGVIEW_INDEX_SORT, &Make<CRegViewIndexSortCmd>},
    {ID_REGVIEW_INDEX_WIZARD, &Make<CRegViewIndexWizardCmd>},
    {ID_REGVIEW_CONFIGURE_DEFAULT_INDEX_COLUMNS, &Make<CRegViewConfigureDefaultIndexColumnsCmd>},
    {ID_REGVIEW_CONFIGURE_ANIMAL_POPUP_COLUMNS, &Make<CRegViewConfigureAnimalPopupColumnsCmd>},
    {ID_REGVIEW_CONFIGURE_CONTACT_POPUP_COLUMNS, &Make<CRegViewConfigureContactPopupColumnsCmd>},
    {ID_REGVIEW_CONFIGURE_SIMPLE_SEARCH_FIELD_PAIRS, &Make<CRegViewConfigureSimpleSearchFieldPairsCmd>},
};
}  // namespace

// The rows are a constant array at namespace scope, so they stay valid for as long as the program
// runs, whoever keeps the table.
CCmdTable<CRegView> GetRegViewIndexCmds()
{
    return kIndexMenu;
}
