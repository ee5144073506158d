// The date dialog and the exchange of named date formats.
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "ui/DateDlg.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class CScriptedDateDlg : public CDateDlg {
public:
    using CDateDlg::CDateDlg;
    // Must be set before DoModal, since OnInitDialog calls it without testing for an empty
    // function.
    std::function<void(CScriptedDateDlg&)> onInit;
    BOOL OnInitDialog() override
    {
        // Runs first so that the date is already in the edit when the script reads it.
        BOOL r = CDateDlg::OnInitDialog();
        onInit(*this);
        return r;
    }
};

TEST(DateDlgTest, EditsTheDate)
{
    CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    CScriptedDateDlg dlg(nullptr, TRUE);
    // A leap day: 29 February exists in 2020, so the dialog has to show it unchanged as
    // 29/02/2020.
    dlg.m_nYear = 2020;
    dlg.m_nMonth = 2;
    dlg.m_nDay = 29;
    CString shown;
    bool calendar = false;
    dlg.onInit = [&](CScriptedDateDlg& d) {
        d.GetDlgItemText(IDC_DATE_EDIT, shown);
        calendar = d.GetDlgItem(IDC_DATE_CALENDAR) != nullptr;
        d.SetDlgItemText(IDC_DATE_EDIT, "2021");  // partial dates allowed here
        d.OnOK();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(shown, "29/02/2020");
    EXPECT_TRUE(calendar);
    EXPECT_EQ(dlg.m_nYear, 2021);
    // The typed year replaces the whole date: the month becomes 0 for 'not given' and does not
    // keep the earlier 2.
    EXPECT_EQ(dlg.m_nMonth, 0);

    CScriptedDateDlg empty;
    empty.m_nYear = 1999;
    empty.onInit = [](CScriptedDateDlg& d) {
        d.SetDlgItemText(IDC_DATE_EDIT, "");
        d.OnOK();
    };
    EXPECT_EQ(empty.DoModal(), IDOK);
    // An emptied edit is accepted with OK and comes back as year 0, so callers must expect to get
    // no date.
    EXPECT_EQ(empty.m_nYear, 0);
}

TEST(DateDlgTest, NamedDateFormatsInACombo)
{
    CDialogTemplateData t("Formats", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 200, 80);
    t.AddItem("COMBOBOX", "", 100, 7, 7, 180, 60, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL);
    // The two arrays run in parallel: the same index gives a format and its name.
    CStringArray formats, names;
    formats.Add("dd/mm/yyyy");
    names.Add("British");
    formats.Add("mm/dd/yyyy");
    names.Add("American");
    CString format = "mm/dd/yyyy";
    class CComboDlg : public CMyDialog {
    public:
        std::function<void(CDataExchange*)> exchange;
        std::function<void(CComboDlg&)> onInit;
        void DoDataExchange(CDataExchange* pDX) override { exchange(pDX); }
        BOOL OnInitDialog() override
        {
            BOOL r = CMyDialog::OnInitDialog();
            onInit(*this);
            EndDialog(IDOK);
            return r;
        }
    } dlg;
    dlg.InitModalIndirect(t.Get());
    dlg.exchange = [&](CDataExchange* pDX) { DDX_DateFormatCombo(pDX, 100, format, formats, names); };
    CString first;
    int selected = -1;
    dlg.onInit = [&](CComboDlg& d) {
        CComboBox* combo = static_cast<CComboBox*>(d.GetDlgItem(100));
        EXPECT_EQ(combo->GetCount(), 2);
        combo->GetLBText(0, first);
        selected = combo->GetCurSel();
        // Loading again must not add the entries a second time, so the count stays 2.
        d.UpdateData(FALSE);  // no second filling
        EXPECT_EQ(combo->GetCount(), 2);
        // Entry 0 is the British one, so saving has to return formats[0], 'dd/mm/yyyy', and not
        // the longer text shown in the list.
        combo->SetCurSel(0);
        d.UpdateData(TRUE);
    };
    dlg.DoModal();
    EXPECT_EQ(first, "British, e.g. " + CDateYMD::Today().Format("dd/mm/yyyy"));
    // The format started as 'mm/dd/yyyy', which is entry 1, so the load selects the second line.
    EXPECT_EQ(selected, 1);
    EXPECT_STREQ(format, "dd/mm/yyyy");
}

}  // namespace
