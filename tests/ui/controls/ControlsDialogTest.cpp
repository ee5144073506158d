// One dialog with each toolkit control, made from the resource script that dialogpng shows too,
// filled and driven as a user would: the controls draw their pictures and values, answer keys
// and clicks, and give their values back.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/AutocompleteData.h"
#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDialog.h"
#include "ui/controls/ColourButton.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/DateTodRelCtrls.h"
#include "ui/controls/EllipsisTextButton.h"
#include "ui/controls/FontSelComboBox.h"
#include "ui/controls/Hierarchy.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "tests/ui/controls/DrivenDialog.h"
#include "tests/ui/controls/Pixels.h"
#include "tests/ui/controls/dialogs/ControlsDialogIds.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

// Runs one modal dialog that holds the toolkit's controls, and lets each test work on it while it
// is open. RunControlsDialog hands the test's body to CDrivenDialog. The controls are attached and
// loaded in DoDataExchange, then filled and wired to their handlers in OnInitDialog. A body either
// reads pixels from a shot of the window or simulates clicks and typing. The dialog ends with
// IDCANCEL, so a body that wants the values back calls UpdateData(TRUE) itself and then compares
// the members.
void RegisterControlsDialogResources();

namespace {

enum : UINT { ID_PRINT_PEDIGREE = 39740, ID_PRINT_CARD };

// Deletes the entry and selects the one that takes its place.
class CDeleteHandler : public CListBoxOrComboBoxHandler {
public:
    // The handler only answers with an action code; the list that runs it does the deleting and
    // selecting. Deleting index 1 of Dalmatian, Agouti, Himalayan, Satin leaves index 1 on
    // Himalayan.
    UINT HandleItem(int, const CString&, int, DWORD_PTR) override { return LISTACTION_DELETE_SELECT_NEXT; }
};

// The buttons get plain pointers to the list, the handlers and the dialog itself, and the breeder
// edit one to the word list. All of these are members, so they live as long as the controls that
// point to them.
class CControlsDialog : public CMyDialog, public CMyButtonClickHandler {
public:
    CMyButton picture, flat, glyphs[5], defaultButton, disabled, del, up, down, menuButton;
    CEllipsisTextButton ellipsis;
    CColourButton colourButton;
    COLORREF colour = RGB(0, 147, 0);
    CFontSelComboBox font;
    CString face;
    CMyEdit breeder, litter;
    CMySpinButtonCtrl spin;
    CAutocompleteData words;
    CString breederName = "Hilltop";
    int litterSize = 3;
    // The ids go by position: three radio buttons, date, time, then units before number. The two
    // nouns are put into the messages and tips, so they must read well inside a sentence.
    CDateTodRelCtrls reminder{TRUE,        "reminder",  "show", IDC_TC_AT,    IDC_TC_BEFORE, IDC_TC_NONE,
                              IDC_TC_DATE, IDC_TC_TIME, 0,      IDC_TC_UNITS, IDC_TC_NUMBER, 0};
    CMyListBox breeds;
    CDeleteHandler deleteHandler;
    CMoveUpHandler moveUp;
    CMoveDownHandler moveDown;
    CMyTreeCtrl tree;
    CHierarchyBuilder forms;
    CMyComboBox justify;
    int justification = 1;
    std::vector<UINT> commands;

    CControlsDialog() : CMyDialog(IDD_TOOLKIT_CONTROLS)
    {
        // Set in the constructor, so ownership is settled before the first data exchange attaches
        // the windows and entries are added.
        breeds.m_bOwnsItems = TRUE;
        justify.m_bOwnsItems = TRUE;
        tree.m_bFolderPictures = TRUE;
        for (const char* w : {"Hilltop Cavies", "Himalayan", "Satin Rex"})
            words.AddWord(w);
    }

