/*
 * Builds the main frame's two tool bars from constant tables. Each getter joins two table parts
 * around the record kinds' Go to buttons on its first call and returns the same SMainToolBar
 * afterwards. ComposeToolBarPictures lays a bar's pictures side by side in one strip, and
 * CreateMainToolBar walks the same table again to number the buttons' pictures, so the two loops
 * must skip the same entries. CreateMainToolBar then restores the user's saved layout or, when
 * none is stored, leaves out the first-run removals. The strips stay cached for the process and
 * are shared by its frames.
 */
#include "app/frame/MainToolBars.h"

#include "platform/base/Settings.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Frame.h"

#include "resources/app/ToolBarPictures.h"
#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"
#include "resources/app/ids/RecordViewCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ProfileExchange.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/KindCommandMenus.h"

#include "records/RecordKinds.h"

#include "app/frame/MainFrame.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace {

constexpr BYTE kButton = TBSTYLE_BUTTON, kDropDown = TBSTYLE_DROPDOWN;
// A separator is known by its command 0, not by its style: the loops below test nCommand alone. A
// real button must therefore have a command other than 0.
#define SEP                                                                                                            \
    {                                                                                                                  \
        0, BYTE(TBSTYLE_SEP), 0                                                                                        \
    }
#define BTN(id)                                                                                                        \
    {                                                                                                                  \
        int(id), kButton, 0                                                                                            \
    }
// The second id is kept as the button's data and ends up in TBBUTTON::dwData, so the drop-down's
// command travels with its button. A plain BTN carries 0 there.
#define DROP(id, menu)                                                                                                 \
    {                                                                                                                  \
        int(id), kDropDown, int(menu)                                                                                  \
    }

// Both bars carry the moves between records and between the record kinds: back and forward at
// the end of the first part of a bar's table, then each kind's Go to button (WithGotoButtons), then
// the second part.
const MYTOOLBARBUTTON kLargeButtons[] = {
    BTN(ID_FILE_OPEN),
    BTN(ID_FILE_SAVE),
    SEP,
    BTN(ID_REGVIEW_EDIT_ADD_RECORD),
    BTN(ID_REGVIEW_EDIT_UPDATE_RECORD),
    BTN(ID_REGVIEW_EDIT_DELETE_RECORD),
    SEP,
    BTN(ID_REGVIEW_QUICK_FIND),
    BTN(ID_REGVIEW_POWER_FIND),
    BTN(ID_REGVIEW_SEARCH),
    BTN(ID_REGVIEW_SEARCH_AND_TAG),
    BTN(ID_REGVIEW_TAG),
    SEP,
    DROP(ID_REGDOC_RECORD_BACK, ID_REGDOC_RECORD_BACK_DROP_DOWN),
    DROP(ID_REGDOC_RECORD_FORWARD, ID_REGDOC_RECORD_FORWARD_DROP_DOWN),
    SEP,
};
// Opens with a separator, as kLargeButtons closes with one, so the Go to buttons form a group of
// their own. When a first run takes them off, the two separators meet and CreateMainToolBar drops
// the second.
const MYTOOLBARBUTTON kLargeButtonsAfterGoto[] = {
    SEP,
    BTN(ID_REGVIEW_INDEX_WIZARD),
    DROP(ID_FORM_PRINT, ID_FORM_PRINT_DROPDOWN),
    BTN(ID_REGVIEW_PRINT_REPORT),
    BTN(ID_ENTVIEW_NEW_USER_FORM),
    BTN(ID_FORM_DESIGN_MODE),
    BTN(ID_FORM_SAVE_AS),
    SEP,
    DROP(ID_PVDOC_EMAIL_ADDRESSES, ID_PVDOC_EMAIL_DROPDOWN),
    DROP(ID_PVDOC_WEBSITES, ID_PVDOC_WEBSITES_DROPDOWN),
    SEP,
    BTN(ID_CONFIGURE_PREFERENCES),
    BTN(ID_APP_ABOUT),
};
// 16 entries before the Go to buttons and 13 after them, separators counted. Adding or removing a
// line in either table has to change this number too.
static_assert(std::size(kLargeButtons) + std::size(kLargeButtonsAfterGoto) == 29,
              "the large bar has 29 places besides the Go to buttons");

