/*
 * Runs the General page of the vaccination window and supplies the kind's commands and menus. The
 * constructor binds the fields to controls, the eight rows through control ids computed from the
 * row number. DoDataExchange then makes an empty type field and a list without a choice agree in
 * both directions. Typing, clearing and refilling the lists all end in UpdateClearButtons. The
 * type names and the window that edits them come from two shared function objects installed from
 * outside, and the page works with either of them empty.
 */
#include "records/jabrec/window/JabRecEntSheet.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/controls/MyToolTipCtrl.h"

#include "records/RegisterNumbers.h"
#include "records/appt/window/CareKindMenus.h"

namespace {
const char kAnimalTip[] = "Click here to select the ~animal~ to which this record relates.";
const char kVetTip[] =
    "Click here to select the vet.\r\n\r\nTIP: If you are likely to enter many vet records for the same ~animal~, you "
    "can get ~AppName~ to automatically select the vet in new vet+vaccination records by specifying a 'usual vet' in "
    "the ~animal~ record. This field is found on the 'Health' tab of the ~Animal~ Details window.";

// Rows count from 1: row 1 gives IDC_JABREC_TYPE1 and row 8 gives IDC_JABREC_TYPE8. This and the
// three helpers below need the ids of each group to be consecutive.
int TypeId(int nRow)
{
    return IDC_JABREC_TYPE1 + nRow - 1;
}
int BrandId(int nRow)
{
    return IDC_JABREC_BRAND1 + nRow - 1;
}
int BatchId(int nRow)
{
    return IDC_JABREC_BATCH1 + nRow - 1;
}
int ClearId(int nRow)
{
    return IDC_JABREC_CLEAR1 + nRow - 1;
}
}  // namespace

// Returned by reference so that the installer can assign to it; one function object serves all
// pages. Being local to the function, it exists from the first call on, whatever the order of
// static initialisation.
CJabRecEntGeneralPage::TypeNames& CJabRecEntGeneralPage::VaccinationTypeNames()
{
    static TypeNames names;
    return names;
}

CJabRecEntGeneralPage::TypesWindow& CJabRecEntGeneralPage::VaccinationTypesWindow()
{
    static TypesWindow window;
    return window;
}

// The EN_CHANGE range runs from the first batch id to the last brand id, so the batch ids must
// come before the brand ids, and any edit control numbered between them would be routed here too.
BEGIN_MESSAGE_MAP(CJabRecEntGeneralPage, CPvDocEntPage)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CJabRecEntGeneralPage::OnRefChanged)
    ON_BN_CLICKED(IDC_JABREC_TYPES, &CJabRecEntGeneralPage::OnVaccinationTypes)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_JABREC_CLEAR1, IDC_JABREC_CLEAR8, &CJabRecEntGeneralPage::OnClear)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_JABREC_BATCH1, IDC_JABREC_BRAND8, &CJabRecEntGeneralPage::OnRowChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_JABREC_TYPE1, IDC_JABREC_TYPE8, &CJabRecEntGeneralPage::OnRowChange)
END_MESSAGE_MAP()

CJabRecEntGeneralPage::CJabRecEntGeneralPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_JABREC_GENERAL_PAGE, UINT(0))
{
    BindFields({
        {IDC_JABREC_ANIMAL, j_refanimal_animal, entRef, CareLinkBinding(&m_animal, nullptr, kAnimalTip)},
        {IDC_JABREC_VET, j_refcontact_vet, entRef, CareLinkBinding(&m_vet, "d-c-vets", kVetTip)},
        {IDC_JABREC_DATE, j_date_jab, entDate, {.pCalendar = &m_calendar}},
    });
    // The rows keep their own number labels under the column headings.
    for (int row = 1; row <= JABREC_SLOTS; ++row) {
        // The row number is 1-based and the member arrays are 0-based, so row 1 uses m_types[0].
        // The lambda copies the row number and so stays tied to its own row after the loop has
        // moved on.
        const SJabSlot& slot = GetJabSlot(row);
        BindFields({
            {BrandId(row), slot.brand, entText, {.pEdit = &m_brands[row - 1], .bOwnLabel = TRUE}},
            {BatchId(row), slot.batch, entText, {.bOwnLabel = TRUE}},
            {TypeId(row),
             slot.type,
             entCombo,
             {.pCombo = &m_types[row - 1],
              .items = [this, row](CStringArray& names) { FillTypeNames(row, names); },
              .bOwnLabel = TRUE}},
        });
    }
}