    // Runs in both directions: on opening it attaches the controls and loads the members, and on
    // UpdateData(TRUE) it stores the edited values. Each control is attached before the value with
    // the same id is exchanged.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The two arrays are matched by position, and the loop below counts to 8. A new button
        // needs an entry at the same place in both and a higher count.
        const int buttonIds[] = {IDC_TC_PICTURE, IDC_TC_FLAT, IDC_TC_DEFAULT, IDC_TC_DISABLED,
                                 IDC_TC_DELETE,  IDC_TC_UP,   IDC_TC_DOWN,    IDC_TC_MENU};
        CMyButton* buttons[] = {&picture, &flat, &defaultButton, &disabled, &del, &up, &down, &menuButton};
        for (int i = 0; i < 8; ++i)
            DDX_MyControl(pDX, buttonIds[i], *buttons[i]);
        // Needs the five glyph ids to be consecutive, beginning with IDC_TC_GLYPH_DOWN.
        for (int i = 0; i < 5; ++i)
            DDX_MyControl(pDX, IDC_TC_GLYPH_DOWN + i, glyphs[i]);
        DDX_MyControl(pDX, IDC_TC_ELLIPSIS, ellipsis);
        DDX_ColourButton(pDX, IDC_TC_COLOUR, colourButton, "The colour of the card's border.", "No border");
        DDX_Colour(pDX, IDC_TC_COLOUR, colour);
        DDX_FontSelComboBox(pDX, IDC_TC_FONT, font, face, FALSE);
        DDX_MyControl(pDX, IDC_TC_BREEDER, breeder);
        DDX_Text(pDX, IDC_TC_BREEDER, breederName);
        DDX_MyControl(pDX, IDC_TC_LITTER, litter);
        DDX_MyControl(pDX, IDC_TC_LITTER_SPIN, spin);
        DDX_Text(pDX, IDC_TC_LITTER, litterSize);
        // The id is that of the edit, not of the spin button. The starting litter size of 3 lies
        // within 1 to 12.
        DDX_SetSpinRange(pDX, IDC_TC_LITTER, 1, 12);
        // The show is on 14 September 2040 at 9 * 60 = 540 minutes after midnight, that is 9:00.
        // Relative reminders are counted back from this moment.
        reminder.DoDataExchange(pDX, CDateYMD(2040, 9, 14), 9 * 60, TRUE);
        DDX_MyControl(pDX, IDC_TC_LIST, breeds);
        DDX_MyTreeCtrl(pDX, IDC_TC_TREE, tree);
        DDX_MyComboBox(pDX, IDC_TC_JUSTIFY, justify);
        // The captions and picture numbers are paired by position with the values 0 to 2. The
        // starting value 1 therefore selects "Centre" with picture 66.
        DDX_ComboListValue(pDX, IDC_TC_JUSTIFY, 0, 2, justification, "Left,Centre,Right", "65,66,67");
    }

    BOOL OnInitDialog() override
    {
        // Must come first: the base class runs the data exchange that attaches the controls, and
        // the calls below work on their windows.
        BOOL r = CMyDialog::OnInitDialog();
        picture.SetToolkitImage(PIC_COLOUR);
        disabled.SetToolkitImage(PIC_CALCULATOR);
        flat.m_bFlat = TRUE;
        for (int i = 0; i < 5; ++i)
            glyphs[i].m_nGlyph = CMyButton::GLYPH_ARROW_DOWN + i;
        defaultButton.SetDefaultFrame(TRUE);
        defaultButton.m_bCornerMarker = TRUE;
        // The drawing test searches the default button for exactly this red, so both places must
        // change together.
        defaultButton.m_crCornerMarker = RGB(204, 0, 0);
        ellipsis.SetTextColours(RGB(0, 0, 160), FALSE);
        breeder.SetWordList(&words, TRUE);
        menuButton.m_nGlyph = CMyButton::GLYPH_NONE;
        menuButton.m_pClickHandler = this;
        for (const char* name : {"Agouti", "Dalmatian", "Himalayan", "Satin"})
            breeds.AddItem(name, name[0] == 'H' ? PIC_FOLDER_CLOSED : PIC_JUSTIFY_LEFT);
        // With entry 0 selected, the rules below leave the up button disabled and the down button
        // enabled.
        breeds.SetCurSel(0);
        del.SetListBoxHandler(&breeds, &deleteHandler, DEPRULE_ONE_SELECTED, 1);
        up.SetListBoxHandler(&breeds, &moveUp, DEPRULE_ONE_SELECTED | DEPRULE_NOT_FIRST, 1);
        down.SetListBoxHandler(&breeds, &moveDown, DEPRULE_ONE_SELECTED | DEPRULE_NOT_LAST, 1);
        int id = 500;
        for (const char* name : {"Pedigree - 4 generations", "Pedigree - 5 generations", "Cage card"})
            forms.AddLeaf(new CHierarchyLeafNode(name, DWORD_PTR(PIC_FOLDER_CLOSED), id++));
        // Grouping comes before the tree is filled, because FillTree shows the nodes as they are
        // then arranged. The first root item is "Cage card", although that leaf was added last.
        forms.GroupOnce();
        forms.FillTree(tree);
        reminder.AttachRadioButtons(this);
        reminder.UpdateControls(this);
        reminder.AddTips(this, m_pToolTip, "reminder", "the reminder is shown", "before");
        m_pToolTip->AddControlTip(this, IDC_TC_BREEDER, "The breeder's name.\r\nKnown names are completed.");
        return r;
    }