// Besides the Go to buttons, which a first run takes off too. 33153 stays in the list though the
// bar has no such button: a layout of an older version may carry it.
const UINT kLargeFirstRun[] = {ID_REGVIEW_INDEX_WIZARD,
                               ID_REGVIEW_EDIT_DELETE_RECORD,
                               ID_REGVIEW_POWER_FIND,
                               ID_FORM_DESIGN_MODE,
                               ID_APP_ABOUT,
                               ID_FILE_SAVE,
                               33153,
                               ID_FORM_SAVE_AS,
                               ID_ENTVIEW_NEW_USER_FORM,
                               ID_PVDOC_EMAIL_ADDRESSES,
                               ID_PVDOC_WEBSITES,
                               ID_REGVIEW_PRINT_REPORT};
// Counts the fixed part only. GetLargeToolBar appends the Go to commands at run time, so with nine
// of them the list in use has 21 entries.
static_assert(std::size(kLargeFirstRun) == 12);

// The order here is both the order of the buttons on a first run and that of the cells in the
// picture strip. Each bar has its own strip, so a command's cell differs between them:
// ID_FILE_OPEN is cell 0 for the large bar and cell 1 here.
const MYTOOLBARBUTTON kSmallButtons[] = {
    BTN(ID_FILE_NEW),
    BTN(ID_FILE_OPEN),
    BTN(ID_FILE_SAVE),
    BTN(ID_FILE_SAVE_AS),
    SEP,
    BTN(ID_REGVIEW_EDIT_ADD_RECORD),
    BTN(ID_REGVIEW_EDIT_CLONE_RECORD),
    BTN(ID_REGVIEW_EDIT_UPDATE_RECORD),
    BTN(ID_REGVIEW_EDIT_UPDATE_NOTES),
    BTN(ID_REGVIEW_EDIT_UPDATE_USER_FIELDS),
    BTN(ID_REGVIEW_EDIT_DELETE_RECORD),
    BTN(ID_REGVIEW_EDIT_DELETE_MULTI),
    SEP,
    BTN(ID_REGVIEW_QUICK_FIND),
    BTN(ID_REGVIEW_POWER_FIND),
    BTN(ID_REGVIEW_FIND_NEXT),
    BTN(ID_REGVIEW_QUICK_REPLACE),
    BTN(ID_REGVIEW_SEARCH),
    BTN(ID_REGVIEW_POWER_SEARCH),
    SEP,
    BTN(ID_REGVIEW_TAG),
    BTN(ID_REGVIEW_TAG_CMD_ALL),
    BTN(ID_REGVIEW_UNTAG_ALL),
    BTN(ID_REGVIEW_GOTO_TAG_FIRST),
    BTN(ID_REGVIEW_GOTO_TAG_NEXT),
    BTN(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY),
    BTN(ID_REGVIEW_SEARCH_AND_TAG),
    SEP,
    DROP(ID_REGDOC_RECORD_BACK, ID_REGDOC_RECORD_BACK_DROP_DOWN),
    DROP(ID_REGDOC_RECORD_FORWARD, ID_REGDOC_RECORD_FORWARD_DROP_DOWN),
    SEP,
};
const MYTOOLBARBUTTON kSmallButtonsAfterGoto[] = {
    SEP,
    BTN(ID_REGVIEW_INDEX_COLS),
    BTN(ID_REGVIEW_INDEX_SELECT),
    BTN(ID_REGVIEW_INDEX_SORT),
    BTN(ID_REGVIEW_INDEX_WIZARD),
    SEP,
    DROP(ID_FORM_PRINT, ID_FORM_PRINT_DROPDOWN),
    BTN(ID_REGVIEW_PRINT_REPORT),
    BTN(ID_ENTVIEW_NEW_USER_FORM),
    BTN(ID_ENTVIEW_ORGANIZE_USER_FORMS),
    BTN(ID_FORM_PROPERTIES),
    BTN(ID_FORM_SAVE_AS),
    BTN(ID_FORM_DESIGN_MODE),
    SEP,
    BTN(ID_REGVIEW_EXPORT),
    BTN(ID_REGDOC_DETECT_DATABASE_PROPERTIES),
    BTN(ID_REGVIEW_DETECT_DATABASE_REPAIR),
    BTN(ID_REGVIEW_DETECT_DATABASE_INCONSISTENCIES),
    SEP,
    BTN(ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS),
    BTN(ID_REGDOC_CONFIGURE_TEXT_STYLES),
    BTN(ID_REGDOC_CONFIGURE_TITLE_HIGHLIGHTS),
    BTN(ID_PVDOC_CONFIGURE_GENETICS),
    BTN(ID_PVDOC_CONFIGURE_JAB_TYPES),
    BTN(ID_PVDOC_CONFIGURE_INCOME_TYPES),
    BTN(ID_PVDOC_CONFIGURE_EXPENSE_TYPES),
    BTN(ID_PVDOC_CONFIGURE_VAT_CODES),
    BTN(ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES),
    BTN(ID_CONFIGURE_MESSAGE_PROMPTS),
    BTN(ID_CONFIGURE_PREFERENCES),
    BTN(ID_CUSTOMISE_LARGE_TOOLBAR),
    BTN(ID_CUSTOMISE_SMALL_TOOLBAR),
    SEP,
    DROP(ID_PVDOC_EMAIL_ADDRESSES, ID_PVDOC_EMAIL_DROPDOWN),
    DROP(ID_PVDOC_WEBSITES, ID_PVDOC_WEBSITES_DROPDOWN),
    BTN(ID_SEND_EMAIL),
    BTN(ID_VISIT_WEBSITE),
    SEP,
    BTN(ID_HELP_FINDER),
    BTN(ID_HELP_WEBSITE),
    BTN(ID_APP_ABOUT),
    BTN(ID_APP_EXIT),
};
// 31 entries stand before the Go to buttons and 42 after them.
static_assert(std::size(kSmallButtons) + std::size(kSmallButtonsAfterGoto) == 73,
              "the small bar has 73 places besides the Go to buttons");

