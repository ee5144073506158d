/*
 * Shows a drop-down field's user list for editing beside the values found in the entries. The
 * installed function copies both lists into the dialog and runs it; the base class handles the
 * editing of m_entries, while the entry values go one way, into m_values. The caller's list
 * changes only after OK.
 */
#include "breeding/window/LookupDropDownValuesDlg.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "ui/controls/ControlDDX.h"

#include "breeding/window/LookupWindowServices.h"

IMPLEMENT_DYNAMIC(CLookupDocDropDownValuesDlg, CStringArrayEditDlg)

CLookupDocDropDownValuesDlg::CLookupDocDropDownValuesDlg(CWnd* pParent)
    : CStringArrayEditDlg(IDD_LOOKUP_DROPDOWN_VALUES, pParent)
{
    m_strSingular = "Field list value";
    m_strPlural = "Field list values";
}

void CLookupDocDropDownValuesDlg::DoDataExchange(CDataExchange* pDX)
{
    CStringArrayEditDlg::DoDataExchange(pDX);
    DDX_MyControl(pDX, IDC_LOOKUP_ENTRY_VALUES, m_values);
    // Saving stops here: the entry values are for display, so there is nothing to read back from
    // their list box.
    if (pDX->m_bSaveAndValidate)
        return;
    CFillItemsDescriptor items;
    items.pStrings = &m_entryValues;
    m_values.FillItems(items);
}

BOOL CLookupDocDropDownValuesDlg::OnInitDialog()
{
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    const BOOL bResult = CStringArrayEditDlg::OnInitDialog();
    if (m_pFont)
        m_values.SetFont(m_pFont);
    // The label in front of the values holds the format for the database's name.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        CString text;
        pChild->GetWindowText(text);
        // Children without the placeholder keep their text. A label "Used in %s" with the name
        // "Breed" becomes "Used in Breed".
        if (text.Find("%s") >= 0) {
            CString label;
            label.Format(text, m_strDatabaseName);
            pChild->SetWindowText(label);
        }
    }
    return bResult;
}

void InstallLookupDropDownValuesDlg()
{
    LookupWindowServices().editDropDownValues = [](CWnd* pParent, const CString& caption, const CString& databaseName,
                                                   CStringArray& userList, const CStringArray& entryValues) {
        CLookupDocDropDownValuesDlg dlg(pParent);
        dlg.m_strCaption = caption;
        dlg.m_strDatabaseName = databaseName;
        dlg.m_entryValues.Copy(entryValues);
        dlg.m_entries.Copy(userList);
        // The dialog worked on copies, so leaving here on Cancel needs no undo of userList.
        if (dlg.DoModal() != IDOK)
            return FALSE;
        userList.Copy(dlg.m_entries);
        return TRUE;
    };
}
