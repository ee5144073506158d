/*
 * Fills a combo box from a list of fields and carries the choice between the box and a field
 * variable. The field id travels as item data, so the exchange finds and reads entries by id and
 * never by position or text. The exchange fills a box only while it is empty, so an earlier fill
 * stays as it is.
 */
#include "fields/window/FieldCombo.h"

#include "platform/window/Controls.h"

#include "registers/Reg.h"

void FillFieldCombo(CComboBox& combo, const CFieldArray& fields, CReg* pReg, LPCTSTR pszIgnoreText)
{
    combo.ResetContent();
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField field = fields[i];
        CString text = pReg ? pReg->GetFieldLongLabel(field) : CString();
        if (field == ignore && pszIgnoreText && *pszIgnoreText)
            text = pszIgnoreText;
        // AddString returns the entry's position, which in a sorted box need not be i, so the id
        // is attached there.
        const int at = combo.AddString(text);
        if (at >= 0)
            combo.SetItemData(at, DWORD_PTR(field));
    }
}

BOOL SelectComboItemByData(CComboBox& combo, DWORD_PTR data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data) {
            combo.SetCurSel(i);
            return TRUE;
        }
    combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
    return FALSE;
}

void DDX_FieldCombo(CDataExchange* pDX, int nIDC, EField& field, const CFieldArray& fields, CReg* pReg,
                    LPCTSTR pszIgnoreText)
{
    HWND hCombo = pDX->PrepareCtrl(nIDC);
    if (!hCombo)
        return;
    auto* pCombo = static_cast<CComboBox*>(CWnd::FromHandle(hCombo));
    if (!pDX->m_bSaveAndValidate) {
        if (pCombo->GetCount() == 0)
            FillFieldCombo(*pCombo, fields, pReg, pszIgnoreText);
        SelectComboItemByData(*pCombo, DWORD_PTR(field));
        return;
    }
    if (fields.GetSize() == 0) {
        field = FIELD_NONE;
        return;
    }
    const int selected = pCombo->GetCurSel();
    if (selected >= 0)
        field = static_cast<EField>(pCombo->GetItemData(selected));
}