// Used as it stands, unlike the large bar's list: no Go to commands are added, so the small bar
// starts with them, while Back and Forward are taken off.
const UINT kSmallFirstRun[] = {ID_FILE_SAVE,
                               ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS,
                               ID_REGVIEW_EXPORT,
                               ID_APP_EXIT,
                               ID_FORM_PRINT,
                               ID_REGVIEW_EDIT_ADD_RECORD,
                               ID_REGVIEW_EDIT_UPDATE_RECORD,
                               ID_REGVIEW_QUICK_FIND,
                               ID_REGVIEW_FIND_NEXT,
                               ID_REGVIEW_SEARCH,
                               ID_HELP_FINDER,
                               ID_HELP_WEBSITE,
                               ID_REGVIEW_EDIT_CLONE_RECORD,
                               ID_REGVIEW_EDIT_DELETE_MULTI,
                               ID_FORM_PROPERTIES,
                               ID_PVDOC_CONFIGURE_GENETICS,
                               ID_REGDOC_CONFIGURE_TITLE_HIGHLIGHTS,
                               ID_PVDOC_CONFIGURE_JAB_TYPES,
                               ID_PVDOC_CONFIGURE_INCOME_TYPES,
                               ID_PVDOC_CONFIGURE_EXPENSE_TYPES,
                               ID_PVDOC_CONFIGURE_VAT_CODES,
                               ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES,
                               ID_CONFIGURE_MESSAGE_PROMPTS,
                               ID_CUSTOMISE_LARGE_TOOLBAR,
                               ID_CUSTOMISE_SMALL_TOOLBAR,
                               ID_REGDOC_RECORD_BACK,
                               ID_REGDOC_RECORD_FORWARD,
                               ID_REGVIEW_SEARCH_AND_TAG};
static_assert(std::size(kSmallFirstRun) == 28);

#undef SEP
#undef BTN
#undef DROP

// Ties a command to the name by which LoadThemePicture finds its picture. Only the pointer is
// held, so the text must live as long as the table.
struct SPicture {
    UINT nCommand;
    const char* pszIcon;
};
// Turns each row of the picture table into one SPicture, so a command and its icon are paired in a
// single place.
#define TOOLBAR_PICTURE_ENTRY(command, icon) {UINT(command), icon},
const SPicture kPictures[] = {TOOLBAR_PICTURE_TABLE(TOOLBAR_PICTURE_ENTRY)};
#undef TOOLBAR_PICTURE_ENTRY

// The record kinds that have a Go to command, in the kinds' order of the bars.
std::vector<const SRecordKind*> GotoKinds()
{
    std::vector<const SRecordKind*> kinds;
    // A kind whose Go to command is 0 is left out, because its button would be taken for a
    // separator and get no picture cell.
    for (const SRecordKind* pKind : GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nGotoButton))
        if (pKind->goTo.nCommand)
            kinds.push_back(pKind);
    return kinds;
}

