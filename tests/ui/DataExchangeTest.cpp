// The typed data exchange: values in both directions, and each refusal with its exact message,
// the exchange failed and the focus left on the control.
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The check box has the next id, IDC_FIELD + 1, which is 101.
constexpr int IDC_FIELD = 100;

// A dialog with one edit and one check box whose exchange the test supplies.
class CProbeDlg : public CMyDialog {
public:
    std::function<void(CDataExchange*)> exchange;
    std::function<void(CProbeDlg&)> onInit;
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
    BOOL OnInitDialog() override
    {
        // The base class comes first because it loads the controls: onInit may read what the
        // exchange has put there, as the check-bit test does.
        BOOL r = CMyDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        // Ends the dialog from within its own initialisation, so DoModal returns without any user
        // input and the test cannot wait on it.
        EndDialog(IDCANCEL);
        return r;
    }
};

CDialogTemplateData& Template()
{
    // Built once, on the first call, and kept until the program ends, so the template data outlive
    // each dialog that is started from them.
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Probe", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 200, 60);
        d.AddItem("EDIT", "", IDC_FIELD, 7, 7, 100, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
        d.AddItem("BUTTON", "Bit", IDC_FIELD + 1, 7, 25, 60, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
        d.AddItem("BUTTON", "OK", IDOK, 140, 40, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON);
        return d;
    }();
    return t;
}

struct Outcome {
    BOOL saved = FALSE;
    CString message;  // of the warning, empty when none
    bool focusOnField = false;
    CString shown;  // the edit's text after the exchange
};

// Loads with the exchange, types the text, saves; what happened.
Outcome Exchange(LPCTSTR typed, const std::function<void(CDataExchange*)>& exchange)
{
    Outcome out;
    CProbeDlg dlg;
    dlg.InitModalIndirect(Template().Get());
    dlg.exchange = exchange;
    // Has to exist before DoModal, so that a warning raised by the save is recorded here.
    CMessageBoxScript script;
    dlg.onInit = [&](CProbeDlg& d) {
        // Replaces what the load has just put into the edit, so the save below works on the typed
        // text.
        d.SetDlgItemText(IDC_FIELD, typed);
        out.saved = d.UpdateData(TRUE);
        // Focus and text are read while the dialog is still up, since the controls are gone once
        // DoModal returns. The text is read after the save because an exchange may rewrite it:
        // '5/6/2024' becomes '05/06/2024'.
        out.focusOnField = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_FIELD);
        d.GetDlgItemText(IDC_FIELD, out.shown);
    };
    dlg.DoModal();
    if (!script.GetAsked().empty())
        out.message = script.GetAsked().back().text;
    // The first refusal ends the exchange, so a later check in the same exchange must not add a
    // second warning.
    EXPECT_LE(script.GetAsked().size(), 1u);
    return out;
}

TEST(DataExchangeTest, IntRange)
{
    struct Case {
        const char* typed;
        UINT flags;
        bool saved;
        int value;
        const char* message;
    };
    // The value starts at -5, so a refused row that still holds -5 shows that the variable is
    // written only after the checks. DDXINT_NOCHECK lifts the range, which lets 20000 through
    // against a maximum of 10000, and it also outweighs DDXINT_REQUIRED for an empty edit.
    const Case cases[] = {
        {"42", 0, true, 42, ""},
        {" 7 ", 0, true, 7, ""},
        {"", 0, true, DDX_INT_NONE, ""},
        {"", DDXINT_REQUIRED, false, -5, "A number is expected here."},
        {"12x", 0, false, -5, "A number is expected here."},
        {"1 2", 0, false, -5, "A number is expected here."},
        {"20000", 0, false, -5, "The maximum value you may enter here is 10,000."},
        {"-1001", 0, false, -5, "The minimum value you may enter here is -1,000."},
        {"20000", DDXINT_NOCHECK, true, 20000, ""},
        {"", DDXINT_REQUIRED | DDXINT_NOCHECK, true, DDX_INT_NONE, ""},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a value saved by one row cannot pass for the untouched
        // value of the next.
        int value = -5;
        Outcome o =
            Exchange(c.typed, [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_FIELD, value, -1000, 10000, c.flags); });
        EXPECT_EQ(o.saved, c.saved) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_STREQ(o.message, c.message) << c.typed;
        if (!c.saved) {
            EXPECT_TRUE(o.focusOnField) << c.typed;
        }
    }
    // Loading shows the number, and nothing for "no value".
    int none = DDX_INT_NONE, some = -12;
    CProbeDlg dlg;
    dlg.InitModalIndirect(Template().Get());
    CString a, b;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_FIELD, none, 0, 9, 0); };
    dlg.onInit = [&](CProbeDlg& d) {
        d.GetDlgItemText(IDC_FIELD, a);
        // The first reading shows what the dialog loaded when it came up. The exchange is then
        // swapped while the dialog is open, and UpdateData(FALSE) loads the second number through
        // the same edit.
        d.exchange = [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_FIELD, some, -20, 9, 0); };
        d.UpdateData(FALSE);
        d.GetDlgItemText(IDC_FIELD, b);
    };
    dlg.DoModal();
    EXPECT_STREQ(a, "");
    EXPECT_STREQ(b, "-12");
}

