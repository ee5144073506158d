// Amounts and times of day in dialogs: the refusals that keep a dialog open, the pattern
// combo box, and the time dialog.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CurrencyText.h"
#include "foundation/TimeOfDay.h"

#include "ui/popups/CurrencyButton.h"
#include "ui/popups/CurrencyEntry.h"
#include "ui/popups/TimeOfDayDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Drives real dialogs by script to check how amounts and times of day are taken in or refused. The
// fixture fixes the currency and clock settings first, because the expected texts and messages are
// built from them. Each test queues a script on a dialog, runs DoModal, and then compares what the
// dialog stored with what the message box recorder caught. Whether a dialog stayed open is read
// inside the script, while its modal flag still tells.
class EntryExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A full copy is taken before the fields are changed through the reference, so TearDown
        // can put the shared currency settings back in one assignment.
        m_saved = GetCurrencySettings();
        CCurrencySettings& cs = GetCurrencySettings();
        cs.m_strSymbol = "£";
        cs.m_strDecimalSymbol = ".";
        cs.m_strGroupSymbol = ",";
        cs.m_nGroupDigits = 3;
        cs.m_strPositive[currencyDataEntry] = "SX.Y";
        cs.m_strNegative[currencyDataEntry] = "-SX.Y";
        // The time test expects "7:30pm", which needs the 12-hour clock.
        SetUse24HourClock(FALSE);
    }
    void TearDown() override { GetCurrencySettings() = m_saved; }
    CCurrencySettings m_saved;
};

TEST_F(EntryExchangeTest, AmountsRefusedByTheFlagsKeepTheDialogOpen)
{
    struct Case {
        const char* typed;
        UINT flags;
        const char* message;  // empty: accepted
    };
    // "ten pounds" stands here twice: without flags it is refused, with currencyNoCheck it passes,
    // so the flag alone makes the difference. "0.00" shows that zero counts as a positive amount
    // for currencyNoPositive.
    const Case cases[] = {
        {"", currencyRequired, "A currency value is required here."},
        {"0.00", currencyNoPositive, "A positive amount is not allowed here."},
        {"-£3.00", currencyNoNegative, "A negative amount is not allowed here."},
        {"ten pounds", 0,
         "Invalid amount. The format for currency entry is currently £X.Y (or -£X.Y for negative "
         "amounts). E.g. £10.25."},
        {"£1,234.5", currencyNoNegative, ""},
        {"ten pounds", currencyNoCheck, ""},
    };
    for (const Case& c : cases) {
        CScripted<CCurrencyDlg> dlg;
        dlg.m_nSaveFlags = c.flags;
        CMessageBoxScript boxes;
        bool stayed = false;
        dlg.script = [&](CScripted<CCurrencyDlg>& d) {
            d.SetDlgItemText(IDC_CURRENCY_EDIT, c.typed);
            d.ClickItem(IDOK);
            // The flag is still set after OK only if the dialog refused to end.
            stayed = (d.m_nFlags & CWnd::WF_CONTINUEMODAL) != 0;
        };
        dlg.DoModal();
        if (*c.message) {
            EXPECT_TRUE(stayed) << c.typed;
            // Asserted rather than expected, because the next line reads element 0.
            ASSERT_EQ(boxes.GetAsked().size(), 1u) << c.typed;
            EXPECT_EQ(boxes.GetAsked()[0].text, c.message);
        } else {
            EXPECT_FALSE(stayed) << c.typed;
            EXPECT_TRUE(boxes.GetAsked().empty()) << c.typed;
        }
    }
}

TEST_F(EntryExchangeTest, ThePatternComboOffersEveryPatternWithAnExample)
{
    const LPCTSTR* patterns = nullptr;
    const int count = GetOfferedCurrencyPatterns(FALSE, &patterns);
    CDialogTemplateData t("Formats", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 200, 80);
    t.AddItem("COMBOBOX", "", 100, 7, 7, 180, 60, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL);
    CString pattern = "X.y";
    class CComboDlg : public CMyDialog {
    public:
        CString* pattern = nullptr;
        const LPCTSTR* patterns = nullptr;
        int count = 0;
        void DoDataExchange(CDataExchange* pDX) override
        {
            FillCurrencyFormatCombo(pDX, 100, *pattern, patterns, count);
        }
    };
    CScripted<CComboDlg> dlg;
    dlg.InitModalIndirect(t.Get());
    dlg.pattern = &pattern;
    dlg.patterns = patterns;
    dlg.count = count;
    dlg.script = [&](CScripted<CComboDlg>& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(100));
        EXPECT_EQ(combo->GetCount(), count);
        CString line;
        combo->GetLBText(0, line);
        // The sample digits are grouped by threes with a comma as SetUp laid down, so a change
        // there changes this text.
        EXPECT_EQ(line, "£X.Y, e.g. £1,234,567.89");
        combo->GetLBText(combo->GetCurSel(), line);
        // The pattern passed in, "X.y", decides which line is selected at the start; its example
        // has no symbol.
        EXPECT_EQ(line, "X.y, e.g. 1,234,567.89");
        // OnOK runs the exchange again in the saving direction, which writes the third pattern
        // into the string that began as "X.y".
        combo->SetCurSel(2);
        d.OnOK();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(pattern, patterns[2]);
}

TEST_F(EntryExchangeTest, TheTimeDialogKeepsTheTextAsTypedAndRefusesBadTimes)
{
    CScripted<CTimeOfDayDlg> dlg;
    // Times are minutes since midnight: 19 * 60 + 30 = 1170, shown as 7:30pm.
    dlg.m_nTime = 19 * 60 + 30;
    dlg.m_strPrompt = "When is the appointment?";
    CMessageBoxScript boxes;
    dlg.script = [](CScripted<CTimeOfDayDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_TIME_OF_DAY_PROMPT), "When is the appointment?");
        EXPECT_EQ(d.ItemText(IDC_TIME_OF_DAY_EDIT), "7:30pm");
        // Minutes end at 59, so 75 is refused and the dialog stays for the second try.
        d.SetDlgItemText(IDC_TIME_OF_DAY_EDIT, "7:75");
        d.ClickItem(IDOK);
        ASSERT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        d.SetDlgItemText(IDC_TIME_OF_DAY_EDIT, "8:15");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // "8:15" without am or pm is taken as morning: 8 * 60 + 15 = 495.
    EXPECT_EQ(dlg.m_nTime, 8 * 60 + 15);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Left(14), "Invalid Minute");
}

}  // namespace
