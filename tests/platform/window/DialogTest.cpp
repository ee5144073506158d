// Dialogs from templates: building, modal results, dialog keys and data exchange.
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

enum {
    IDC_NAME = 100,
    IDC_AGE,
    IDC_WEIGHT,
    IDC_CHECK,
    IDC_RADIO1,
    IDC_RADIO2,
    IDC_RADIO3,
    IDC_COMBO,
    IDC_LIST,
    IDC_LABEL
};

CDialogTemplateData MakeTemplate()
{
    CDialogTemplateData t("Animal", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 220, 160);
    t.AddItem("STATIC", "&Name:", IDC_LABEL, 7, 7, 40, 8, WS_VISIBLE);
    t.AddItem("EDIT", "", IDC_NAME, 50, 5, 100, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    t.AddItem("EDIT", "", IDC_AGE, 50, 22, 40, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("EDIT", "", IDC_WEIGHT, 50, 39, 40, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("BUTTON", "Sold", IDC_CHECK, 50, 56, 60, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    t.AddItem("BUTTON", "Boar", IDC_RADIO1, 50, 70, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON);
    t.AddItem("BUTTON", "Sow", IDC_RADIO2, 95, 70, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
    t.AddItem("BUTTON", "Unknown", IDC_RADIO3, 140, 70, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
    t.AddItem("COMBOBOX", "", IDC_COMBO, 50, 84, 100, 60,
              WS_VISIBLE | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL);
    t.AddItem("LISTBOX", "", IDC_LIST, 50, 100, 100, 30, WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | WS_BORDER);
    t.AddItem("BUTTON", "OK", IDOK, 160, 140, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    t.AddItem("BUTTON", "Cancel", IDCANCEL, 105, 140, 50, 14, WS_VISIBLE | WS_TABSTOP);
    return t;
}

class CAnimalDlg : public CDialog {
public:
    CString m_name = "Biscuit";
    int m_age = 3;
    double m_weight = 0.85;
    int m_sold = 1;
    int m_sex = 1;
    CString m_colour = "Cream";
    CString m_breed = "Rex";
    std::function<void(CAnimalDlg&)> onInit;
    CEdit m_nameEdit;
    CListBox m_list;
    int selChanges = 0;

    BOOL OnInitDialog() override
    {
        // The lists are filled before the exchange loads them.
        for (LPCTSTR c : {"Black", "Cream", "Red"})
            ::SendMessage(::GetDlgItem(m_hWnd, IDC_COMBO), CB_ADDSTRING, 0, LPARAM(c));
        for (LPCTSTR b : {"Satin", "Abyssinian", "Rex"})
            ::SendMessage(::GetDlgItem(m_hWnd, IDC_LIST), LB_ADDSTRING, 0, LPARAM(b));
        BOOL r = CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return r;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, IDC_AGE, m_age);
        DDV_MinMaxInt(pDX, m_age, 0, 15);
        DDX_Text(pDX, IDC_WEIGHT, m_weight);
        DDX_Check(pDX, IDC_CHECK, m_sold);
        DDX_Radio(pDX, IDC_RADIO1, m_sex);
        DDX_CBString(pDX, IDC_COMBO, m_colour);
        DDX_LBString(pDX, IDC_LIST, m_breed);
    }
    void OnListChange() { ++selChanges; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnimalDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, &CAnimalDlg::OnListChange)
END_MESSAGE_MAP()

struct DialogTest : testing::Test {
    CDialogTemplateData tmpl = MakeTemplate();
    CAnimalDlg dlg;
    void SetUp() override { dlg.InitModalIndirect(tmpl.Get()); }
};

TEST_F(DialogTest, EveryControlIsBuiltAndFoundById)
{
    bool checked = false;
    dlg.onInit = [&](CAnimalDlg& d) {
        for (int id : std::initializer_list<int>{IDC_LABEL, IDC_NAME, IDC_AGE, IDC_WEIGHT, IDC_CHECK, IDC_RADIO1,
                                                 IDC_RADIO2, IDC_RADIO3, IDC_COMBO, IDC_LIST, int(IDOK), int(IDCANCEL)})
            EXPECT_NE(d.GetDlgItem(id), nullptr) << id;
        CString cls = d.GetDlgItem(IDC_COMBO)->GetClassName();
        EXPECT_EQ(cls.CompareNoCase("COMBOBOX"), 0);
        // Dialog units become pixels with the dialog font's base units.
        CRect r(50, 5, 150, 19);
        d.MapDialogRect(&r);
        CRect actual;
        d.GetDlgItem(IDC_NAME)->GetWindowRect(&actual);
        d.ScreenToClient(&actual);
        EXPECT_EQ(actual, r);
        EXPECT_GT(r.Width(), 100);
        EXPECT_EQ(LOWORD(d.GetDefID()), UINT(IDOK));
        checked = true;
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, DataExchangeRoundTrip)
{
    dlg.onInit = [](CAnimalDlg& d) {
        CString s;
        d.GetDlgItemText(IDC_NAME, s);
        EXPECT_EQ(s, "Biscuit");
        d.GetDlgItemText(IDC_AGE, s);
        EXPECT_EQ(s, "3");
        d.GetDlgItemText(IDC_WEIGHT, s);
        EXPECT_EQ(s, "0.85");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_CHECK), 1u);
        EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO2);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);
        EXPECT_EQ(d.m_list.GetCurSel(), 1);  // sorted: Abyssinian, Rex, Satin
        // The user changes everything.
        d.SetDlgItemText(IDC_NAME, "Toffee");
        d.SetDlgItemText(IDC_AGE, " 12 ");
        d.SetDlgItemText(IDC_WEIGHT, "1.25");
        AfxSimulateClick(d.GetDlgItem(IDC_CHECK)->m_hWnd);
        AfxSimulateClick(d.GetDlgItem(IDC_RADIO3)->m_hWnd);
        d.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
        d.m_list.SetCurSel(2);
        d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, "Toffee");
    EXPECT_EQ(dlg.m_age, 12);
    EXPECT_DOUBLE_EQ(dlg.m_weight, 1.25);
    EXPECT_EQ(dlg.m_sold, 0);
    EXPECT_EQ(dlg.m_sex, 2);
    EXPECT_EQ(dlg.m_colour, "Red");
    EXPECT_EQ(dlg.m_breed, "Satin");
    EXPECT_EQ(dlg.selChanges, 0);  // selections made by code do not notify
}

TEST_F(DialogTest, FailedValidationWarnsAndKeepsTheFocusOnTheControl)
{
    struct Case {
        const char* age;
        const char* name;
        int failingId;
        const char* message;
    };
    const Case cases[] = {
        {"16", "Toffee", IDC_AGE, "Please enter an integer between 0 and 15."},
        {"x1", "Toffee", IDC_AGE, "Please enter an integer."},
        {"", "Toffee", IDC_AGE, "Please enter an integer."},
        {"99999999999", "Toffee", IDC_AGE, "Please enter an integer."},
        {"4", "Ëëëëëëëëëëë", IDC_NAME, "Enter no more than 10 characters."},
    };
    for (const Case& c : cases) {
        CAnimalDlg d;
        d.InitModalIndirect(tmpl.Get());
        CMessageBoxScript answers({IDOK});
        HWND focusAfter = nullptr, failing = nullptr;
        BOOL stayed = FALSE;
        d.onInit = [&](CAnimalDlg& self) {
            self.SetDlgItemText(IDC_AGE, c.age);
            self.SetDlgItemText(IDC_NAME, c.name);
            self.OnOK();  // the dialog refuses and stays open
            stayed = self.ContinueModal();
            focusAfter = ::GetFocus();
            failing = ::GetDlgItem(self.m_hWnd, c.failingId);
            self.EndDialog(IDCANCEL);
        };
        EXPECT_EQ(d.DoModal(), IDCANCEL) << c.age;
        EXPECT_TRUE(stayed) << c.age;
        EXPECT_EQ(focusAfter, failing) << c.age;
        ASSERT_EQ(answers.GetAsked().size(), 1u) << c.age;
        EXPECT_EQ(answers.GetAsked()[0].text, c.message);
    }
    // A name of exactly ten characters (not bytes) is fine.
    dlg.onInit = [](CAnimalDlg& self) {
        self.SetDlgItemText(IDC_NAME, "Ëëëëëëëëëë");
        self.OnOK();
    };
    CMessageBoxScript none;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(none.GetAsked().empty());
}

TEST_F(DialogTest, DialogKeysMoveFocusPressDefaultAndCancel)
{
    dlg.onInit = [](CAnimalDlg& d) {
        CWnd* name = d.GetDlgItem(IDC_NAME);
        d.GotoDlgCtrl(name);
        EXPECT_EQ(CWnd::GetFocus(), name);
        MSG tab{name->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(d.IsDialogMessage(&tab));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_AGE));
        // Esc is the Cancel button.
        AfxSimulateKey(d.GetDlgItem(IDC_AGE)->m_hWnd, VK_ESCAPE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    CAnimalDlg second;
    second.InitModalIndirect(tmpl.Get());
    second.onInit = [](CAnimalDlg& d) {
        d.GotoDlgCtrl(d.GetDlgItem(IDC_AGE));
        AfxSimulateKey(d.GetDlgItem(IDC_AGE)->m_hWnd, VK_RETURN);  // the default button: OK
    };
    EXPECT_EQ(second.DoModal(), IDOK);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    CAnimalDlg modeless;
    ASSERT_TRUE(modeless.CreateIndirect(tmpl.Get(), nullptr));
    EXPECT_TRUE(modeless.IsWindow());
    CString s;
    modeless.GetDlgItemText(IDC_NAME, s);
    EXPECT_EQ(s, "Biscuit");
    modeless.ShowWindow(SW_SHOW);
    EXPECT_TRUE(modeless.IsWindowVisible());
    EXPECT_TRUE(modeless.DestroyWindow());
    EXPECT_FALSE(modeless.IsWindow());
}

// Typed text reaches a dialog's edits once, in modal and modeless dialogs alike.
TEST(DialogTyping, EditsOfModalAndModelessDialogsGetEachCharacterOnce)
{
    CDialogTemplateData t("Notes", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100);
    t.AddItem("EDIT", "", IDC_NAME, 7, 7, 120, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    t.AddItem("EDIT", "", IDC_AGE, 7, 25, 120, 40, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN);
    t.AddItem("BUTTON", "OK", IDOK, 140, 80, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    auto typeInto = [](CDialog& d, std::vector<CString>& got) {
        for (int id : {IDC_NAME, IDC_AGE}) {
            d.GotoDlgCtrl(d.GetDlgItem(id));
            AfxSimulateTyping(d.GetDlgItem(id)->m_hWnd, "Cream Satin 12");
            CString s;
            d.GetDlgItemText(id, s);
            got.push_back(s);
        }
    };
    const std::vector<CString> expected{"Cream Satin 12", "Cream Satin 12"};

    struct CTypingDlg : CDialog {
        std::function<void(CDialog&)> onInit;
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            onInit(*this);
            EndDialog(IDOK);
            return FALSE;
        }
    } modal;
    std::vector<CString> got;
    modal.onInit = [&](CDialog& d) { typeInto(d, got); };
    modal.InitModalIndirect(t.Get());
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(got, expected);

    CDialog modeless;
    ASSERT_TRUE(modeless.CreateIndirect(t.Get(), nullptr));
    modeless.ShowWindow(SW_SHOW);
    AfxPumpFor(10);
    got.clear();
    typeInto(modeless, got);
    EXPECT_EQ(got, expected);
    modeless.DestroyWindow();
}

TEST(DialogMissing, MissingTemplateGivesMinusOne)
{
    CDialog d(4711);
    EXPECT_EQ(d.DoModal(), -1);
}

// A dialog that measures its controls and ends during its own start, as the program's
// metrics probe does; it must never be shown.
class CProbeDlg : public CDialog {
public:
    BOOL visibleAtStart = TRUE;
    int showMessages = 0;
    CRect check, edit;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        visibleAtStart = IsWindowVisible();
        GetDlgItem(IDC_CHECK)->GetWindowRect(&check);
        GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
        EndDialog(3);
        return TRUE;
    }
    void OnShowWindow(BOOL bShow, UINT)
    {
        if (bShow)
            ++showMessages;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

TEST(DialogProbe, HiddenDialogEndedDuringItsStartIsNeverShown)
{
    CDialogTemplateData t("Probe", DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 264, 155, "MS Sans Serif",
                          8);
    t.AddItem("BUTTON", "Check1", IDC_CHECK, 7, 7, 50, 10, WS_VISIBLE | BS_AUTOCHECKBOX);
    t.AddItem("EDIT", "", IDC_NAME, 7, 30, 50, 14, WS_VISIBLE | WS_BORDER);
    CProbeDlg probe;
    probe.InitModalIndirect(t.Get());
    EXPECT_EQ(probe.DoModal(), 3);
    EXPECT_FALSE(probe.visibleAtStart);
    EXPECT_EQ(probe.showMessages, 0);
    EXPECT_FALSE(probe.IsWindow());
    // The controls had their template sizes in the dialog font (a classic face that is
    // substituted): 10 units of an 8-point font are more than 10 pixels.
    EXPECT_GT(probe.check.Height(), 10);
    EXPECT_GT(probe.edit.Height(), probe.check.Height());
}

// Context help: "?" then a click on a control asks for help on that control.
class CHelpDlg : public CDialog {
public:
    std::vector<HELPINFO> asked;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo)
    {
        asked.push_back(*pHelpInfo);
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

// An edit that answers help requests itself.
class CSelfHelpEdit : public CEdit {
public:
    int asked = 0;
    BOOL OnHelpInfo(HELPINFO*)
    {
        ++asked;
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfHelpEdit, CEdit)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST(DialogHelp, ContextHelpClickAsksAboutTheControlUnderIt)
{
    CDialogTemplateData t = MakeTemplate();
    t.SetHeader("Animal", DS_MODALFRAME | DS_CONTEXTHELP | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 220, 160);
    CHelpDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    EXPECT_TRUE(AfxHasContextHelpButton(dlg));
    CRect r;
    CWnd* check = dlg.GetDlgItem(IDC_CHECK);
    check->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    AfxSimulateContextHelpClick(dlg, r.CenterPoint());
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0].iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(dlg.asked[0].iCtrlId, IDC_CHECK);
    EXPECT_EQ(dlg.asked[0].hItemHandle, check->m_hWnd);
    CPoint screen = r.CenterPoint();
    dlg.ClientToScreen(&screen);
    EXPECT_EQ(CPoint(dlg.asked[0].MousePos), screen);
    // A control that handles the request keeps it from the dialog.
    CSelfHelpEdit name;
    ASSERT_TRUE(name.SubclassDlgItem(IDC_NAME, &dlg));
    name.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    AfxSimulateContextHelpClick(dlg, r.CenterPoint());
    EXPECT_EQ(name.asked, 1);
    EXPECT_EQ(dlg.asked.size(), 1u);
    dlg.DestroyWindow();

    // Without the style there is no "?" button.
    CHelpDlg plain;
    CDialogTemplateData p = MakeTemplate();
    ASSERT_TRUE(plain.CreateIndirect(p.Get(), nullptr));
    EXPECT_FALSE(AfxHasContextHelpButton(plain));
    plain.DestroyWindow();
}

// A custom control in a dialog template: its class's own procedure attaches the program's
// object at the window's first message, from a table of objects waiting for their ids.
class CRowList : public CWnd {
public:
    std::vector<UINT> seen;
    BOOL created = FALSE;
    int OnCreate(LPCREATESTRUCT)
    {
        created = TRUE;
        return 0;
    }
    LRESULT OnPing(WPARAM wParam, LPARAM) { return LRESULT(wParam * 2); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRowList, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 7, &CRowList::OnPing)
END_MESSAGE_MAP()

std::map<int, CRowList*>& WaitingLists()
{
    static std::map<int, CRowList*> m;
    return m;
}
int g_procMessages = 0;

LRESULT RowListStartProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_procMessages;
    auto it = WaitingLists().find(GetDlgCtrlID(hWnd));
    if (it == WaitingLists().end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    CRowList* list = it->second;
    WaitingLists().erase(it);
    list->SubclassWindow(hWnd);
    return list->WindowProc(message, wParam, lParam);
}

TEST(DialogCustomControl, ClassProcedureAttachesTheObjectAtTheFirstMessage)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = RowListStartProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "TestRowList";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    WNDCLASS back{};
    ASSERT_TRUE(GetClassInfo(nullptr, "testrowlist", &back));
    EXPECT_EQ(back.lpfnWndProc, &RowListStartProc);

    CDialogTemplateData t("Lists", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 200, 120);
    t.AddItem("TestRowList", "", 700, 5, 5, 100, 50, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("TestRowList", "", 701, 5, 60, 100, 50, WS_VISIBLE | WS_BORDER);
    CRowList rows;
    WaitingLists()[700] = &rows;
    g_procMessages = 0;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    EXPECT_TRUE(WaitingLists().empty());
    EXPECT_EQ(rows.m_hWnd, dlg.GetDlgItem(700)->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(rows.m_hWnd), &rows);
    EXPECT_TRUE(rows.created);  // WM_CREATE already reached the object
    int before = g_procMessages;
    EXPECT_EQ(rows.SendMessage(WM_USER + 7, 21), 42);
    EXPECT_EQ(g_procMessages, before);  // the procedure is out of the way now
    // The window nobody claimed keeps going through the procedure and its default.
    CWnd* other = dlg.GetDlgItem(701);
    ASSERT_NE(other, nullptr);
    other->SetWindowText("spare");
    EXPECT_GT(g_procMessages, before);
    CString text;
    other->GetWindowText(text);
    EXPECT_EQ(text, "spare");
    dlg.DestroyWindow();
    EXPECT_EQ(rows.m_hWnd, nullptr);

    EXPECT_TRUE(UnregisterClass("TestRowList", nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, "TestRowList", nullptr));
    EXPECT_FALSE(UnregisterClass("TestRowList", nullptr));
    EXPECT_FALSE(UnregisterClass("BUTTON", nullptr));  // never registered by the program
}

TEST(DialogOwner, SafeOwnerIsTheTopLevelWindowAndItsOwnerCanBeDisabled)
{
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CDialogTemplateData t = MakeTemplate();
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &frame));
    CWnd* name = dlg.GetDlgItem(IDC_NAME);
    ASSERT_NE(name, nullptr);
    HWND top = reinterpret_cast<HWND>(1);
    EXPECT_EQ(CWnd::GetSafeOwner(name, &top), &dlg);
    EXPECT_EQ(top, frame.m_hWnd);
    EXPECT_FALSE(frame.IsWindowEnabled());
    EXPECT_TRUE(dlg.IsWindowEnabled());
    frame.EnableWindow(TRUE);
    // The owner itself is never disabled, nor a window that already was.
    EXPECT_EQ(CWnd::GetSafeOwner(&frame, &top), &frame);
    EXPECT_EQ(top, nullptr);
    EXPECT_TRUE(frame.IsWindowEnabled());
    frame.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetSafeOwner(name, &top), &dlg);
    EXPECT_EQ(top, nullptr);
    frame.EnableWindow(TRUE);
    dlg.DestroyWindow();
    frame.DestroyWindow();
}

// A custom control that wants the arrow keys and characters, as list windows do.
class CKeyList : public CWnd {
public:
    std::vector<UINT> keys;
    std::vector<UINT> chars;
    UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) { chars.push_back(nChar); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyList, CWnd)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(DialogTest, ControlsKeepTheKeysTheirDialogCodeAsksFor)
{
    CAnimalDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    CKeyList rows;
    CRect r(10, 150, 100, 190);
    ASSERT_TRUE(rows.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &dlg, 300));
    rows.SetWindowPos(dlg.GetDlgItem(IDC_NAME), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    rows.SetFocus();
    AfxSimulateKey(rows, VK_DOWN);
    AfxSimulateKey(rows, VK_UP);
    AfxSimulateTyping(rows, "b");
    EXPECT_EQ(rows.keys, (std::vector<UINT>{VK_DOWN, VK_UP, UINT('B')}));
    EXPECT_EQ(rows.chars, (std::vector<UINT>{UINT('b')}));
    EXPECT_EQ(CWnd::GetFocus(), &rows);
    // Tab is still the dialog's: the focus moves to the control after it in the tab order.
    AfxSimulateKey(rows, VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_AGE));
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ZOrderFollowsInsertionAfterAWindowAndRecreation)
{
    CAnimalDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), nullptr));
    CWnd* name = dlg.GetDlgItem(IDC_NAME);
    CWnd* age = dlg.GetDlgItem(IDC_AGE);
    ASSERT_EQ(name->GetWindow(GW_HWNDNEXT), age);
    // A window made later and put after the name edit comes next in z-order and tab order.
    CEdit extra;
    ASSERT_TRUE(extra.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(0, 0, 40, 20), &dlg, 400));
    EXPECT_EQ(dlg.GetWindow(GW_CHILD)->GetWindow(GW_HWNDLAST), &extra);
    extra.SetWindowPos(name, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(name->GetWindow(GW_HWNDNEXT), &extra);
    EXPECT_EQ(extra.GetWindow(GW_HWNDPREV), name);
    EXPECT_EQ(extra.GetWindow(GW_HWNDNEXT), age);
    EXPECT_EQ(dlg.GetNextDlgTabItem(name), &extra);
    // Destroyed and made again, a combo box goes back to its place after the window before it.
    CWnd* combo = dlg.GetDlgItem(IDC_COMBO);
    CWnd* before = combo->GetWindow(GW_HWNDPREV);
    CRect rc;
    combo->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    DWORD style = combo->GetStyle();
    combo->DestroyWindow();
    CComboBox again;
    ASSERT_TRUE(again.Create((style & ~CBS_OWNERDRAWFIXED) | CBS_OWNERDRAWVARIABLE | WS_VSCROLL, rc, &dlg, IDC_COMBO));
    again.SetWindowPos(before, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW);
    EXPECT_EQ(before->GetWindow(GW_HWNDNEXT), &again);
    EXPECT_EQ(dlg.GetDlgItem(IDC_COMBO), &again);
    EXPECT_TRUE(again.IsWindowVisible() || !dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

class CClickCounter : public CWnd {
public:
    int downs = 0, doubles = 0;
    void OnLButtonDown(UINT, CPoint) { ++downs; }
    void OnLButtonDblClk(UINT, CPoint) { ++doubles; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClickCounter, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

TEST(WindowClasses, DoubleClicksOnlyForClassesThatAskForThem)
{
    struct Case {
        const char* cls;
        UINT style;
        int downs, doubles;
    } cases[] = {
        {"TestClicksDouble", CS_DBLCLKS, 1, 1},
        {"TestClicksSingle", CS_SAVEBITS, 2, 0},  // the second click is a second press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        WNDCLASS wc{};
        wc.style = c.style;
        wc.lpszClassName = c.cls;
        ASSERT_TRUE(AfxRegisterClass(&wc));
        CClickCounter w;
        ASSERT_TRUE(w.CreateEx(0, c.cls, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
        AfxSimulateClick(w, POINT{20, 20}, FALSE, TRUE);
        EXPECT_EQ(w.downs, c.downs);
        EXPECT_EQ(w.doubles, c.doubles);
        w.DestroyWindow();
    }
    // Windows of no registered class (the library's own) get double clicks.
    CClickCounter plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    AfxSimulateClick(plain, POINT{20, 20}, FALSE, TRUE);
    EXPECT_EQ(plain.doubles, 1);
    plain.DestroyWindow();
}

TEST_F(DialogTest, AltWithALabelsMnemonicGoesToTheControlAfterIt)
{
    CDialogTemplateData t = MakeTemplate();
    t.AddItem("BUTTON", "&Pedigree", 500, 5, 120, 90, 30, WS_VISIBLE | BS_GROUPBOX);
    t.AddItem("STATIC", "Sire", 501, 10, 132, 20, 8, WS_VISIBLE);  // no mnemonic
    t.AddItem("EDIT", "", 502, 35, 130, 40, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED);
    t.AddItem("EDIT", "", 503, 35, 144, 40, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    t.AddItem("STATIC", "Price &&&Tax", 504, 80, 120, 40, 8, WS_VISIBLE);
    t.AddItem("EDIT", "", 505, 80, 130, 40, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    CAnimalDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    CWnd* age = dlg.GetDlgItem(IDC_AGE);
    age->SetFocus();
    struct Case {
        UINT key;
        int expected;
    } cases[] = {
        {'N', IDC_NAME},  // "&Name:" leads to the edit after it
        {'P', 503},       // a group box skips the label and the disabled edit inside it
        {'T', 505},       // "&&" is an ampersand, "&T" the mnemonic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        age->SetFocus();
        AfxSimulateKey(CWnd::GetFocus()->m_hWnd, c.key, FALSE, FALSE, TRUE);
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), c.expected);
    }
    // A letter no label shows leaves the focus where it is.
    age->SetFocus();
    AfxSimulateKey(age->m_hWnd, 'Q', FALSE, FALSE, TRUE);
    EXPECT_EQ(CWnd::GetFocus(), age);
    dlg.DestroyWindow();
}

// An owner-drawn combo box that remembers what it was asked to measure and draw.
class CDrawnCombo : public CComboBox {
public:
    int measured = 0, drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
};

TEST_F(DialogTest, SubclassedComboCanBeDestroyedAndMadeAgainOwnerDrawn)
{
    CAnimalDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), nullptr));
    CDrawnCombo combo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CDataExchange dx(&dlg, FALSE);
        DDX_Control(&dx, IDC_COMBO, combo);
        ASSERT_EQ(dlg.GetDlgItem(IDC_COMBO), &combo);
        if (round == 1)
            break;  // already made again: the second exchange leaves it alone
        CWnd* before = combo.GetWindow(GW_HWNDPREV);
        CRect r;
        combo.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        DWORD style = combo.GetStyle();
        ASSERT_TRUE(combo.DestroyWindow());
        EXPECT_EQ(combo.m_hWnd, nullptr);
        r.bottom = r.top + 200;
        ASSERT_TRUE(
            combo.Create((style & ~CBS_OWNERDRAWFIXED) | CBS_OWNERDRAWVARIABLE | WS_VSCROLL, r, &dlg, IDC_COMBO));
        combo.SetWindowPos(before, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW);
        EXPECT_EQ(before->GetWindow(GW_HWNDNEXT), &combo);
        combo.AddString(reinterpret_cast<LPCTSTR>(7));
        combo.AddString(reinterpret_cast<LPCTSTR>(8));
        EXPECT_EQ(combo.GetItemData(1), 8u);
        EXPECT_GE(combo.measured, 1);
        CRect dropped;
        combo.GetDroppedControlRect(&dropped);
        EXPECT_GE(dropped.Height(), 190);  // the list may drop down as far as asked
    }
    dlg.DestroyWindow();
}

}  // namespace

// A dialog that runs a step once its modal loop has started (shown and active), as a button
// of an analysis dialog opens its result dialog.
class CStepDlg : public CDialog {
public:
    std::function<void(CStepDlg&)> onShown;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_USER + 1);
        return TRUE;
    }
    LRESULT OnShown(WPARAM, LPARAM)
    {
        if (onShown)
            onShown(*this);
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStepDlg, CDialog)
    ON_MESSAGE(WM_USER + 1, &CStepDlg::OnShown)
END_MESSAGE_MAP()

// The active window once the toolkit has settled (a window manager activates a window a little
// after it was asked to).
HWND ActiveWindowWhenSettled(HWND expected)
{
    for (int i = 0; i < 100 && ::GetActiveWindow() != expected; ++i)
        AfxPumpFor(20);
    return ::GetActiveWindow();
}

// A modal dialog opened from a modal dialog belongs to it: the inner one disables the outer one
// (not only the main window) while it is up, and when it ends the outer one is enabled and
// active again, in front of the main window, which stays disabled until the outer one ends.
TEST(DialogOwner, ADialogOpenedFromADialogGivesItBackWhenItEnds)
{
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CDialogTemplateData t = MakeTemplate();
    CStepDlg outer, inner;
    outer.InitModalIndirect(t.Get(), &frame);
    struct Seen {
        BOOL outerEnabled = TRUE, mainEnabled = TRUE;
        HWND innerOwner = nullptr;
        BOOL outerEnabledAfter = FALSE, mainEnabledAfter = TRUE;
        HWND activeAfter = nullptr, outer = nullptr;
        bool typed = false;
    } seen;
    inner.onShown = [&](CStepDlg& self) {
        seen.outerEnabled = outer.IsWindowEnabled();
        seen.mainEnabled = frame.IsWindowEnabled();
        seen.innerOwner = ::GetWindow(self.m_hWnd, GW_OWNER);
        seen.outer = outer.m_hWnd;
        // The inner one takes the user's input.
        AfxSimulateClick(self.GetDlgItem(IDOK)->m_hWnd);
        if (self.ContinueModal())
            self.EndDialog(IDABORT);
    };
    outer.onShown = [&](CStepDlg& self) {
        inner.InitModalIndirect(t.Get(), &self);
        EXPECT_EQ(inner.DoModal(), IDOK);
        // And the outer one again once it is back.
        AfxSimulateTyping(self.GetDlgItem(IDC_NAME)->m_hWnd, "x");
        seen.typed = self.GetDlgItem(IDC_NAME)->GetWindowTextLength() > 0;
        seen.outerEnabledAfter = self.IsWindowEnabled();
        seen.mainEnabledAfter = frame.IsWindowEnabled();
        seen.activeAfter = ActiveWindowWhenSettled(self.m_hWnd);
        self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_FALSE(seen.outerEnabled);
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_EQ(seen.innerOwner, seen.outer);
    EXPECT_TRUE(seen.outerEnabledAfter);
    EXPECT_FALSE(seen.mainEnabledAfter);
    EXPECT_EQ(seen.activeAfter, seen.outer);
    EXPECT_TRUE(seen.typed);
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(ActiveWindowWhenSettled(frame.m_hWnd), frame.m_hWnd);
    frame.DestroyWindow();
}

// A key that closes a dropped-down list (Escape, Return, F4), pressed as the keyboard gives it,
// is the list's alone: the list closes, Return taking the item moved to, and the dialog neither
// presses its default button nor cancels. Escape then closes the dialog. The list is dropped
// with a click or with Alt+Down.
TEST_F(DialogTest, AKeyThatClosesADroppedListIsTheListsAlone)
{
    const struct {
        const char* what;
        bool bByKeyboard;  // dropped with Alt+Down, else with a click
        UINT nKey;
        const char* chosen;  // the box's item once the list closed (null: not looked at)
    } cases[] = {
        {"Escape", false, VK_ESCAPE, "Cream"},
        {"Return", false, VK_RETURN, "Red"},
        {"F4", false, VK_F4, nullptr},
        {"Escape, dropped with Alt+Down", true, VK_ESCAPE, "Cream"},
        {"Return, dropped with Alt+Down", true, VK_RETURN, "Red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAnimalDlg d;
        d.InitModalIndirect(tmpl.Get());
        d.onInit = [&](CAnimalDlg& self) {
            self.ShowWindow(SW_SHOW);
            AfxPumpFor(20);
            auto* pBox = static_cast<CComboBox*>(self.GetDlgItem(IDC_COMBO));
            self.GotoDlgCtrl(pBox);
            if (c.bByKeyboard)
                AfxSimulateSystemKey(VK_DOWN, FALSE, FALSE, TRUE);
            else
                AfxSimulateClick(pBox->m_hWnd);
            AfxPumpFor(20);
            ASSERT_TRUE(pBox->GetDroppedState());
            AfxSimulateSystemKey(VK_DOWN);
            AfxSimulateSystemKey(c.nKey);
            AfxPumpFor(20);
            EXPECT_FALSE(pBox->GetDroppedState());
            EXPECT_TRUE(self.ContinueModal());
            CString chosen;
            pBox->GetWindowText(chosen);
            if (c.chosen) {
                EXPECT_EQ(chosen, CString(c.chosen));
            }
            if (self.ContinueModal())
                AfxSimulateSystemKey(VK_ESCAPE);
        };
        EXPECT_EQ(d.DoModal(), IDCANCEL);
    }
}

// A box with an empty list, dropped down with a click, shows no list and leaves the keys to its
// dialog: Escape closes it.
TEST_F(DialogTest, AnEmptyListDroppedDownLeavesTheKeysToTheDialog)
{
    dlg.onInit = [](CAnimalDlg& self) {
        self.ShowWindow(SW_SHOW);
        AfxPumpFor(20);
        auto* pBox = static_cast<CComboBox*>(self.GetDlgItem(IDC_COMBO));
        pBox->ResetContent();
        self.GotoDlgCtrl(pBox);
        AfxSimulateClick(pBox->m_hWnd);
        AfxPumpFor(20);
        EXPECT_FALSE(pBox->GetDroppedState());
        AfxSimulateSystemKey(VK_ESCAPE);
        AfxPumpFor(20);
        if (self.ContinueModal())
            self.EndDialog(IDABORT);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
