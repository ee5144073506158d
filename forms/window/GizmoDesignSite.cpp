/*
 * Runs the designer's two dialogs modally, with the register from GetRegister and m_pParent as
 * their parent, and puts the delete question as a yes/no message whose answer goes back as IDYES
 * or IDNO.
 */
#include "forms/window/GizmoDesignSite.h"

#include "platform/base/MessageBox.h"

#include "foundation/MsgBox.h"

#include "forms/window/GizmoBoxPage.h"
#include "forms/window/GizmoItemDlg.h"

BOOL CGizmoDialogSite::EditItem(CGizmoBoxItem& item, const std::vector<CGizmoBoxItem*>& boxItems)
{
    return CGizmoBoxItemDlg::EditItem(item, GetRegister(), boxItems, m_pParent);
}

BOOL CGizmoDialogSite::EditCommonData(const std::vector<CGizmoBoxItem*>& items)
{
    CGizmoBoxItemsCommonDataDlg dlg(m_pParent);
    dlg.m_pReg = GetRegister();
    dlg.m_editedItems = items;
    return dlg.DoModal() == IDOK;
}

int CGizmoDialogSite::AskDelete(const CString& question, BOOL more)
{
    (void)more;
    return YesNoMsgDefaultNo(nullptr, 0, "%s", question) ? IDYES : IDNO;
}