void CJabRecEntGeneralPage::FillTypeNames(int nRow, CStringArray& names)
{
    CEnt* pEnt = GetEnt();
    CRegDoc* pDoc = pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
    if (auto& provider = VaccinationTypeNames())
        provider(pDoc, names);
    // The record's own type stays choosable even when the list no longer has it.
    const CString own = pEnt ? pEnt->GetTextOrDefault(GetJabSlot(nRow).type, "") : CString();
    // An empty type counts as listed, so no blank name is added. The comparison ignores case: with
    // "RABIES" in the list, a record holding "Rabies" adds nothing.
    bool bListed = own.IsEmpty();
    for (INT_PTR i = 0; i < names.GetSize() && !bListed; ++i)
        bListed = names[i].CompareNoCase(own) == 0;
    if (!bListed)
        names.Add(own);
}

void CJabRecEntGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    // The shared exchange runs first, because the loop below corrects its result for the type
    // lists.
    CPvDocEntPage::DoDataExchange(pDX);
    CEnt* pEnt = GetEnt();
    if (!pEnt)
        return;
    // A row without a type shows no choice, and a list left without one stores none.
    for (int row = 1; row <= JABREC_SLOTS; ++row) {
        auto* pType = static_cast<CComboBox*>(GetDlgItem(TypeId(row)));
        if (!pType)
            continue;
        const EField field = GetJabSlot(row).type;
        // When loading, an empty field takes away any choice the list was given. When saving, a
        // list without a choice clears the type still stored; a field that is already empty is
        // left untouched.
        if (!pDX->m_bSaveAndValidate && pEnt->GetTextOrDefault(field, "").IsEmpty())
            pType->SetCurSel(-1);
        else if (pDX->m_bSaveAndValidate && pType->GetCurSel() < 0 && !pEnt->IsFieldEmpty(field))
            pEnt->ClearFieldVal(field);
    }
    if (!pDX->m_bSaveAndValidate)
        UpdateClearButtons();
}

BOOL CJabRecEntGeneralPage::OnInitDialog()
{
    // The base call comes first, since the lock, the tip and the button states below need the
    // controls to exist.
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // Only the animal can be fixed by the opener on this page.
    if (m_dwSheetFlags & 1)
        LockCareLink(*this, m_animal, IDC_JABREC_ANIMAL);
    if (CMyToolTipCtrl* pTips = GetDialogToolTip(this))
        pTips->AddControlTip(this, IDC_JABREC_TYPES,
                             ExpandTerms("Click here to ~customise~ the list of standard vaccination types."));
    UpdateClearButtons();
    return bResult;
}

// Reads the controls and not the record, so text not yet saved counts. Blanks alone count as
// nothing.
BOOL CJabRecEntGeneralPage::IsRowEmpty(int nRow)
{
    // A type list may hold an empty entry that stands for no type.
    for (int id : {TypeId(nRow), BrandId(nRow), BatchId(nRow)}) {
        CString text;
        GetDlgItemText(id, text);
        if (!text.Trim().IsEmpty())
            return FALSE;
    }
    return TRUE;
}

void CJabRecEntGeneralPage::UpdateClearButtons()
{
    for (int row = 1; row <= JABREC_SLOTS; ++row)
        if (CWnd* p = GetDlgItem(ClearId(row)))
            p->EnableWindow(!IsRowEmpty(row));
}

void CJabRecEntGeneralPage::ClearRow(int nRow)
{
    if (auto* pType = static_cast<CComboBox*>(GetDlgItem(TypeId(nRow))))
        pType->SetCurSel(-1);
    SetDlgItemText(BrandId(nRow), "");
    SetDlgItemText(BatchId(nRow), "");
    // The focus moves to the type list before the row's Clear button is disabled; a disabled
    // button that kept the focus would leave the keyboard without a target.
    if (CWnd* p = GetDlgItem(TypeId(nRow)))
        p->SetFocus();
    // SetCurSel sends no CBN_SELCHANGE, so a row that held only a type would otherwise keep its
    // button enabled.
    UpdateClearButtons();
}

void CJabRecEntGeneralPage::OnClear(UINT nID)
{
    // Undoes ClearId: IDC_JABREC_CLEAR1 + 2 gives row 3.
    const int row = int(nID) - IDC_JABREC_CLEAR1 + 1;
    if (row >= 1 && row <= JABREC_SLOTS && !IsRowEmpty(row))
        ClearRow(row);
}