TEST(DataExchangeTest, Dates)
{
    // The format decides the order of day and month: under dd/mm/yyyy the text '5/6/2024' is 5
    // June, not 6 May.
    CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    struct Case {
        const char* typed;
        UINT mode;
        bool saved;
        CDateYMD value;
        const char* shown;
        const char* message;
    };
    // A date that no row types, so finding it after a save shows that the variable was left alone.
    const CDateYMD before(2001, 2, 3);
    // A null 'shown' means that the edit's text is not checked, and a null 'message' that some
    // warning must come, whatever its words. In a partial date the parts not given are 0. With
    // DDXDATE_NOCHECK the text 'rubbish' counts as saved, but the date stays and is written back
    // over the text as '03/02/2001'.
    const Case cases[] = {
        {"5/6/2024", 0, true, CDateYMD(2024, 6, 5), "05/06/2024", ""},
        {"", 0, true, CDateYMD(), "", ""},
        {"", DDXDATE_REQUIRED, false, before, "", "A date is required here."},
        {"", DDXDATE_REQUIRED | DDXDATE_NOCHECK, true, CDateYMD(), "", ""},
        {"31/2/2024", DDXDATE_REQUIRED, false, before, "31/2/2024", nullptr},
        {"2024", DDXDATE_PARTIAL, true, CDateYMD(2024, 0, 0), nullptr, ""},
        {"2024", 0, false, before, "2024", nullptr},
        {"rubbish", DDXDATE_NOCHECK, true, before, "03/02/2001", ""},
    };
    for (const Case& c : cases) {
        CDateYMD date = before;
        Outcome o = Exchange(c.typed, [&](CDataExchange* pDX) { DDX_Date(pDX, IDC_FIELD, date, c.mode); });
        EXPECT_EQ(o.saved, c.saved) << c.typed;
        EXPECT_TRUE(date == c.value) << c.typed << " " << date.m_year << "/" << date.m_month << "/" << date.m_day;
        if (c.shown) {
            EXPECT_STREQ(o.shown, c.shown) << c.typed;
        }
        if (c.message) {
            EXPECT_STREQ(o.message, c.message) << c.typed;
        } else {
            EXPECT_FALSE(o.message.IsEmpty()) << c.typed;  // the parser's own reason
        }
    }
}

