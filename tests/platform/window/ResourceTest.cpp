// Menus, accelerators and dialogs from the resource scripts.
#include "platform/window/Dialog.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"
#include "resources/app/ids/AppDialogs.h"
#include "resources/app/ids/MainFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, MainMenuAndAcceleratorsLoad)
{
    // Both tests here register the resources before anything is looked up by ID; in one run the
    // call is therefore made twice and has to bear that.
    PedivarRegisterResources();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    // Database, Go to, Record, Tag, Index, Form, Tools, Configure, Help
    ASSERT_EQ(menu.GetMenuItemCount(), 9);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Database");
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 18);  // with Database Properties, Backup, Restore, Test Backup, the locator
    EXPECT_EQ(file->GetMenuItemID(0), UINT(ID_FILE_NEW));
    EXPECT_EQ(file->GetMenuItemID(4), 0u);  // separator
    EXPECT_TRUE(file->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu.LoadMenu(IDR_MAINFRAME));  // already has one
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4711));

    HACCEL accel = LoadAccelerators(nullptr, IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    ACCEL entries[64];
    // The copy stops at the 64 entries offered, so an exact 41 also shows that the table was not
    // cut short.
    const int count = CopyAcceleratorTable(accel, entries, 64);
    ASSERT_EQ(count, 41);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].cmd, WORD(ID_FILE_OPEN));
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    // The keypad's + and * are keys of their own; Enter too.
    int keypad = 0;
    for (int i = 0; i < count; ++i)
        if (entries[i].key == VK_ADD || entries[i].key == VK_MULTIPLY || entries[i].key == VK_RETURN)
            ++keypad;
    EXPECT_EQ(keypad, 9);
    DestroyAcceleratorTable(accel);
}

TEST(Resources, ADialogIsBuiltFromItsTemplate)
{
    PedivarRegisterResources();
    bool checked = false;
    // The probe checks the dialog from inside OnInitDialog, when the window and its controls
    // exist, and ends it there, so DoModal returns without any user input. The checks are EXPECTs,
    // not ASSERTs: a failed one still lets the code reach EndDialog instead of leaving the modal
    // loop running.
    class CProbe : public CDialog {
    public:
        explicit CProbe(bool& flag) : CDialog(IDD_TUTORIALS), m_flag(flag) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            CString caption;
            GetWindowText(caption);
            EXPECT_EQ(caption, "Tutorials");
            EXPECT_NE(GetDlgItem(IDC_TUTORIAL_LIST), nullptr);
            EXPECT_NE(GetDlgItem(IDOK), nullptr);
            EXPECT_NE(GetFont(), nullptr);
            m_flag = true;
            EndDialog(IDOK);
            return TRUE;
        }
        // Refers to the test's own variable. If OnInitDialog were not called, none of its checks
        // would run or fail, and the flag would show that.
        bool& m_flag;
    } probe(checked);
    EXPECT_EQ(probe.DoModal(), IDOK);
    EXPECT_TRUE(checked);
}

}  // namespace