    // The "Choose" button shows the print commands below itself.
    BOOL OnClick(CMyButton* pButton) override
    {
        CMyPopupMenu menu;
        menu.AppendItem(0, ID_PRINT_PEDIGREE, 0, "&Pedigree");
        menu.AppendItem(0, ID_PRINT_CARD, 0, "&Cage card");
        const CPoint below = pButton->GetPopupPointBelow();
        menu.SetPosition(nullptr, below.x, below.y);
        menu.m_bRelativePosition = FALSE;
        menu.m_pOwner = this;
        // A result of 0 means that nothing was chosen, and it is not recorded.
        if (UINT chosen = menu.Track())
            commands.push_back(chosen);
        return TRUE;
    }
};

// The body runs inside DoModal, while the windows exist. A failed ASSERT in a body leaves only
// that body, and the dialog is still closed by its driver.
void RunControlsDialog(const std::function<void(CControlsDialog&)>& body)
{
    // Both tests come through here in one process, so the flag keeps the resources from being
    // registered twice.
    static bool registered = false;
    if (!registered) {
        RegisterControlsDialogResources();
        registered = true;
    }
    InitToolkitGlobals();
    CDrivenDialog<CControlsDialog> dlg;
    dlg.body = body;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
}

// Scans row by row and returns the first exact match, so blended edge pixels do not count. The
// right and bottom edges are excluded, and an empty rectangle gives (-1, -1), as does a colour
// that is not there.
CPoint FindColour(CPixelReader& pixels, const RECT& r, COLORREF c)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (pixels.Pixel(x, y) == c)
                return CPoint(x, y);
    return CPoint(-1, -1);
}

