/*
 * Runs the General page of the vet record window and supplies the kind's record commands and
 * menus. The page binds its controls to record fields, locks links that the sheet flags fix, and
 * asks once about an empty summary when the user saves. RegisterVetRecEntDlgs tells the dialog
 * registry how to build the sheet. The command tables and the menu builder share the same command
 * ids, which ties a menu line to the command it runs.
 */
#include "records/vetrec/window/VetRecEntSheet.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "registers/window/EntDlgRunner.h"

#include "records/appt/window/CareKindMenus.h"
#include "records/vetrec/VetRecEnt.h"

namespace {
const char kAnimalTip[] = "Click here to select the ~animal~ to which this record relates.";
const char kVetTip[] =
    "Click here to select the vet.\r\n\r\nTIP: If you are likely to enter many vet records for the same ~animal~, you "
    "can get ~AppName~ to automatically select the vet in new vet+vaccination records by specifying a 'usual vet' in "
    "the ~animal~ record. This field is found on the Health tab of the ~Animal~ Details window.";
}  // namespace

BEGIN_MESSAGE_MAP(CVetRecEntGeneralPage, CPvDocEntPage)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CVetRecEntGeneralPage::OnRefChanged)
END_MESSAGE_MAP()

CVetRecEntGeneralPage::CVetRecEntGeneralPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_VETREC_GENERAL_PAGE, UINT(0))
{
    // Each row ties a control to a record field and an entry kind; the last part names the helper
    // button or link control, which is a member of the page and so lives as long as it does.
    BindFields({
        {IDC_VETREC_ANIMAL, v_refanimal_animal, entRef, CareLinkBinding(&m_animal, nullptr, kAnimalTip)},
        {IDC_VETREC_VET, v_refcontact_vet, entRef, CareLinkBinding(&m_vet, "d-c-vets", kVetTip)},
        {IDC_VETREC_DATE, v_date_visit, entDate, {.pCalendar = &m_calendar}},
        {IDC_VETREC_SUMMARY, v_str_summary, entText},
        {IDC_VETREC_FEE, v_currency_fee, entCurrency, {.pCalculator = &m_calculator}},
    });
}

BOOL CVetRecEntGeneralPage::OnInitDialog()
{
    // The base class goes first, as the locks below work on controls that must already exist.
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // What a follow-up fixed stays as given: 1 the animal, 2 the vet.
    if (m_dwSheetFlags & 1)
        LockCareLink(*this, m_animal, IDC_VETREC_ANIMAL);
    // The flags are separate bits, so a value of 3 locks both links.
    if (m_dwSheetFlags & 2)
        LockCareLink(*this, m_vet, IDC_VETREC_VET);
    return bResult;
}

LRESULT CVetRecEntGeneralPage::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    TakeUsualVet(GetEnt(), m_vet, IDC_VETREC_ANIMAL, wParam, lParam);
    return 0;
}

void CVetRecEntGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    // The exchange runs first so that the record holds what was typed before the summary is looked
    // at.
    CPvDocEntPage::DoDataExchange(pDX);
    CEnt* pEnt = GetEnt();
    if (!pDX->m_bSaveAndValidate || !pEnt)
        return;
    // Only this local copy is trimmed: a summary of nothing but spaces counts as empty, yet the
    // record's text is not altered.
    CString summary = pEnt->GetTextOrDefault(v_str_summary, "");
    if (!summary.Trim().IsEmpty()) {
        // A filled summary withdraws the earlier answer, so emptying it later brings the question
        // back.
        m_bEmptySummaryAccepted = FALSE;
        return;
    }
    // One answer per OK: the sheet exchanges the page again while it closes.
    if (m_bEmptySummaryAccepted)
        return;
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "You have not entered a summary.\n\nDid you mean to leave the summary field empty?")) {
        // PrepareEditCtrl picks the control that gets the focus, and Fail throws to stop the save.
        // The line after the block is therefore reached only on Yes.
        pDX->PrepareEditCtrl(IDC_VETREC_SUMMARY);
        pDX->Fail();
    }
    m_bEmptySummaryAccepted = TRUE;
}

CVetRecEntSheet::CVetRecEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CCareEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent, v_date_visit)
{}

void RegisterVetRecEntDlgs()
{
    // The runner owns the sheet through its unique_ptr, so the window object goes when the runner
    // does.
    RegisterEntDlgFactory(&GetVetRecEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        return std::make_unique<CEntDlgRunnerOf<CVetRecEntSheet>>(std::make_unique<CVetRecEntSheet>(
            request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
    });
}

// ---- Commands and menus ---------------------------------------------------------------------------------

namespace {
using CSearchAnimal = CCareSubsetCmd<CSearchSubsetFromEntCmd, CVetRecEnt::subset_animal>;
using CSearchVet = CCareSubsetCmd<CSearchSubsetFromEntCmd, CVetRecEnt::subset_vet>;
using CTagAnimal = CCareSubsetCmd<CTagSubsetFromEntCmd, CVetRecEnt::subset_animal>;
using CTagVet = CCareSubsetCmd<CTagSubsetFromEntCmd, CVetRecEnt::subset_vet>;

// The ids in these two tables must match those in NewVetRecMenuBuilder.
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_VETREC_SEARCH_ANIMAL, &Make<CSearchAnimal>},
    {ID_VETREC_SEARCH_VET, &Make<CSearchVet>},
};
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_VETREC_TAG_ANIMAL, &Make<CTagAnimal>},
    {ID_VETREC_TAG_VET, &Make<CTagVet>},
};
}  // namespace

CCmdTables<CEnt> GetVetRecEntCmds()
{
    // Static, so the tables are still there after the call returns.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

std::unique_ptr<CEntMenuBuilder> NewVetRecMenuBuilder()
{
    SCareKindMenuData data;
    // Both menus use the same two captions; only the animal one holds a term to expand.
    const CString animal = ExpandTerms("Vet Records Concerning The Same ~Animal~");
    const CString vet = "Vet Records Concerning The Same Vet";
    data.subsets = {{ID_VETREC_SEARCH_ANIMAL, animal}, {ID_VETREC_SEARCH_VET, vet}};
    data.tags = {{ID_VETREC_TAG_ANIMAL, animal}, {ID_VETREC_TAG_VET, vet}};
    data.animalLink = v_refanimal_animal;
    data.contactLink = v_refcontact_vet;
    return std::make_unique<CCareKindMenus>(std::move(data));
}
