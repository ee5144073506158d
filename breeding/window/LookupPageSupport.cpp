/*
 * Moves text between linked fields, records and dialog controls by walking a table of
 * LinkedFieldDef rows that ends at field 0. A row's position is also its index in the caller's
 * combo array, so table and array must keep the same order. Text passes through
 * GetLookupControlText and SetLookupControlText, which hide the differences between control kinds.
 * After binding, the combo lists can be refilled or emptied separately.
 */
#include "breeding/window/LookupPageSupport.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/StringUtil.h"

#include "registers/Reg.h"
#include "registers/window/EntDlgOrPageMixin.h"

#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupSelectButton.h"

namespace {
bool IsComboBox(const CWnd& control)
{
    return dynamic_cast<const CComboBox*>(&control) != nullptr || control.GetClassName().CompareNoCase("COMBOBOX") == 0;
}

bool IsDropDownList(const CWnd& combo)
{
    // The style's low two bits hold the combo type: 1 simple, 2 drop-down, 3 drop-down list.
    // Testing a single bit would confuse 3 with 1 or 2, so both are compared.
    return (combo.GetStyle() & 3) == CBS_DROPDOWNLIST;
}
}  // namespace

CString GetLookupControlText(CWnd& control)
{
    CString text;
    if (IsComboBox(control) && IsDropDownList(control)) {
        const int sel = static_cast<int>(control.SendMessage(CB_GETCURSEL));
        if (sel >= 0) {
            const int length = static_cast<int>(control.SendMessage(CB_GETLBTEXTLEN, WPARAM(sel)));
            // One byte more than the length, for the terminating null. An error result of -1 is
            // raised to 0, leaving a one-byte buffer that reads as empty text.
            std::string buffer(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
            control.SendMessage(CB_GETLBTEXT, WPARAM(sel), LPARAM(buffer.data()));
            text = buffer.c_str();
        }
    } else
        control.GetWindowText(text);
    text.Trim();
    return text;
}

void SetLookupControlText(CWnd& control, const CString& text)
{
    if (!IsComboBox(control)) {
        control.SetWindowText(text);
        return;
    }
    // Starting at -1 searches the whole list. The match covers the full string but ignores case.
    const int i = static_cast<int>(control.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
    // With no match, i is -1, which clears the selection; the text must therefore be set after
    // this, not before.
    control.SendMessage(CB_SETCURSEL, WPARAM(i));
    if (i < 0 && !IsDropDownList(control))
        control.SetWindowText(text);
}

// ---- Table walks ------------------------------------------------------------------------------------------

void BindLinkedFields(CEntDlgOrPageMixin& page, const LinkedFieldDef* pFields, DWORD mask, CMyComboBox* pCombos,
                      std::function<CLookupDoc*()> source)
{
    int row = 0;
    // The row number advances on skipped rows too. With mask 8, if row 0 has only flag 16 and row
    // 1 matches, row 1 still uses pCombos[1].
    for (const LinkedFieldDef* p = pFields; p->m_field != 0; ++p, ++row) {
        if (!p->Matches(mask))
            continue;
        const EField field = static_cast<EField>(p->m_field);
        const int nIDC = static_cast<int>(p->m_controlId);
        if (!(p->m_flags & lff_dropdown)) {
            page.BindField({nIDC, field, entText});
            continue;
        }
        CEntBindingOptions options;
        // The binding keeps a pointer into the caller's array, so the combos must stay in place as
        // long as the binding is used.
        options.pCombo = &pCombos[row];
        // Captures the source by value and calls it on each fill, so a page can switch databases
        // without binding again.
        options.items = [source, field](CStringArray& values) {
            if (CLookupDoc* pDoc = source())
                pDoc->GetDropDownValues(field, values, FALSE);
        };
        page.BindField({nIDC, field, entCombo, options});
    }
}

void FillDropDownCombo(CLookupDoc& doc, EField field, CMyComboBox& combo)
{
    if (!combo.GetSafeHwnd())
        return;
    // Read before ResetContent, which clears the edit field and selection along with the list.
    const CString text = GetLookupControlText(combo);
    CStringArray values;
    doc.GetDropDownValues(field, values, TRUE);
    combo.ResetContent();
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        combo.AddItem(values[i]);
    SetLookupControlText(combo, text);
}

void RefreshDropDownLists(CLookupDoc& doc, DWORD mask, CMyComboBox* pCombos)
{
    int row = 0;
    // The combos must have been laid out by this same table, or the row numbers pick the wrong
    // boxes.
    for (const LinkedFieldDef* p = doc.GetLinkedFields(); p->m_field != 0; ++p, ++row)
        if (p->Matches(mask) && (p->m_flags & lff_dropdown))
            FillDropDownCombo(doc, static_cast<EField>(p->m_field), pCombos[row]);
}

void ResetDropDownCombos(CLookupDoc& doc, DWORD mask, CMyComboBox* pCombos)
{
    int row = 0;
    for (const LinkedFieldDef* p = doc.GetLinkedFields(); p->m_field != 0; ++p, ++row) {
        // Boxes without a window yet are skipped, as messages can't be sent to them.
        if (!p->Matches(mask) || !(p->m_flags & lff_dropdown) || !pCombos[row].GetSafeHwnd())
            continue;
        // The page may be stored again before it is loaded (the sheet's OK stores the active
        // page more than once): what the box shows stays.
        CMyComboBox& combo = pCombos[row];
        const CString text = GetLookupControlText(combo);
        combo.ResetContent();
        SetLookupControlText(combo, text);
    }
}

void LoadLinkedFieldsIntoControls(CLookupDoc& doc, DWORD mask, CWnd& dialog, CEnt& record)
{
    for (const LinkedFieldDef* p = doc.GetLinkedFields(); p->m_field != 0; ++p)
        if (p->Matches(mask))
            if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(p->m_controlId)))
                SetLookupControlText(*pControl, GetLookupFieldText(record, static_cast<EField>(p->m_field)));
}