// Window rectangles are in screen coordinates; the shot is read in the dialog's client
// coordinates.
CRect RectIn(CWnd& dlg, CWnd& control)
{
    CRect r;
    control.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

TEST(ControlsDialog, EveryControlDrawsItsPictureOrValue)
{
    RunControlsDialog([](CControlsDialog& d) {
        // For a person to look at: the dialog as filled by the code.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/ToolkitControls.png");
        CShot shot(d);
        // The picture button's colour squares, and its disabled twin without colour.
        EXPECT_GE(FindColour(shot, RectIn(d, d.picture), RGB(204, 0, 0)).x, 0);
        EXPECT_EQ(FindColour(shot, RectIn(d, d.disabled), RGB(204, 0, 0)).x, -1);
        // The corner marker of the default button.
        EXPECT_GE(FindColour(shot, RectIn(d, d.defaultButton), RGB(204, 0, 0)).x, 0);
        // The colour field shows the colour with its name.
        EXPECT_STREQ(WindowText(d.colourButton.GetEdit()), "Green");
        EXPECT_GE(FindColour(shot, RectIn(d, d.colourButton.GetEdit()), RGB(0, 147, 0)).x, 0);
        // The owner-stored list and combo box show pictures of the strip.
        EXPECT_GT(shot.CountOther(RectIn(d, d.breeds), GetToolkitSysColor(COLOR_WINDOW)), 50);
        EXPECT_EQ(d.justify.GetCurSel(), 1);
        EXPECT_EQ(d.justify.GetItemImage(1), 66);
        // The tree opens its groups under folder pictures.
        ASSERT_NE(d.tree.GetRootItem(), nullptr);
        EXPECT_STREQ(d.tree.GetItemText(d.tree.GetRootItem()), "Cage card");
        EXPECT_GT(d.font.GetCount(), 0);
        // With no date the reminder is off and its controls wait.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_TC_NONE), 1u);
        EXPECT_FALSE(d.GetDlgItem(IDC_TC_DATE)->IsWindowEnabled());
        EXPECT_FALSE(d.up.IsWindowEnabled());
        EXPECT_TRUE(d.down.IsWindowEnabled());
    });
}

TEST(ControlsDialog, AUserWorksTheControls)
{
    RunControlsDialog([](CControlsDialog& d) {
        // Lists: move the first breed down, delete it there, the next takes its place.
        AfxSimulateClick(d.down);
        // Agouti moved from index 0 to 1 and the selection went with it, so the delete button now
        // acts on it.
        EXPECT_EQ(d.breeds.GetCurSel(), 1);
        CString text;
        d.breeds.GetText(1, text);
        EXPECT_STREQ(text, "Agouti");
        AfxSimulateClick(d.del);
        EXPECT_EQ(d.breeds.GetCount(), 3);
        EXPECT_EQ(d.breeds.GetCurSel(), 1);
        d.breeds.GetText(1, text);
        EXPECT_STREQ(text, "Himalayan");

        // Typing completes a known name.
        d.breeder.SetWindowText("");
        d.breeder.SetFocus();
        AfxSimulateTyping(d.breeder, "Sati");
        // "Sati" begins only one of the three known words, so the completion is unambiguous.
        EXPECT_STREQ(WindowText(d.breeder), "Satin Rex");

        // The reminder: relative, a day before the show.
        AfxSimulateClick(d.reminder.m_relativeRadio);
        // One unit at index 0 is one day, which gives 13 September when the values are saved.
        d.SetDlgItemInt(IDC_TC_NUMBER, 1);
        d.reminder.m_units.SetCurSel(0);

        // A colour from the popup.
        AfxSimulateClick(d.colourButton);
        CColourPopupWnd* popup = d.colourButton.GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        AfxSimulateClick(*popup, popup->GetEntryRect(33).CenterPoint());  // red
        // Lets the popup's pending messages be handled before the next step.
        AfxPumpMessages();

        // The print commands from the menu button.
        AfxPopupMenuHook old = AfxSetPopupMenuHook([](CMenu* m) { return m->GetMenuItemID(1); });
        AfxSimulateClick(d.menuButton);
        // Without putting the old hook back, menus in later tests would be answered by this one
        // too.
        AfxSetPopupMenuHook(old);
        // The hook picks position 1, the second item appended in OnClick. The braces make a list
        // with one element, so a second recorded command would fail the check.
        EXPECT_EQ(d.commands, std::vector<UINT>{ID_PRINT_CARD});

        d.justify.SetCurSel(2);
        // Until this call the members still hold the values from loading, such as "Hilltop" and
        // justification 1.
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_STREQ(d.breederName, "Satin Rex");
        EXPECT_EQ(d.colour, RGB(255, 0, 0));
        EXPECT_EQ(d.justification, 2);
        EXPECT_TRUE(d.reminder.m_date == CDateYMD(2040, 9, 13));
        // A reminder given in days starts at midnight and does not keep the show's 9:00.
        EXPECT_EQ(d.reminder.m_nTime, 0);
        EXPECT_FALSE(d.face.IsEmpty());
    });
}

}  // namespace