void CJabRecEntGeneralPage::OnRowChange(UINT)
{
    UpdateClearButtons();
}

void CJabRecEntGeneralPage::OnVaccinationTypes()
{
    CEnt* pEnt = GetEnt();
    CRegDoc* pDoc = pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
    auto& window = VaccinationTypesWindow();
    // Installed with the kind's windows at start (the start-up checks it).
    if (!window)
        return;
    CString chosen;
    // With no choice in row 1 the window is given an empty name.
    if (auto* pFirst = static_cast<CComboBox*>(GetDlgItem(TypeId(1))); pFirst && pFirst->GetCurSel() >= 0)
        pFirst->GetLBText(pFirst->GetCurSel(), chosen);
    // Anything but an OK leaves the lists as they are.
    if (!window(pDoc, chosen))
        return;
    for (int row = 1; row <= JABREC_SLOTS; ++row) {
        auto* pType = static_cast<CComboBox*>(GetDlgItem(TypeId(row)));
        if (!pType)
            continue;
        // The choice is remembered by its text, because its position can shift when the list is
        // filled again.
        CString current;
        if (pType->GetCurSel() >= 0)
            pType->GetLBText(pType->GetCurSel(), current);
        CStringArray names;
        if (auto& provider = VaccinationTypeNames())
            provider(pDoc, names);
        pType->ResetContent();
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            pType->AddString(names[i]);
        // Unlike FillTypeNames, this does not add back a name the list has lost. If "Rabies" was
        // removed, FindStringExact gives -1, the row shows no choice, and the next save clears its
        // type.
        pType->SetCurSel(current.IsEmpty() ? -1 : pType->FindStringExact(-1, current));
    }
    UpdateClearButtons();
}

LRESULT CJabRecEntGeneralPage::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    TakeUsualVet(GetEnt(), m_vet, IDC_JABREC_ANIMAL, wParam, lParam);
    return 0;
}

// The shared sheet is told which field is this kind's date.
CJabRecEntSheet::CJabRecEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CCareEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent, j_date_jab)
{}

void RegisterJabRecEntDlgs()
{
    // The runner takes ownership of the sheet, and the caller gets the runner. The factory is tied
    // to the kind's configuration, so this must run before a vaccination window is asked for.
    RegisterEntDlgFactory(&GetJabRecEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        return std::make_unique<CEntDlgRunnerOf<CJabRecEntSheet>>(std::make_unique<CJabRecEntSheet>(
            request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
    });
}

// ---- Commands and menus ---------------------------------------------------------------------------------

namespace {
using CSearchAnimal = CCareSubsetCmd<CSearchSubsetFromEntCmd, CJabRecEnt::subset_animal>;
using CSearchVet = CCareSubsetCmd<CSearchSubsetFromEntCmd, CJabRecEnt::subset_vet>;
using CTagAnimal = CCareSubsetCmd<CTagSubsetFromEntCmd, CJabRecEnt::subset_animal>;
using CTagVet = CCareSubsetCmd<CTagSubsetFromEntCmd, CJabRecEnt::subset_vet>;

const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_JABREC_SEARCH_ANIMAL, &Make<CSearchAnimal>},
    {ID_JABREC_SEARCH_VET, &Make<CSearchVet>},
};
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_JABREC_TAG_ANIMAL, &Make<CTagAnimal>},
    {ID_JABREC_TAG_VET, &Make<CTagVet>},
};
}  // namespace

CCmdTables<CEnt> GetJabRecEntCmds()
{
    // Static, so the tables outlive the call whatever the returned value refers to. A command
    // added to either menu array above is picked up here without further change.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

std::unique_ptr<CEntMenuBuilder> NewJabRecMenuBuilder()
{
    SCareKindMenuData data;
    // Search and tag entries share their wording, so each text is made once. Only the animal's
    // holds a term to expand.
    const CString animal = ExpandTerms("Vaccination Records Concerning The Same ~Animal~");
    const CString vet = "Vaccination Records Concerning The Same Vet";
    data.subsets = {{ID_JABREC_SEARCH_ANIMAL, animal}, {ID_JABREC_SEARCH_VET, vet}};
    data.tags = {{ID_JABREC_TAG_ANIMAL, animal}, {ID_JABREC_TAG_VET, vet}};
    data.animalLink = j_refanimal_animal;
    data.contactLink = j_refcontact_vet;
    // The data is moved into the builder and must not be used after this.
    return std::make_unique<CCareKindMenus>(std::move(data));
}