TEST(DataExchangeTest, MeasurementsAndPercentages)
{
    CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 1);  // millimetres
    // The second argument is the fraction, counted in units of the last of the eight decimal
    // places: 50000000 stands for 0.5 and 2000000 for 0.02.
    CDecimal one(1, 0, FALSE, 8);
    // Measurements are held in inches and converted only as text, so 1 becomes 25.4 mm here, and
    // below 2.54 cm and 72pt both read as 1.
    EXPECT_STREQ(MeasurementToText(one), "25.4 mm");
    CDecimal read;
    ASSERT_TRUE(ParseMeasurement("2.54 cm", read));
    EXPECT_NEAR(read.ToDouble(), 1.0, 1e-9);
    ASSERT_TRUE(ParseMeasurement("72pt", read));
    EXPECT_NEAR(read.ToDouble(), 1.0, 1e-9);
    ASSERT_TRUE(ParseMeasurement("50.8", read));  // the user's unit
    EXPECT_NEAR(read.ToDouble(), 2.0, 1e-9);
    ASSERT_TRUE(ParseMeasurement("3 furlongs", read));  // any other unit: inches
    EXPECT_NEAR(read.ToDouble(), 3.0, 1e-9);

    struct Case {
        const char* typed;
        UINT flags;
        bool saved;
        const char* message;
    };
    // A bare number is in millimetres here, so '12.7' is 0.5 in and lies within 0.02 to 4. '200
    // mm' is about 7.87 in and fails the range. '0' and '-1' are refused earlier, by the sign
    // flags, and so get a different message. Without the strict flag '1..2' leaves the half inch
    // in place, which then passes the range.
    const Case cases[] = {
        {"12.7", DDXMEAS_STRICT, true, ""},
        {"1..2", DDXMEAS_STRICT, false, "Invalid measurement."},
        {"1..2", 0, true, ""},  // not strict: the value stays
        {"0", DDXMEAS_POSITIVE, false, "A positive measurement is expected here."},
        {"-1", DDXMEAS_NONNEGATIVE, false, "A non-negative measurement is expected here."},
        {"200 mm", DDXMEAS_STRICT, false, "A measurement between 0.02 in and 4 in is expected."},
    };
    for (const Case& c : cases) {
        CDecimal value(0, 50000000, FALSE, 8);  // half an inch
        const CDecimal low(0, 2000000, FALSE, 8), high(4, 0, FALSE, 8);
        // Written for each case, because a refusal in the range check leaves the exchange before
        // its last line can put millimetres back.
        CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 1);
        Outcome o = Exchange(c.typed, [&](CDataExchange* pDX) {
            DDX_Measurement(pDX, IDC_FIELD, value, c.flags);
            // The switch comes after the text has been read, so it changes only how the limits are
            // worded; before the read it would turn '12.7' into 12.7 inches.
            CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0);  // limits shown in inches
            DDV_MeasurementRange(pDX, value, low, high);
            CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 1);
        });
        EXPECT_EQ(o.saved, c.saved) << c.typed;
        EXPECT_STREQ(o.message, c.message) << c.typed;
    }
    // Ends with inches whichever way the last case left the exchange.
    CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0);

    struct PercentCase {
        const char* typed;
        bool saved;
        double value;
        const char* message;
    };
    // Text that cannot be read leaves the 50 in place. The range is a separate check that runs
    // after the value is stored, so '4' and '100.5' are refused and yet remain in the variable.
    const PercentCase percents[] = {
        {"75", true, 75, ""},
        {"12.5%", true, 12.5, ""},
        {"abc", false, 50, "Invalid percentage."},
        {"5x", false, 50, "Invalid percentage."},
        {"4", false, 4, "A percentage between 5 and 100 is expected."},
        {"100.5", false, 100.5, "A percentage between 5 and 100 is expected."},
    };
    for (const PercentCase& c : percents) {
        CDecimal value(50, 0, FALSE, CDecimal::PERCENT_PLACES);
        Outcome o = Exchange(c.typed, [&](CDataExchange* pDX) {
            DDX_Percentage(pDX, IDC_FIELD, value, 0);
            DDV_PercentageRange(pDX, value, CDecimal::Constant(5), CDecimal::Constant(100));
        });
        EXPECT_EQ(o.saved, c.saved) << c.typed;
        EXPECT_NEAR(value.ToDouble(), c.value, 1e-9) << c.typed;
        EXPECT_STREQ(o.message, c.message) << c.typed;
    }
}

