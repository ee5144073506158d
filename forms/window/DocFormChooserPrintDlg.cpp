/*
 * Extends the document form print dialog with a list of the register's forms, for printing one
 * given record. The constructor settles on a starting form, OnInitDialog fills the list, and a new
 * selection goes through OnFormChange to ChooseForm, which reloads the form and its printer. The
 * form's name and definition are kept as a pair and change together. An empty definition means
 * that no form is chosen.
 */
#include "forms/window/DocFormChooserPrintDlg.h"

#include "platform/window/Controls.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegIndex.h"
#include "registers/CurrentForm.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"

#include "forms/DocFormMapMgr.h"
#include "print/PrinterData.h"

#include <algorithm>
#include <vector>

namespace {

// One record: the one the caller names.
constexpr int kSelectedRecord = 2;

// No name chooses no form.
CString DefinitionOf(CReg* pReg, const CString& name)
{
    // Keeps an empty name from being looked up, so the result is an empty definition, which
    // OnInitDialog tests before it enables OK.
    return name.IsEmpty() ? CString() : LookUpDocFormDefinition(pReg, name);
}

// The register's own name of a form, found without regard to letter case; empty when none.
CString FindFormName(const CStringArray& names, const CString& name)
{
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return names[i];
    return CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDocFormChooserPrintDlg, CDocFormPrintDlg)
    ON_CBN_SELCHANGE(IDC_DOCFORM_PRINT_FORM, &CDocFormChooserPrintDlg::OnFormChange)
END_MESSAGE_MAP()

CStringArray CDocFormChooserPrintDlg::GetFormNames(CReg& reg)
{
    // A register without forms yet gets its sample forms here, as the form pane does.
    ChooseCurrentFormName(reg, FORMTYPE_DOCUMENT);
    // The map gives its entries in no useful order, so the names are collected and sorted without
    // regard to case. Without a map the list is empty.
    std::vector<CString> sorted;
    if (CConfigObjectMapMgr* forms = reg.GetUserFormMapMgr(FORMTYPE_DOCUMENT)) {
        POSITION pos = forms->m_definitions.GetStartPosition();
        while (pos) {
            CString name, definition;
            forms->m_definitions.GetNextAssoc(pos, name, definition);
            sorted.push_back(name);
        }
    }
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    CStringArray names;
    for (const CString& name : sorted)
        names.Add(name);
    return names;
}

// The base class gets an empty name and definition because the form is worked out in the body,
// once the register is known to exist. With a null register both stay empty.
CDocFormChooserPrintDlg::CDocFormChooserPrintDlg(CReg* pReg, CWnd* pParent, const CString& formName, int nEntry)
    : CDocFormPrintDlg(IDD_DOCFORM_PRINT_CHOOSE, pReg, pParent, CString(), CString(),
                       pReg ? pReg->FindIndex("") : nullptr, nEntry, kSelectedRecord)
{
    if (!pReg)
        return;
    const CStringArray names = GetFormNames(*pReg);
    // The first match wins: the name asked for, then the register's current form, then the first
    // in the sorted list. A request for "pedigree" finds "Pedigree" and takes over that spelling.
    CString chosen = FindFormName(names, formName);
    if (chosen.IsEmpty())
        chosen = FindFormName(names, GetCurrentFormName(*pReg, FORMTYPE_DOCUMENT));
    if (chosen.IsEmpty() && names.GetSize() > 0)
        chosen = names[0];
    m_strFormName = chosen;
    m_strFormDefinition = DefinitionOf(pReg, chosen);
}

BOOL CDocFormChooserPrintDlg::OnInitDialog()
{
    const BOOL result = CDocFormPrintDlg::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DOCFORM_PRINT_FORM));
    if (combo && m_pFormReg) {
        const CStringArray names = GetFormNames(*m_pFormReg);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            combo->AddString(names[i]);
        // When no form was found FindStringExact gives CB_ERR, which is -1, and SetCurSel then
        // selects nothing. Setting the selection in code sends no CBN_SELCHANGE, so ChooseForm
        // does not run here.
        combo->SetCurSel(combo->FindStringExact(-1, m_strFormName));
    }
    // Without a form there is nothing to print.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_strFormDefinition.IsEmpty());
    return result;
}

void CDocFormChooserPrintDlg::ChooseForm(const CString& name)
{
    // Name and definition are both set before LoadFormAndPrinter, so that it works on the new
    // form.
    m_strFormName = name;
    m_strFormDefinition = DefinitionOf(m_pFormReg, name);
    // A form whose printer cannot be used shows no printer; Print stays off for it.
    const BOOL ok = LoadFormAndPrinter() && m_pPrinterData;
    if (!ok) {
        // The pointer is cleared as soon as the printer data is given up, so ShowPrinterDetails
        // and later calls cannot use it after that.
        CPrinterData::Unregister(m_pPrinterData);
        m_pPrinterData = nullptr;
    }
    ShowPrinterDetails();
    if (CWnd* button = GetDlgItem(IDOK))
        button->EnableWindow(ok);
}

void CDocFormChooserPrintDlg::OnFormChange()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DOCFORM_PRINT_FORM));
    const int sel = combo ? combo->GetCurSel() : CB_ERR;
    // Without a selection the form chosen before stays in force.
    if (sel == CB_ERR)
        return;
    CString name;
    // The form is found by its text and not by its position, so the combo box may order its items
    // differently from GetFormNames.
    combo->GetLBText(sel, name);
    ChooseForm(name);
}

BOOL PrintRecordWithChosenForm(CReg* pReg, int nEntry, CWnd* pParent, const CString& formName, CString& usedName)
{
    CDocFormChooserPrintDlg dlg(pReg, pParent, formName, nEntry);
    // On any result but OK usedName is left as the caller had it. After OK it holds the form
    // finally chosen, which may differ from formName.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    usedName = dlg.m_strFormName;
    return TRUE;
}
