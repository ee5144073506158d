// The typed exchanges of record dialogs: what a control shows for a field and what the field
// holds after OK, the program's messages for refused entries, labels and help tips.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/ResourceData.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "registers/window/EntDlgOrPageMixin.h"

#include "ui/controls/MyEdit.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/popups/CurrencyButton.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

enum {
    IDC_TEXT = 100,
    IDC_CHECK3 = 101,
    IDC_CHECK2 = 102,
    IDC_DATE = 103,
    IDC_AMOUNT = 104,
    IDC_CALCULATOR = 105,
    IDC_COMBO = 106
};

// A record dialog whose fields and exchanges the test gives.
class CProbeDlg : public CEntDlg {
public:
    CProbeDlg(CEnt* pEnt, const AFX_DIALOG_RES* pTemplate) : CEntDlg(pEnt, FALSE, 0, 0)
    {
        InitModalIndirect(pTemplate);
    }
    std::function<void(CProbeDlg&, CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CEntDlg::DoDataExchange(pDX);
        if (exchange)
            exchange(*this, pDX);
    }
};
using CProbe = CRunWhenUp<CProbeDlg>;

CDialogTemplateData ProbeTemplate()
{
    CDialogTemplateData t("Probe", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 200, 90);
    t.AddItem("EDIT", "", IDC_TEXT, 7, 7, 120, 13, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    t.AddItem("BUTTON", "Entire", IDC_CHECK3, 7, 24, 80, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE);
    t.AddItem("BUTTON", "Male", IDC_CHECK2, 7, 36, 80, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    t.AddItem("EDIT", "", IDC_DATE, 7, 50, 60, 13, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("EDIT", "", IDC_AMOUNT, 90, 50, 60, 13, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("BUTTON", "", IDC_CALCULATOR, 152, 50, 16, 13, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW);
    t.AddItem("COMBOBOX", "", IDC_COMBO, 90, 24, 100, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL);
    t.AddItem("BUTTON", "OK", IDOK, 140, 70, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    return t;
}

CString Text(CWnd* pDlg, int nID)
{
    CString text;
    pDlg->GetDlgItemText(nID, text);
    return text;
}

void PressOk(CWnd* pDlg)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

class EntDlgOrPageMixinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKindDialogs();
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        pEnt = reg.NewEnt();
        pEnt->SetTextFieldVal(TK_NAME, "Bramble");
    }
    void TearDown() override
    {
        reg.DiscardNewEnt(pEnt);
        batch.Rollback();
        CProfile::Get().WriteProfileInt("Preferences", "CoalesceMultipleSpaces", 1);
    }
    // Runs the probe on the record: the exchange given, the body as the user.
    INT_PTR RunProbe(std::function<void(CProbeDlg&, CDataExchange*)> exchange, std::function<void(CProbeDlg&)> body)
    {
        CDialogTemplateData t = ProbeTemplate();
        CProbe dlg(pEnt, t.Get());
        dlg.exchange = std::move(exchange);
        dlg.body = std::move(body);
        return dlg.DoModal();
    }

    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
    CRegDocBatch batch{&doc};
    CEnt* pEnt = nullptr;
};

TEST_F(EntDlgOrPageMixinTest, TextsStoreTheDefaultAndEmptyAsNotSetAndCollapseSpacesByPreference)
{
    struct Row {
        const char* typed;
        const char* defaultText;
        int coalesce;
        const char* stored;  // null: not set
    } rows[] = {
        {"Hutch", "Hutch", 1, nullptr},
        {"", nullptr, 1, nullptr},
        {"  Big  run   out ", nullptr, 1, "Big run out"},
        {"Big  run", nullptr, 0, "Big  run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        CProfile::Get().WriteProfileInt("Preferences", "CoalesceMultipleSpaces", row.coalesce);
        pEnt->SetTextOrNullStr(TK_CAGE, nullptr);
        CString shown;
        const INT_PTR result = RunProbe(
            [&](CProbeDlg& d, CDataExchange* pDX) { d.DDX_EntText(pDX, IDC_TEXT, TK_CAGE, nullptr, row.defaultText); },
            [&](CProbeDlg& d) {
                shown = Text(&d, IDC_TEXT);
                d.SetDlgItemText(IDC_TEXT, row.typed);
                PressOk(&d);
            });
        EXPECT_EQ(result, IDOK);
        EXPECT_STREQ(shown, row.defaultText ? row.defaultText : "");
        if (row.stored)
            EXPECT_EQ(pEnt->GetTextFieldVal(TK_CAGE), row.stored);
        else
            EXPECT_TRUE(pEnt->IsFieldEmpty(TK_CAGE));
    }
}

TEST_F(EntDlgOrPageMixinTest, NumbersOutsideTheirLimitsAreRefusedWithTheFieldsLabel)
{
    struct Row {
        const char* typed;
        const char* message;  // null: accepted
        int stored;           // DDX_INT_NONE: not set
    } rows[] = {
        {"42", nullptr, 42},
        {"", nullptr, 1000000000},
        {"100", "The maximum value you may enter for the User Count 1 field is 99.", 1000000000},
        {"-1", "The minimum value you may enter for the User Count 1 field is 0.", 1000000000},
        {"4x", "A number is expected here.", 1000000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        pEnt->SetIntOrNull(TK_COUNT, 1000000000);
        CMessageBoxScript script;
        CTestKindDlg dlg(pEnt, TRUE);
        dlg.body = [&](CTestKindDlg& d) {
            d.SetDlgItemText(IDC_TK_NAME, "Bramble");
            d.SetDlgItemText(IDC_TK_COUNT, row.typed);
            PressOk(&d);
        };
        const INT_PTR result = dlg.DoModal();
        if (!row.message) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(script.GetAsked().empty());
        } else {
            EXPECT_EQ(result, IDCANCEL);  // the dialog stayed open
            ASSERT_EQ(script.GetAsked().size(), 1u);
            EXPECT_STREQ(script.GetAsked()[0].text, row.message);
        }
        if (row.stored == 1000000000)
            EXPECT_TRUE(pEnt->IsFieldEmpty(TK_COUNT));
        else
            EXPECT_EQ(pEnt->GetIntFieldVal(TK_COUNT), row.stored);
    }
}

TEST_F(EntDlgOrPageMixinTest, SpinRangesFitTheControl)
{
    struct Row {
        int min, max, wantMin, wantMax;
    } rows[] = {
        {0, 99, 0, 99},       {-100000, 100000, -16383, 16383}, {-999999999, 999999999, -16383, 16383},
        {0, 50000, 0, 32766}, {-40000, 5, -16383, 5},
    };
    for (const Row& row : rows) {
        int nMin = row.min, nMax = row.max;
        LimitSpinRange(nMin, nMax);
        EXPECT_EQ(nMin, row.wantMin) << row.min << ".." << row.max;
        EXPECT_EQ(nMax, row.wantMax) << row.min << ".." << row.max;
    }
    // The count's spin button gets its range when the dialog sets its labels.
    CTestKindDlg dlg(pEnt, TRUE);
    int lower = -5, upper = -5;
    dlg.body = [&](CTestKindDlg& d) {
        d.SendDlgItemMessage(IDC_TK_COUNT_SPIN, UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper));
    };
    dlg.DoModal();
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 99);
}

TEST_F(EntDlgOrPageMixinTest, FlagsShowNotSetAsTheirKindAllows)
{
    // The three-state flag shows "not set" and keeps it; the two-state flag shows unchecked and
    // stores false.
    int shown3 = -1, shown2 = -1;
    RunProbe(
        [](CProbeDlg& d, CDataExchange* pDX) {
            d.DDX_EntCheck(pDX, IDC_CHECK3, TK_ENTIRE);
            d.DDX_EntCheck(pDX, IDC_CHECK2, TK_FLAG);
        },
        [&](CProbeDlg& d) {
            shown3 = static_cast<CButton*>(d.GetDlgItem(IDC_CHECK3))->GetCheck();
            shown2 = static_cast<CButton*>(d.GetDlgItem(IDC_CHECK2))->GetCheck();
            PressOk(&d);
        });
    EXPECT_EQ(shown3, BST_INDETERMINATE);
    EXPECT_EQ(shown2, BST_UNCHECKED);
    EXPECT_TRUE(pEnt->IsFieldEmpty(TK_ENTIRE));
    ASSERT_FALSE(pEnt->IsFieldEmpty(TK_FLAG));
    EXPECT_FALSE(pEnt->GetBOOLFieldVal(TK_FLAG));
}

TEST_F(EntDlgOrPageMixinTest, PairedFlagsAreOneRadioGroup)
{
    pEnt->SetBOOLFieldVal(TK_FLAG, TRUE);
    pEnt->SetBOOLFieldVal(TK_ENTIRE, FALSE);
    CTestKindDlg dlg(pEnt, TRUE);
    int checked = -1;
    CString third;
    dlg.body = [&](CTestKindDlg& d) {
        for (int i = 0; i < 5; ++i)
            if (static_cast<CButton*>(d.GetDlgItem(IDC_TK_PAIR + i))->GetCheck() == BST_CHECKED)
                checked = i;
        third = Text(&d, IDC_TK_PAIR + 2);
        d.SetDlgItemText(IDC_TK_NAME, "Bramble");
        d.CheckRadioButton(IDC_TK_PAIR, IDC_TK_PAIR + 4, IDC_TK_PAIR + 1);
        PressOk(&d);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked, 2);  // yes, no
    EXPECT_EQ(third, "Yes, No");
    EXPECT_FALSE(pEnt->GetBOOLFieldVal(TK_FLAG));
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(TK_ENTIRE));

    // The fifth button leaves both not set.
    CTestKindDlg again(pEnt, FALSE);
    again.body = [](CTestKindDlg& d) {
        d.CheckRadioButton(IDC_TK_PAIR, IDC_TK_PAIR + 4, IDC_TK_PAIR + 4);
        PressOk(&d);
    };
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(pEnt->IsFieldEmpty(TK_FLAG));
    EXPECT_TRUE(pEnt->IsFieldEmpty(TK_ENTIRE));
}

TEST_F(EntDlgOrPageMixinTest, DatesMayBePartialWhereTheFieldAllowsIt)
{
    struct Row {
        const char* typed;
        int year, month, day;  // year 0: not set
        bool refused;
    } rows[] = {
        {"07/05/2001", 2001, 5, 7, false},
        {"2001", 2001, 0, 0, false},  // the date of birth may be a year alone
        {"", 0, 0, 0, false},
        {"31/02/2001", 0, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        pEnt->SetDateOrNull(TK_DATE, 0, 0, 0);
        CMessageBoxScript script;
        const INT_PTR result =
            RunProbe([](CProbeDlg& d, CDataExchange* pDX) { d.DDX_EntDate(pDX, IDC_DATE, TK_DATE, nullptr); },
                     [&](CProbeDlg& d) {
                         d.SetDlgItemText(IDC_DATE, row.typed);
                         PressOk(&d);
                     });
        EXPECT_EQ(result, row.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(script.GetAsked().size(), row.refused ? 1u : 0u);
        if (row.year == 0) {
            EXPECT_TRUE(pEnt->IsFieldEmpty(TK_DATE));
            continue;
        }
        int y = 0, m = 0, d = 0;
        pEnt->GetDateFieldVal(TK_DATE, y, m, d);
        EXPECT_EQ(y, row.year);
        EXPECT_EQ(m, row.month);
        EXPECT_EQ(d, row.day);
    }
}

TEST_F(EntDlgOrPageMixinTest, AmountsHaveTheirCalculatorAndTheFieldsTipBeforeHowToTypeOne)
{
    pEnt->SetCurrencyOrNull(TK_AMOUNT, CurrencyAmountFromDouble(4.0), 1);
    CCurrencyButton calculator;
    CString tip;
    bool bFollows = false;
    const INT_PTR result = RunProbe(
        [&](CProbeDlg& d, CDataExchange* pDX) {
            d.DDX_EntCurrency(pDX, IDC_AMOUNT, TK_AMOUNT, &calculator, "Paid on collection.");
        },
        [&](CProbeDlg& d) {
            bFollows = calculator.GetSafeHwnd() == d.GetDlgItem(IDC_CALCULATOR)->GetSafeHwnd();
            tip = d.m_pToolTip->GetTipText(d.GetDlgItem(IDC_AMOUNT));
            d.SetDlgItemText(IDC_AMOUNT, "");
            PressOk(&d);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(bFollows);
    const int nExtra = tip.Find("Paid on collection.");
    EXPECT_EQ(tip.Find(ExpandTerms(GetFieldHelpText(TK_AMOUNT))), 0) << tip.GetString();
    EXPECT_GE(nExtra, 0) << tip.GetString();
    EXPECT_GT(tip.Find("You can either type an amount directly into this box"), nExtra) << tip.GetString();
    EXPECT_TRUE(pEnt->IsFieldEmpty(TK_AMOUNT));  // no amount: not set
}

TEST_F(EntDlgOrPageMixinTest, LookupCombosOfferTheLookupDatabasesValuesAndKeepWhatIsTyped)
{
    struct CLookup : CDropDownValueSource {
        void GetDropDownValues(EField field, CStringArray& values, BOOL bIncludeUserList) const override
        {
            asked.push_back(field);
            EXPECT_FALSE(bIncludeUserList);
            values.Add("Abyssinian");
            values.Add("Rex");
        }
        mutable std::vector<EField> asked;
    } lookup;
    pEnt->SetTextFieldVal(TK_CAGE, "Rex");
    CMyComboBox combo;
    int nCount = 0;
    CString shown;
    RunProbe([&](CProbeDlg& d, CDataExchange* pDX) { d.DDX_EntCombo(pDX, IDC_COMBO, TK_CAGE, &combo, &lookup); },
             [&](CProbeDlg& d) {
                 nCount = combo.GetCount();
                 shown = Text(&d, IDC_COMBO);
                 d.SetDlgItemText(IDC_COMBO, "Satin");
                 PressOk(&d);
             });
    EXPECT_EQ(lookup.asked, std::vector<EField>{TK_CAGE});  // asked when loading only
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(shown, "Rex");
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_CAGE), "Satin");
}

TEST_F(EntDlgOrPageMixinTest, TextEditsCompleteTheDatabasesWords)
{
    struct CProbeEdit : CMyEdit {
        using CMyEdit::GetCompletionSource;
    } edit;
    doc.GetAutocompleteData().AddWord("Abyssinian");
    const CAutocompleteData* pSource = nullptr;
    RunProbe([&](CProbeDlg& d, CDataExchange* pDX) { d.DDX_EntText(pDX, IDC_TEXT, TK_CAGE, &edit); },
             [&](CProbeDlg&) { pSource = edit.GetCompletionSource(); });
    EXPECT_EQ(pSource, &doc.GetAutocompleteData());
}

TEST_F(EntDlgOrPageMixinTest, TipsComeFromTheFieldTableOncePerField)
{
    CString tip, timeTip;
    RunProbe(
        [](CProbeDlg& d, CDataExchange* pDX) {
            d.DDX_EntText(pDX, IDC_TEXT, TK_NAME);
            d.DDX_EntTimeOfDay(pDX, IDC_DATE, g_tod_created);
        },
        [&](CProbeDlg& d) {
            tip = d.m_pToolTip->GetTipText(d.GetDlgItem(IDC_TEXT));
            timeTip = d.m_pToolTip->GetTipText(d.GetDlgItem(IDC_DATE));
        });
    EXPECT_EQ(tip, ExpandTerms(GetFieldHelpText(TK_NAME)));
    EXPECT_TRUE(timeTip.Find("Times are either entered using the 24 hour clock") >= 0) << timeTip.GetString();
}

// The calls of the test's own kind of control, in order: the pass ('s'hown, 'l'abel, 'r'ead
// into the control, 'w'ritten to the record) and the control.
std::vector<std::pair<char, int>> g_shoutedCalls;

// A kind of control the program does not have, described by its one row: an edit that shows a
// text field in capitals and stores what is typed in lower case, and that shows its second
// field too.
const CEntControl kShoutedText = {
    [](CEntDlgOrPageMixin&, CWnd*, const CEntBinding& r) {
        g_shoutedCalls.push_back({'s', r.nIDC});
    },
    [](CEntDlgOrPageMixin&, CWnd*, const CEntBinding& r) {
        g_shoutedCalls.push_back({'l', r.nIDC});
    },
    [](CEntDlgOrPageMixin& m, CDataExchange* pDX, const CEntBinding& r) {
        g_shoutedCalls.push_back({pDX->m_bSaveAndValidate ? 'w' : 'r', r.nIDC});
        CString text;
        if (pDX->m_bSaveAndValidate) {
            pDX->m_pDlgWnd->GetDlgItemText(r.nIDC, text);
            m.GetEnt()->SetTextFieldVal(r.field, text.MakeLower());
        } else {
            text = m.GetEnt()->GetTextFieldVal(r.field);
            pDX->m_pDlgWnd->SetDlgItemText(r.nIDC, text.MakeUpper());
        }
    },
    true,
};

// A kind of control is its row: the table runs a kind it does not know in each pass and in
// the rows' order among the program's kinds, its fields (the second too) are the window's, a
// row of it with its own label has no label pass and one shown only is never written.
TEST_F(EntDlgOrPageMixinTest, AKindOfControlIsOneRowThatEveryPassRuns)
{
    g_shoutedCalls.clear();
    pEnt->SetTextFieldVal(TK_CAGE, "Hutch");
    CDialogTemplateData t = ProbeTemplate();
    CProbe dlg(pEnt, t.Get());
    dlg.BindFields({
        {IDC_TEXT, TK_CAGE, kShoutedText, {.second = TK_ENTIRE}},
        {IDC_CHECK2, TK_FLAG, entCheck},
        {IDC_DATE, TK_NAME, kShoutedText, {.second = TK_FLAG, .bShowOnly = TRUE, .bOwnLabel = TRUE}},
    });
    for (EField field : {TK_CAGE, TK_ENTIRE, TK_FLAG, TK_NAME})
        EXPECT_TRUE(dlg.GetPageFields().Contains(field)) << field;
    CString shownCage, shownName;
    dlg.body = [&](CProbeDlg& d) {
        shownCage = Text(&d, IDC_TEXT);
        shownName = Text(&d, IDC_DATE);
        d.SetDlgItemText(IDC_TEXT, "Big Run");
        d.SetDlgItemText(IDC_DATE, "Satin");
        d.CheckDlgButton(IDC_CHECK2, BST_CHECKED);
        PressOk(&d);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownCage, "HUTCH");
    EXPECT_EQ(shownName, "BRAMBLE");
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_CAGE), "big run");
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_NAME), "Bramble");
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(TK_FLAG));
    const std::vector<std::pair<char, int>> expected = {{'s', IDC_TEXT}, {'s', IDC_DATE}, {'r', IDC_TEXT},
                                                        {'r', IDC_DATE}, {'l', IDC_TEXT}, {'w', IDC_TEXT}};
    EXPECT_EQ(g_shoutedCalls, expected);
}