void StoreLinkedFieldsFromControls(CLookupDoc& doc, DWORD mask, CWnd& dialog, CEnt& record)
{
    for (const LinkedFieldDef* p = doc.GetLinkedFields(); p->m_field != 0; ++p) {
        const EField field = static_cast<EField>(p->m_field);
        // Fields the record doesn't have are passed over, and a field whose control is missing
        // keeps its stored value.
        if (!p->Matches(mask) || !record.HasField(field))
            continue;
        if (CWnd* pControl = dialog.GetDlgItem(static_cast<int>(p->m_controlId)))
            record.SetTextOrNullStr(field, GetLookupControlText(*pControl));
    }
}

void ApplyFetchedFields(CLookupDoc& doc, int n, const LinkedFieldItem* pItems, CEnt* pRecord, CWnd* pDialog)
{
    doc.ApplyFetchedFields(n, pItems, pRecord);
    // Without a dialog the loop doesn't run and just the document's step above takes effect. Items
    // with no table row have no control to fill; those with one must carry a text pointer.
    for (int i = 0; pDialog && i < n; ++i)
        if (pItems[i].m_pDef)
            if (CWnd* pControl = pDialog->GetDlgItem(static_cast<int>(pItems[i].m_pDef->m_controlId)))
                SetLookupControlText(*pControl, *pItems[i].m_pText);
}

void SetLinkedFieldsOnButton(CLookupDoc& doc, DWORD mask, CLookupDocSelectButton& button, CEnt* pRecord,
                             BOOL bCopyEmpty, BOOL bOverwrite)
{
    for (const LinkedFieldDef* p = doc.GetLinkedFields(); p->m_field != 0; ++p)
        if (p->Matches(mask))
            button.AddLinkedField(static_cast<EField>(p->m_field), pRecord, p->m_controlId, bCopyEmpty, bOverwrite);
}