TEST(DataExchangeTest, TextLengthsAndCheckBits)
{
    struct Case {
        const char* typed;
        bool saved;
        const char* value;
        const char* message;
    };
    // Blanks at both ends are cut before counting: '  Bramble  ' is 11 characters as typed but 7
    // as counted, and three blanks count as none. A refused text leaves 'old' in the variable.
    const Case cases[] = {
        {"  Bramble  ", true, "Bramble", ""},
        {"   ", false, "old", "Please enter between 1 and 7 characters."},
        {"\xC3\x89toile!", true, "\xC3\x89toile!", ""},  // seven characters, eight bytes
        {"Bramble2", false, "old", "Please enter between 1 and 7 characters."},
    };
    for (const Case& c : cases) {
        CString text = "old";
        Outcome o = Exchange(c.typed, [&](CDataExchange* pDX) { DDV_TextLength(pDX, IDC_FIELD, text, 1, 7); });
        EXPECT_EQ(o.saved, c.saved) << c.typed;
        EXPECT_STREQ(text, c.value) << c.typed;
        EXPECT_STREQ(o.message, c.message) << c.typed;
    }
    // This check measures the string it is given, not the edit, and a minimum of 1 gets the
    // singular 'character'.
    Outcome one = Exchange("", [](CDataExchange* pDX) { DDV_MinTextLength(pDX, CString(""), 1); });
    EXPECT_STREQ(one.message, "Please enter at least 1 character.");
    Outcome three = Exchange("", [](CDataExchange* pDX) { DDV_MinTextLength(pDX, CString("ab"), 3); });
    EXPECT_STREQ(three.message, "Please enter at least 3 characters.");

    // The box shows whether the word shares a bit; saving touches only those bits.
    DWORD flags = 0x10 | 0x04;
    CProbeDlg dlg;
    dlg.InitModalIndirect(Template().Get());
    // The word is 0x14 and shares 0x04 with the mask 0x06, so the box loads checked. Unchecking it
    // clears the mask's bits only: 0x14 without 0x06 is 0x10.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_CheckBit(pDX, IDC_FIELD + 1, flags, 0x06); };
    // Not a check state, so a 1 afterwards can only come from the box itself.
    UINT loaded = 99;
    dlg.onInit = [&](CProbeDlg& d) {
        loaded = d.IsDlgButtonChecked(IDC_FIELD + 1);
        d.CheckDlgButton(IDC_FIELD + 1, BST_UNCHECKED);
        d.UpdateData(TRUE);
    };
    dlg.DoModal();
    EXPECT_EQ(loaded, 1u);
    EXPECT_EQ(flags, DWORD(0x10));
}

}  // namespace

namespace {

TEST(DataExchangeTest, PartialExchangeWithoutValidation)
{
    int number = 5;
    CString text = "old";
    CProbeDlg dlg;
    dlg.InitModalIndirect(Template().Get());
    dlg.exchange = [&](CDataExchange* pDX) {
        DDX_IntRange(pDX, IDC_FIELD, number, 0, 10, DDXINT_REQUIRED);
        DDV_MinTextLength(pDX, text, 99);  // would refuse
        DDX_Text(pDX, IDC_FIELD, text);
    };
    // Each starts as the opposite of the expected result, so the test also fails if onInit never
    // runs.
    BOOL partial = FALSE, full = TRUE;
    CMessageBoxScript script;
    dlg.onInit = [&](CProbeDlg& d) {
        d.SetDlgItemText(IDC_FIELD, "42");
        // Without validation a refusal is passed over in silence and the exchange runs on to its
        // end: 42 is above 10 and is dropped as a number, but DDX_Text still stores it as text.
        partial = d.UpdateDataPartial(TRUE, FALSE);
        full = d.UpdateDataPartial(TRUE, TRUE);
    };
    dlg.DoModal();
    EXPECT_TRUE(partial);
    EXPECT_EQ(number, 5);      // out of range: left as it was
    EXPECT_STREQ(text, "42");  // the rest still saved
    EXPECT_FALSE(full);        // validating again refuses
    // The one message comes from the second, validating call, which stops at the number and never
    // reaches the length check.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "The maximum value you may enter here is 10.");
}

}  // namespace