// A bar's buttons: the first part of its table, each kind's Go to button, the second part.
std::vector<MYTOOLBARBUTTON> WithGotoButtons(std::span<const MYTOOLBARBUTTON> before,
                                             std::span<const MYTOOLBARBUTTON> after)
{
    // For the large bar with nine kinds this gives 16 + 9 + 13 = 38 entries, the first Go to
    // button at index 16.
    std::vector<MYTOOLBARBUTTON> buttons(before.begin(), before.end());
    for (const SRecordKind* pKind : GotoKinds())
        buttons.push_back({int(pKind->goTo.nCommand), kButton, 0});
    buttons.insert(buttons.end(), after.begin(), after.end());
    return buttons;
}

// The fixed table is asked first, so a command listed there keeps that picture even if a record
// kind uses it too. The result is nullptr for a command that neither knows. The signature has to
// fit MakeThemeMenuPictures as well, which gets this function as its lookup.
const char* FindPicture(UINT nCommand)
{
    for (const SPicture& p : kPictures)
        if (p.nCommand == nCommand)
            return p.pszIcon;
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->goTo.nCommand == nCommand)
            return pKind->goTo.pszPicture;
    return nullptr;
}

}  // namespace

// The static vectors own what the bar's pointers refer to, so they are made before it and must not
// change afterwards. The record kinds are read on the first call only. CreateMainToolBar tells the
// bars apart by the address returned here; a copy of the struct would not be recognised as the
// large bar.
const SMainToolBar& GetLargeToolBar()
{
    static const std::vector<MYTOOLBARBUTTON> buttons = WithGotoButtons(kLargeButtons, kLargeButtonsAfterGoto);
    static const std::vector<UINT> firstRun = [] {
        std::vector<UINT> ids(std::begin(kLargeFirstRun), std::end(kLargeFirstRun));
        for (const SRecordKind* pKind : GotoKinds())
            ids.push_back(pKind->goTo.nCommand);
        return ids;
    }();
    static const SMainToolBar bar{
        AFX_IDW_TOOLBAR, buttons.data(), int(buttons.size()), firstRun.data(), int(firstRun.size()), 32,
        CSize(48, 51),   "Toolbar"};
    return bar;
}

// Follows the same lifetime rule as the large bar, except that the removals point straight at the
// constant array, as nothing is appended to them.
const SMainToolBar& GetSmallToolBar()
{
    static const std::vector<MYTOOLBARBUTTON> buttons = WithGotoButtons(kSmallButtons, kSmallButtonsAfterGoto);
    static const SMainToolBar bar{
        ID_SMALL_TOOLBAR, buttons.data(), int(buttons.size()), kSmallFirstRun, int(std::size(kSmallFirstRun)), 16,
        CSize(23, 22),    "Toolbar2"};
    return bar;
}

// Counts the cells first to size the strip, then fills them. The large bar's tables hold 22
// commands; with nine Go to buttons that makes 31 cells of 32 pixels, a strip 992 wide and 32
// high. The result is TRUE even when some pictures cannot be loaded.
BOOL ComposeToolBarPictures(const SMainToolBar& bar, CDib& strip)
{
    int cells = 0;
    for (int i = 0; i < bar.nButtons; ++i)
        if (bar.pButtons[i].nCommand)
            ++cells;
    const int size = bar.nPictureSize;
    // At least one cell wide, so that a bar without commands does not ask for a strip of width 0.
    strip.Create(size * (cells > 0 ? cells : 1), size, TOOLKIT_PICTURE_MASK);
    int cell = 0;
    for (int i = 0; i < bar.nButtons; ++i) {
        const UINT command = UINT(bar.pButtons[i].nCommand);
        if (!command)
            continue;
        CDib picture;
        const char* icon = FindPicture(command);
        // The copy relies on the loaded picture having at least size rows of size pixels.
        if (icon && LoadThemePicture(icon, size, picture))
            for (int y = 0; y < size; ++y) {
                const uint32_t* src = picture.GetRow(y);
                // The left edge of this button's cell in the row: cell 2 of the large bar starts
                // at pixel 64.
                uint32_t* dst = strip.GetRow(y) + cell * size;
                for (int x = 0; x < size; ++x)
                    dst[x] = src[x];
            }
        // Moves on even when no picture was found. Otherwise the later pictures would slide one
        // cell to the left and appear on the wrong buttons.
        ++cell;
    }
    return TRUE;
}

