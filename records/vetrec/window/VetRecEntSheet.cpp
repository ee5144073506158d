#include "records/vetrec/window/VetRecEntSheet.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "records/CareFollowUps.h"
#include "records/RegisterNumbers.h"
#include "records/appt/window/CareKindMenus.h"
#include "records/vetrec/VetRecEnt.h"

namespace {
const char kAnimalTip[] = "Click here to select the ~animal~ to which this record relates.";
const char kVetTip[] =
    "Click here to select the vet.\r\n\r\nTIP: If you are likely to enter many vet records for the same ~animal~, you "
    "can get ~AppName~ to automatically select the vet in new vet+vaccination records by specifying a 'usual vet' in "
    "the ~animal~ record. This field is found on the Health tab of the ~Animal~ Details window.";

CEntBindingOptions Link(CRefCtrls* pGroup, LPCTSTR pszPreferred, LPCTSTR pszTip)
{
    CRefCtrlsOptions link;
    link.dwStyle = 0x3;
    link.strListIndex = "d-uniq";
    if (pszPreferred)
        link.strPreferredIndex = pszPreferred;
    return {.pszTip = pszTip, .pGroup = pGroup, .link = link};
}
}  // namespace

BEGIN_MESSAGE_MAP(CVetRecEntGeneralPage, CPvDocEntPage)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_REF_CHANGED, &CVetRecEntGeneralPage::OnRefChanged)
END_MESSAGE_MAP()

CVetRecEntGeneralPage::CVetRecEntGeneralPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_VETREC_GENERAL_PAGE, UINT(0))
{
    BindFields({
        {IDC_VETREC_ANIMAL, v_refanimal_animal, entRef, Link(&m_animal, nullptr, kAnimalTip)},
        {IDC_VETREC_VET, v_refcontact_vet, entRef, Link(&m_vet, "d-c-vets", kVetTip)},
        {IDC_VETREC_DATE, v_date_visit, entDate, {.pCalendar = &m_calendar}},
        {IDC_VETREC_SUMMARY, v_str_summary, entText},
        {IDC_VETREC_FEE, v_currency_fee, entCurrency, {.pCalculator = &m_calculator}},
    });
}

BOOL CVetRecEntGeneralPage::OnInitDialog()
{
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // What a follow-up fixed stays as given: 1 the animal, 2 the vet.
    auto lock = [this](CRefCtrls& group, int nIDC) {
        group.m_bEnabled = FALSE;
        if (CWnd* p = GetDlgItem(nIDC))
            p->EnableWindow(FALSE);
        group.UpdateButtonStates();
    };
    if (m_dwSheetFlags & 1)
        lock(m_animal, IDC_VETREC_ANIMAL);
    if (m_dwSheetFlags & 2)
        lock(m_vet, IDC_VETREC_VET);
    return bResult;
}

LRESULT CVetRecEntGeneralPage::OnRefChanged(WPARAM wParam, LPARAM lParam)
{
    // An animal chosen while no vet is: its usual vet, when it has one.
    const int chosen = int(lParam);
    if (int(wParam) != IDC_VETREC_ANIMAL || !IsEntryNo(chosen) || IsEntryNo(m_vet.m_nEntry))
        return 0;
    CEnt* pEnt = GetEnt();
    const int usual = carefollowup::UsualVetOf(pEnt ? pEnt->GetReg() : nullptr, chosen);
    if (IsEntryNo(usual))
        m_vet.SetRef(usual);
    return 0;
}

void CVetRecEntGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CPvDocEntPage::DoDataExchange(pDX);
    CEnt* pEnt = GetEnt();
    if (!pDX->m_bSaveAndValidate || !pEnt)
        return;
    CString summary = pEnt->GetTextOrDefault(v_str_summary, "");
    if (!summary.Trim().IsEmpty()) {
        m_bEmptySummaryAccepted = FALSE;
        return;
    }
    // One answer per OK: the sheet exchanges the page again while it closes.
    if (m_bEmptySummaryAccepted)
        return;
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "You have not entered a summary.\n\nDid you mean to leave the summary field empty?")) {
        pDX->PrepareEditCtrl(IDC_VETREC_SUMMARY);
        pDX->Fail();
    }
    m_bEmptySummaryAccepted = TRUE;
}

CVetRecEntSheet::CVetRecEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_notes(pEnt), m_userFields(pEnt),
      m_admin(pEnt)
{
    AddPage(&m_general);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

BOOL CVetRecEntSheet::OnInitDialog()
{
    CEnt* pEnt = GetEnt();
    if (IsNew() && pEnt && pEnt->IsFieldEmpty(v_date_visit)) {
        const CDateYMD today = CDateYMD::Today();
        pEnt->SetDateFieldVal(v_date_visit, today.m_year, today.m_month, today.m_day);
    }
    return CPvDocEntSheet::OnInitDialog();
}

void RegisterVetRecEntDlgs()
{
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
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

std::unique_ptr<CEntMenuBuilder> NewVetRecMenuBuilder()
{
    SCareKindMenuData data;
    const CString animal = ExpandTerms("Vet Records Concerning The Same ~Animal~");
    const CString vet = "Vet Records Concerning The Same Vet";
    data.subsets = {{ID_VETREC_SEARCH_ANIMAL, animal}, {ID_VETREC_SEARCH_VET, vet}};
    data.tags = {{ID_VETREC_TAG_ANIMAL, animal}, {ID_VETREC_TAG_VET, vet}};
    data.animalLink = v_refanimal_animal;
    data.contactLink = v_refcontact_vet;
    return std::make_unique<CCareKindMenus>(std::move(data));
}