TEST_F(EntDlgOrPageMixinTest, ABindingTableRunsItsRowsInOrderAndAStepMayRefuseTheRest)
{
    pEnt->SetTextFieldVal(TK_CAGE, "Hutch");
    pEnt->SetDateOrNull(TK_DATE, 2001, 5, 7);
    CDialogTemplateData t = ProbeTemplate();
    CProbe dlg(pEnt, t.Get());
    CMyComboBox combo;
    int nRefusals = 1;
    const auto refuseOnce = [&](CDataExchange* pDX) {
        if (pDX->m_bSaveAndValidate && nRefusals-- > 0)
            pDX->Fail();
    };
    const auto names = [](CStringArray& items) {
        items.Add("Bramble");
        items.Add("Satin");
    };
    dlg.BindFields({
        {IDC_TEXT, TK_CAGE, entText},
        {IDC_CHECK2, TK_FLAG, entCheck, {.then = refuseOnce}},
        {IDC_COMBO, TK_NAME, entCombo, {.pCombo = &combo, .items = names}},
        {IDC_DATE, TK_DATE, entDate, {.bShowOnly = TRUE}},
    });
    // The rows' fields are the dialog's own.
    for (EField field : {TK_CAGE, TK_FLAG, TK_NAME, TK_DATE})
        EXPECT_TRUE(dlg.GetPageFields().Contains(field)) << field;
    EXPECT_FALSE(dlg.GetPageFields().Contains(TK_AMOUNT));
    CString shownCage, shownDate, nameAfterRefusal, cageAfterRefusal;
    int nItems = 0;
    BOOL bOpen = FALSE;
    dlg.body = [&](CProbeDlg& d) {
        shownCage = Text(&d, IDC_TEXT);
        shownDate = Text(&d, IDC_DATE);
        nItems = combo.GetCount();
        d.SetDlgItemText(IDC_TEXT, "Run");
        d.CheckDlgButton(IDC_CHECK2, BST_CHECKED);
        d.SetDlgItemText(IDC_COMBO, "Satin");
        d.SetDlgItemText(IDC_DATE, "");
        PressOk(&d);  // refused after the check's row: the rows before it are stored, not those after
        bOpen = d.ContinueModal();
        cageAfterRefusal = pEnt->GetTextFieldVal(TK_CAGE);
        nameAfterRefusal = pEnt->GetTextFieldVal(TK_NAME);
        PressOk(&d);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownCage, "Hutch");
    EXPECT_FALSE(shownDate.IsEmpty());
    EXPECT_EQ(nItems, 2);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(cageAfterRefusal, "Run");
    EXPECT_EQ(nameAfterRefusal, "Bramble");
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_NAME), "Satin");
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(TK_FLAG));
    // Shown, never stored: the emptied date stays.
    ASSERT_FALSE(pEnt->IsFieldEmpty(TK_DATE));
}

}  // namespace