// Makes the menu pictures from the commands rather than cutting them from the strip, whose size is
// the bar's. Sharing FindPicture keeps a command's icon the same in menu and bar.
BOOL ReadToolBarMenuPictures(const SMainToolBar& bar, CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    std::vector<UINT> commands;
    for (int i = 0; i < bar.nButtons; ++i)
        commands.push_back(UINT(bar.pButtons[i].nCommand));
    return MakeThemeMenuPictures(commands, &FindPicture, ids, list);
}

// The order of the steps matters: window, pictures, customise set, state key, buttons, and the
// stored layout last. The bar must be one of the two getters' own objects, since the picture cache
// is chosen by address.
BOOL CreateMainToolBar(CFrameWnd* pFrame, CMyToolBar& wnd, const SMainToolBar& bar, DWORD dwStyle)
{
    if (!wnd.CreateEx(pFrame, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), bar.nID))
        return FALSE;
    // With this style a drop-down button gets a separate arrow: a click on the arrow opens the
    // menu, a click on the button itself still sends its command.
    wnd.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    // The theme's files are read once; every frame after the first takes the same pictures.
    static CDib strips[2];
    static BOOL composed[2] = {FALSE, FALSE};
    const int slot = &bar == &GetLargeToolBar() ? 0 : 1;
    if (!composed[slot])
        composed[slot] = ComposeToolBarPictures(bar, strips[slot]);
    // Each call makes a new bitmap from the cached pixels. This function owns it and deletes it
    // once the bar has its copy.
    HBITMAP bitmap = strips[slot].CreateBitmap();
    if (!bitmap)
        return FALSE;
    wnd.SetSizes(bar.buttonSize, CSize(bar.nPictureSize, bar.nPictureSize));
    wnd.SetBitmap(bitmap);  // the bar keeps a copy
    DeleteObject(bitmap);
    // The customise set first, while the bar is empty: the buttons below carry their
    // drop-down commands already.
    wnd.SetAllButtons(bar.pButtons, bar.nButtons);
    wnd.SetHiddenCommands(bar.pFirstRunRemovals, bar.nFirstRunRemovals);
    const CString key = GetRegistryBaseKey() + MAIN_FRAME_STATE_SECTION;
    // Asks only whether a layout is stored, passing no buffer for it; the answer decides between a
    // first run and RestoreState below.
    const BOOL stored = CSettingsStore::Get().QueryValue(key, bar.pszStateValue, nullptr, nullptr);
    wnd.SetStateKey(key, bar.pszStateValue);

    // The buttons in one go: all of them, or on a first run all but the first-run removals
    // (separators tidied). Each keeps its picture's place in the strip.
    std::vector<TBBUTTON> buttons;
    // Numbers the commands as ComposeToolBarPictures numbers its cells. In the large bar Open is
    // 0, Save 1 and Add 2; a first run takes Save off, yet Add must keep 2.
    int picture = 0;
    for (int i = 0; i < bar.nButtons; ++i) {
        const MYTOOLBARBUTTON& d = bar.pButtons[i];
        TBBUTTON b{};
        b.idCommand = d.nCommand;
        // The count goes up here, before the removals are skipped, so a button left out still uses
        // up its number.
        b.iBitmap = d.nCommand ? picture++ : 0;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = d.nCommand ? d.fsStyle : BYTE(TBSTYLE_SEP);
        b.dwData = DWORD_PTR(d.nData);
        // No text for the button; 0 would name the first string in the bar's list.
        b.iString = -1;
        if (!stored && d.nCommand &&
            std::find(bar.pFirstRunRemovals, bar.pFirstRunRemovals + bar.nFirstRunRemovals, UINT(d.nCommand)) !=
                bar.pFirstRunRemovals + bar.nFirstRunRemovals)
            continue;
        // Drops a separator at the start or straight after another one. On the large bar's first
        // run the e-mail and website buttons go, so the separators on either side of them become
        // one.
        if (!d.nCommand && (buttons.empty() || buttons.back().idCommand == 0))
            continue;
        buttons.push_back(b);
    }
    // The check above cannot see that nothing follows a separator, so those left at the end are
    // removed here.
    while (!buttons.empty() && buttons.back().idCommand == 0)
        buttons.pop_back();
    if (!buttons.empty() && !wnd.GetToolBarCtrl().AddButtons(int(buttons.size()), buttons.data()))
        return FALSE;
    if (stored)
        wnd.RestoreState();
    return TRUE;
}
