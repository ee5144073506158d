/*
 * Shows records of the sheet kind in real windows that a test works through a function, body.
 * Setting up the window posts WM_TEST_RUN_BODY, OnRunBody answers it inside the modal loop, and
 * RunTestBody runs the body and closes what it left open. When the code under test opens the sheet
 * itself, the factory from RegisterTestKindDialogs supplies the body from the queue in
 * TestSheetBodies.
 */
#include "tests/support/window/TestKindSheet.h"

#include "platform/window/WinApp.h"

#include "database/Ent.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/window/EntDlgRunner.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"

void RegisterTestKindDialogResources();

BEGIN_MESSAGE_MAP(CTestKindSheet, CEntSheet)
    ON_MESSAGE(WM_TEST_RUN_BODY, &CTestKindSheet::OnRunBody)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestKindDlg, CEntDlg)
    ON_MESSAGE(WM_TEST_RUN_BODY, &CTestKindDlg::OnRunBody)
END_MESSAGE_MAP()

CTestSheetDoc::CTestSheetDoc()
{
    for (int i = 0; i < 2; ++i) {
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestSheetKindConfig());
        auto* pIndex = new CRegIndex(pReg);
        pIndex->m_strName = "d-uniq";
        pIndex->m_strTitle = "Cavies by name";
        pIndex->m_nSortKind = sortkind_immediate;
        pIndex->m_matchData.m_nMode = 1;  // no conditions: every record
        pIndex->m_compareData.AddKey(pReg->NewFieldCompareData(TK_NAME, 1));
        pReg->AddIndex(pIndex);
        // Only the name is set; unlike "d-uniq" it gets no sort kind, match mode or key here.
        auto* pSubset = new CRegIndex(pReg);
        pSubset->m_strName = "subset";
        pReg->AddIndex(pSubset);
    }
}

int AddSheetRecord(CReg& reg, LPCTSTR name, int nParent)
{
    CRegDocBatch batch(reg.GetDoc());
    CEnt* pEnt = reg.NewEnt();
    pEnt->SetTextFieldVal(TK_NAME, name);
    if (nParent != ENTRY_NONE)
        pEnt->SetRefFieldVal(TK_PARENT, nParent);
    // Read before AddNewEnt, so the record isn't touched once the register has it.
    const int nEntry = pEnt->GetEntryNo();
    reg.AddNewEnt(pEnt);
    batch.Commit();
    return nEntry;
}

CTestGeneralPage::CTestGeneralPage(CEnt* pEnt) : CEntPage(pEnt, IDD_TEST_GENERAL_PAGE, IDS_TEST_GENERAL_PAGE)
{
    m_cages.Add("Hutch 1");
    m_cages.Add("Hutch 2");
    m_cages.Add("Run");
    m_fatherOptions.strListIndex = "d-uniq";
    // Copies the list when asked, so a change a test makes to m_cages is seen at the next asking;
    // it holds this, so the page must outlive the binding.
    const auto cages = [this](CStringArray& items) { items.Copy(m_cages); };
    BindFields({
        {IDC_TK_NAME, TK_NAME, entText, {.pEdit = &m_name}},
        {IDC_TK_CAGE, TK_CAGE, entCombo, {.pCombo = &m_cage, .items = cages}},
        {IDC_TK_MALE, TK_FLAG, entCheck},
        {IDC_TK_ENTIRE, TK_ENTIRE, entRadio},
        {IDC_TK_BORN, TK_DATE, entDate, {.pCalendar = &m_calendar}},
        {IDC_TK_PRICE, TK_AMOUNT, entCurrency, {.pCalculator = &m_calculator}},
        {IDC_TK_FATHER, TK_PARENT, entRef, {.pGroup = &m_father, .link = m_fatherOptions}},
    });
}

CTestKindSheet::CTestKindSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_admin(pEnt), m_notes(pEnt),
      m_userFields(pEnt)
{
    AddPage(&m_general);
    AddPage(&m_admin);
    AddPage(&m_notes);
    AddPage(&m_userFields);
}

BOOL CTestKindSheet::OnInitDialog()
{
    const BOOL bResult = CEntSheet::OnInitDialog();
    // Posted, not sent, so it waits for the modal loop. With no body nothing is posted and the
    // window stays up until something else ends it.
    if (body)
        PostMessage(WM_TEST_RUN_BODY);
    return bResult;
}

LRESULT CTestKindSheet::OnRunBody(WPARAM, LPARAM)
{
    RunTestBody(*this, body);
    return 0;
}

CTestKindDlg::CTestKindDlg(CEnt* pEnt, BOOL bNew, CWnd* pParent) : CEntDlg(pEnt, bNew, 0, IDD_TEST_KIND_DLG, pParent)
{
    BindFields({
        {IDC_TK_NAME, TK_NAME, entText, {.pEdit = &m_name}},
        {IDC_TK_COUNT, TK_COUNT, entNumber, {.nMin = 0, .nMax = 99}},
        {IDC_TK_PAIR, TK_FLAG, entPairRadio, {.second = TK_ENTIRE}},
    });
}

BOOL CTestKindDlg::OnInitDialog()
{
    const BOOL bResult = CEntDlg::OnInitDialog();
    if (body)
        PostMessage(WM_TEST_RUN_BODY);
    return bResult;
}

LRESULT CTestKindDlg::OnRunBody(WPARAM, LPARAM)
{
    RunTestBody(*this, body);
    return 0;
}

std::deque<std::function<void(CTestKindSheet&)>>& TestSheetBodies()
{
    // One queue for the whole program: a body that no sheet has taken stays for the next test's
    // sheet.
    static std::deque<std::function<void(CTestKindSheet&)>> bodies;
    return bodies;
}

void RegisterTestKindDialogs()
{
    // The resources are registered once however often tests call this; the factory and runner
    // below are set again on each call.
    static const bool registered = [] {
        RegisterTestKindDialogResources();
        return true;
    }();
    (void)registered;
    RegisterEntDlgFactory(&GetTestSheetKindConfig(), [](const CEntDlgRequest& request) {
        auto pSheet = std::make_unique<CTestKindSheet>(request.pEnt, request.bNew, request.dwFlags, request.strCaption,
                                                       request.pParent);
        // Bodies go out in queue order: with two queued, the third sheet gets the empty one. That
        // one is needed, since a sheet with no body posts no message and wouldn't close by itself.
        if (!TestSheetBodies().empty()) {
            pSheet->body = std::move(TestSheetBodies().front());
            TestSheetBodies().pop_front();
        } else
            pSheet->body = [](CTestKindSheet&) {};
        return std::unique_ptr<CEntDlgRunner>(new CEntDlgRunnerOf<CTestKindSheet>(std::move(pSheet)));
    });
    InstallEntDlgRunner();
}
