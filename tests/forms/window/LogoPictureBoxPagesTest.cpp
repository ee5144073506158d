// The logo box's and the picture box's pages and the decorative-text browser, worked as a
// user works them: radio buttons, the picture list and "Choose...", thumbnails clicked and
// moved through with keys, the picture number typed with its preview, OK.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/forms/ids/LogoPictureDialogs.h"
#include "resources/typeset/ids/TypesetDialogs.h"

#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"

#include "forms/window/DecorativeTextBrowser.h"
#include "forms/window/LogoBoxPage.h"
#include "forms/window/PictureBoxPage.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests run the real dialogs and property sheets modally and work them from inside through
// scripts. CScriptedDialog starts its script from the dialog init hook, while CScriptedPage starts
// it from OnSetActive and then presses OK; both give the script up before running it, so it runs
// once. Scripts must therefore be set before DoModal, and results are read from the dialog or page
// object afterwards. The pictures are plain swatches in two colours, so counting pixels of a
// colour shows whether a picture was drawn. Files under the temporary folder, the preferences and
// the init hook are shared between tests.
constexpr COLORREF AGREEMENT_COLOUR = RGB(200, 20, 30);
constexpr COLORREF PEDIGREE_COLOUR = RGB(20, 40, 200);

// Falls back to /tmp only when TMPDIR is not set; a value that is set but empty is returned as it
// is.
std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    return dir ? dir : "/tmp";
}

// Goes through a file because the picture is saved to a path. The same swatch.png is overwritten
// by the next call, so its bytes are read back before returning.
std::vector<BYTE> PngBytes(COLORREF colour)
{
    const std::string path = TempFolder() + "/swatch.png";
    CDib dib;
    EXPECT_TRUE(dib.Create(80, 20, colour));
    CString error;
    EXPECT_TRUE(SavePictureFile(path.c_str(), EPictureFormat::Png, dib, &error)) << (LPCTSTR)error;
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A "DecorativeText" folder of protected pictures: five of 'Agreement', one of 'Pedigree'.
class CDecorativeFolder {
public:
    CDecorativeFolder()
    {
        m_root = fs::path(TempFolder()) / "Prog" / "DecorativeText";
        // Files left by an earlier run would change the number of groups and pictures, which the
        // tests compare exactly. Nothing removes the folder afterwards, so the clearing has to
        // happen here.
        fs::remove_all(m_root);
        // The order matters to the tests: in the logo page's list "None" is item 0, A1 to A5 are
        // items 1 to 5 and P1 is item 6.
        Write("Agreement", {"A1", "A2", "A3", "A4", "A5"}, AGREEMENT_COLOUR);
        Write("Pedigree", {"P1"}, PEDIGREE_COLOUR);
    }
    CString Root() const { return m_root.c_str(); }
    // Builds the full path in the form in which the browser and the logo page return a chosen
    // picture, so results can be compared directly.
    CString Path(const char* subFolder, const char* name) const
    {
        return AppendPath(AppendPath(Root(), subFolder), name);
    }

private:
    // The swatch is wrapped once and the same bytes are written under each name. Pictures of one
    // subfolder thus look alike, and tests must tell them apart by name or cell, not by colour.
    void Write(const char* subFolder, std::initializer_list<const char*> names, COLORREF colour)
    {
        fs::create_directories(m_root / subFolder);
        const std::vector<BYTE> png = PngBytes(colour);
        std::vector<BYTE> tgf;
        WrapProtectedPicture(png.data(), png.size(), tgf);
        for (const char* name : names)
            std::ofstream(m_root / subFolder / (std::string(name) + ".tgf"), std::ios::binary)
                .write(reinterpret_cast<const char*>(tgf.data()), std::streamsize(tgf.size()));
    }
    fs::path m_root;
};

// Runs the script over the next dialog of the type once it is shown.
template <class T> class CScriptedDialog {
public:
    // Installs a hook that holds this object's address, so the object must outlive the dialog it
    // scripts. The hook does not pass calls on to the one it replaced; while two of these are
    // alive, the newer one gets the dialogs.
    explicit CScriptedDialog(std::function<void(T&)> script)
    {
        m_before = SetMyDialogInitHook([this](CWnd& w) {
            // Dialogs of another type pass by without using up the script, so a browser script can
            // wait while a property sheet opens first.
            if (auto* dlg = dynamic_cast<T*>(&w); dlg && m_script) {
                // The script is taken out of the member before it runs, so a further dialog of the
                // same type opened meanwhile does not start it again. The explicit reset is needed
                // because a moved-from std::function is not guaranteed to be empty.
                auto run = std::move(m_script);
                m_script = nullptr;
                run(*dlg);
            }
        });
        m_script = std::move(script);
    }
    // Puts back the hook found at construction. Several of these must therefore be destroyed in
    // reverse order, as locals of one scope are.
    ~CScriptedDialog() { SetMyDialogInitHook(m_before); }

private:
    std::function<void(T&)> m_script;
    MyDialogInitHook m_before;
};

// Sends what the control itself would send to its parent. SendMessage returns after the handler
// has run, so the effects can be checked on the next line.
void Notify(CWnd& dlg, int id, UINT code)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

// CB_SETCURSEL does not raise CBN_SELCHANGE, so without the explicit notification the dialog would
// not react to the new item.
void SelectComboItem(CWnd& dlg, int id, int item)
{
    static_cast<CComboBox*>(dlg.GetDlgItem(id))->SetCurSel(item);
    Notify(dlg, id, CBN_SELCHANGE);
}

CString ComboText(CWnd& dlg, int id)
{
    CString text;
    dlg.GetDlgItem(id)->GetWindowText(text);
    return text;
}

// The index need not belong to a picture: with five pictures in three columns, index 5 is the
// empty cell at the end of the second row, which the tests click to hit no picture.
POINT CellCentre(const CImageThumbnailsWnd& wnd, int index)
{
    const RECT r = wnd.GetGrid().GetCellRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The thumbnails painted into a memory bitmap of the window's size.
struct CThumbnailPicture {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CRect client;
    // The bitmap has to be selected before the fill and the painting, or they would not reach it.
    // The white ground makes sure that a colour counted later was put there by PaintCells.
    explicit CThumbnailPicture(CImageThumbnailsWnd& wnd)
    {
        wnd.GetClientRect(&client);
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        wnd.PaintCells(&dc, client);
    }
    // The bitmap member is destroyed before the device context, and GDI does not delete a bitmap
    // that is still selected, so the old one goes back first.
    ~CThumbnailPicture() { dc.SelectObject(old); }
    // Right and bottom are exclusive, as usual for a RECT, so neighbouring cells do not share
    // pixels.
    int Count(const RECT& r, COLORREF colour) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
};

// Pixels of the colour in the window as it draws itself.
int CountRendered(CWnd& wnd, COLORREF colour)
{
    // The bitmap belongs to the caller and is deleted once its pixels are copied. If rendering or
    // copying fails the count stays 0, which fails the tests that expect a minimum.
    HBITMAP shot = wnd.RenderToBitmap();
    CDib dib;
    const bool ok = shot && dib.FromBitmap(shot);
    if (shot)
        ::DeleteObject(shot);
    int n = 0;
    for (int y = 0; ok && y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            n += dib.GetPixel(x, y) == colour;
    return n;
}

// A page that works through its script once it is shown, then presses OK.
template <class TPage> class CScriptedPage : public TPage {
public:
    using TPage::TPage;
    std::function<void(CScriptedPage&)> script;
    BOOL OnSetActive() override
    {
        // The base class comes first, so the script finds the page as its own activation leaves
        // it.
        const BOOL result = TPage::OnSetActive();
        // Taking the script out first keeps a second activation from running it again.
        if (auto run = std::move(script)) {
            script = nullptr;
            run(*this);
            // A fatal assertion in the script returns from the lambda only, so OK is still pressed
            // and the modal loop is not left waiting.
            this->GetParentSheet()->PressButton(PSBTN_OK);
        }
        return result;
    }
    void Click(int id) { AfxSimulateClick(this->GetDlgItem(id)->GetSafeHwnd()); }
    BOOL Enabled(int id) { return this->GetDlgItem(id)->IsWindowEnabled(); }
    // Shown by its own style: the sheet itself shows only once the script has run.
    BOOL Shown(int id) { return (this->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // Empties the control before typing, so the text replaces the old content instead of being
    // added to it.
    void Type(int id, LPCTSTR text)
    {
        this->SetDlgItemText(id, "");
        AfxSimulateTyping(this->GetDlgItem(id)->GetSafeHwnd(), text);
    }
};

// The page belongs to the caller and outlives the sheet, which is why its m_data can be read after
// this returns.
template <class TPage> INT_PTR RunInSheet(TPage& page)
{
    CMyPropertySheet sheet(nullptr, "Box Properties");
    sheet.AddPage(&page);
    return sheet.DoModal();
}

}  // namespace

// ---- the decorative-text browser ---------------------------------------------------------

TEST(CalligraphicTextBrowser, OpensOnTheGivenPictureAndReturnsTheOneClicked)
{
    CDecorativeFolder folder;
    CDecorativeTextCatalogue catalogue(folder.Root());
    ASSERT_EQ(catalogue.GetGroupCount(), 2);
    CCalligraphicTextBrowserDlg dlg(IDD_CALLIGRAPHIC_TEXT, "CalligraphicTextBrowserDlg", catalogue);
    // A relative path with backslashes is enough to find the picture; the name that comes back is
    // the file's own, A3.tgf.
    dlg.m_strChosenPath = "DecorativeText\\Agreement\\a3.TGF";  // found without regard to case
    CScriptedDialog<CCalligraphicTextBrowserDlg> script([&](CCalligraphicTextBrowserDlg& d) {
        CImageThumbnailsWnd& thumbs = d.GetThumbnails();
        // For a person to look at: the browser as it opens.
        if (const char* pictures = std::getenv("PEDIVAR_TEST_PICTURES")) {
            AfxPumpFor(20);
            d.RenderToPng(CString(pictures) + "/CalligraphicText.png");
        }
        EXPECT_EQ(ComboText(d, IDC_CALLIGRAPHIC_WORDING), "'Agreement'");
        EXPECT_EQ(thumbs.GetDlgCtrlID(), IDC_CALLIGRAPHIC_THUMBNAILS);
        EXPECT_FALSE(d.GetDlgItem(IDC_CALLIGRAPHIC_FRAME)->IsWindowVisible());
        EXPECT_EQ(thumbs.GetSelectedName(), "A3.tgf");
        EXPECT_EQ(thumbs.GetGrid().m_nColumns, 3);  // the group's own column count

        // The pictures show in their cells; the selected one is framed in the highlight colour.
        {
            // The selected A3 is cell 2 and its neighbour A2 is cell 1, so the frame must show in
            // the one and not in the other. The counts are lower bounds because the pictures are
            // scaled to their cells.
            CThumbnailPicture picture(thumbs);
            EXPECT_GT(picture.Count(thumbs.GetGrid().GetCellRect(0), AGREEMENT_COLOUR), 100);
            const COLORREF highlight = GetToolkitSysColor(COLOR_HIGHLIGHT);
            EXPECT_GT(picture.Count(thumbs.GetGrid().GetCellRect(2), highlight), 50);
            EXPECT_EQ(picture.Count(thumbs.GetGrid().GetCellRect(1), highlight), 0);
        }
        EXPECT_GT(CountRendered(thumbs, AGREEMENT_COLOUR), 500);  // as the window paints itself

        // Keys: five pictures in three columns; on the last row End stops at the last picture
        // and Down does nothing.
        const HWND h = thumbs.GetSafeHwnd();
        // From A3, the last cell of the first row, Right goes on to the start of the second row.
        AfxSimulateKey(h, VK_RIGHT);
        EXPECT_EQ(thumbs.GetSelectedName(), "A4.tgf");
        // The second row holds A4 and A5 only, so End stops at A5 and not at the empty third cell.
        AfxSimulateKey(h, VK_END);
        EXPECT_EQ(thumbs.GetSelectedName(), "A5.tgf");
        AfxSimulateKey(h, VK_DOWN);
        EXPECT_EQ(thumbs.GetSelectedName(), "A5.tgf");
        // With the last argument set, Home goes to the first picture of the group; the first of
        // the current row would have been A4.
        AfxSimulateKey(h, VK_HOME, FALSE, TRUE);
        EXPECT_EQ(thumbs.GetSelectedName(), "A1.tgf");
        // End works within the row: from A1 it stops at A3 although the group goes on to A5.
        AfxSimulateKey(h, VK_END);
        EXPECT_EQ(thumbs.GetSelectedName(), "A3.tgf");

        // Another wording, and back: the group left keeps its selection.
        SelectComboItem(d, IDC_CALLIGRAPHIC_WORDING, 1);
        EXPECT_EQ(thumbs.GetGrid().m_nCount, 1);
        // Nothing has been selected in 'Pedigree' so far, so there is no selection to bring back.
        EXPECT_TRUE(thumbs.GetSelectedName().IsEmpty());
        SelectComboItem(d, IDC_CALLIGRAPHIC_WORDING, 0);
        EXPECT_EQ(thumbs.GetSelectedName(), "A3.tgf");

        // A click outside every cell clears the selection; a click on a cell selects it.
        AfxSimulateClick(h, CellCentre(thumbs, 5));
        EXPECT_TRUE(thumbs.GetSelectedName().IsEmpty());
        AfxSimulateClick(h, CellCentre(thumbs, 1));
        EXPECT_EQ(thumbs.GetSelectedName(), "A2.tgf");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The path that went in was relative; the one that comes out is the full path below the
    // catalogue's root.
    EXPECT_EQ(dlg.m_strChosenPath, folder.Path("Agreement", "A2.tgf"));
    // Still A3, although A2 was returned: the remembered name was stored when the wording was
    // changed, and OK does not update it.
    EXPECT_EQ(catalogue.GetGroup(0).m_strLastSelected, "A3.tgf");
    // Its placement is kept for the next time.
    EXPECT_FALSE(CProfile::Get().GetProfileString("Preferences", "CalligraphicTextBrowserDlg", "").IsEmpty());
}

TEST(CalligraphicTextBrowser, APathOutsideTheCatalogueShowsTheFirstWordingAndNothingChosenGivesNoPath)
{
    CDecorativeFolder folder;
    CDecorativeTextCatalogue catalogue(folder.Root());
    // Seeds the remembered picture of the first group, which is what the browser falls back on
    // when the given path matches nothing.
    catalogue.SetLastSelected(0, "A4.tgf");
    CCalligraphicTextBrowserDlg dlg(IDD_CALLIGRAPHIC_TEXT, "CalligraphicTextBrowserDlg", catalogue);
    dlg.m_strChosenPath = "/home/me/Pictures/logo.png";
    CScriptedDialog<CCalligraphicTextBrowserDlg> script([](CCalligraphicTextBrowserDlg& d) {
        EXPECT_EQ(d.GetCurrentGroup(), 0);
        EXPECT_EQ(d.GetThumbnails().GetSelectedName(), "A4.tgf");
        // Cell 5 is empty, so the click clears the selection. OK must then return an empty path
        // and not the one the dialog was opened with.
        AfxSimulateClick(d.GetThumbnails().GetSafeHwnd(), CellCentre(d.GetThumbnails(), 5));
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_strChosenPath.IsEmpty());

    // Without any decorative-text picture the window stays empty.
    CDecorativeTextCatalogue empty((TempFolder() + "/NoSuchFolder").c_str());
    // An empty catalogue must still give a dialog that opens and closes with OK, without a group
    // to select.
    CCalligraphicTextBrowserDlg none(IDD_CALLIGRAPHIC_TEXT, "", empty);
    CScriptedDialog<CCalligraphicTextBrowserDlg> nothing([](CCalligraphicTextBrowserDlg& d) {
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_CALLIGRAPHIC_WORDING))->GetCount(), 0);
        EXPECT_EQ(d.GetThumbnails().GetGrid().m_nCount, 0);
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    ASSERT_EQ(none.DoModal(), IDOK);
    EXPECT_TRUE(none.m_strChosenPath.IsEmpty());
}

// A long wording scrolls a row at a time; keys and the scroll bar keep to the range, and the
// selection moved by keys is scrolled into view.
TEST(CalligraphicTextBrowser, ThumbnailsScrollByRowsAndFollowTheSelection)
{
    CDecorativeFolder folder;
    CDecorativeTextCatalogue catalogue(folder.Root());
    CCalligraphicTextBrowserDlg dlg(IDD_CALLIGRAPHIC_TEXT, "", catalogue);
    CScriptedDialog<CCalligraphicTextBrowserDlg> script([&](CCalligraphicTextBrowserDlg& d) {
        CImageThumbnailsWnd& thumbs = d.GetThumbnails();
        CStringArray names;  // files that do not exist: their cells keep the caption only
        // Sixty names in three columns make the twenty rows that the expectations below count on.
        for (int i = 0; i < 60; ++i) {
            CString name;
            name.Format("W%02d.tgf", i);
            names.Add(name);
        }
        // The selection is matched without regard to case: it is the last name, index 59, in row
        // 19, so the grid has to open scrolled down.
        thumbs.SetContent(folder.Root(), names, "w59.TGF", 3, 4.0);
        // A reference, so the later checks read the grid as it stands after each scroll or key.
        const CThumbnailGrid& grid = thumbs.GetGrid();
        const int rows = 20;
        // With twenty full rows on show there would be nothing to scroll and the rest would prove
        // nothing.
        ASSERT_LT(grid.m_nFullRows, rows);
        EXPECT_EQ(grid.m_nScrollMax, rows - grid.m_nFullRows);
        // The selection shows at the start, a partial last row counting.
        EXPECT_EQ(grid.m_nFirstRow, rows - grid.m_nVisibleRows);
        const HWND h = thumbs.GetSafeHwnd();
        // The position travels in the high word and matters for SB_THUMBTRACK; the other codes are
        // sent with 0.
        auto scroll = [&](UINT code, int pos = 0) { thumbs.SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0); };
        // If three rows fit fully and a fourth partly, the grid opens at row 16 and its limit is
        // 17. The first step reaches the limit and the second must not go past it.
        scroll(SB_LINEDOWN);
        scroll(SB_LINEDOWN);
        EXPECT_EQ(grid.m_nFirstRow, grid.m_nScrollMax);
        scroll(SB_TOP);
        EXPECT_EQ(grid.m_nFirstRow, 0);
        scroll(SB_PAGEDOWN);
        // A page is the number of full rows, so a row that showed only in part comes up whole at
        // the top.
        EXPECT_EQ(grid.m_nFirstRow, grid.m_nFullRows);
        scroll(SB_THUMBTRACK, 2);
        EXPECT_EQ(grid.m_nFirstRow, 2);
        scroll(SB_LINEUP);
        EXPECT_EQ(grid.m_nFirstRow, 1);
        {
            CThumbnailPicture picture(thumbs);  // painting a scrolled grid of missing pictures
            EXPECT_EQ(picture.Count(picture.client, AGREEMENT_COLOUR), 0);
        }

        // A click selects; Page Down moves a page of rows and brings it into view.
        AfxSimulateClick(h, CellCentre(thumbs, 3 + 1));  // row 1 is the first shown
        EXPECT_EQ(thumbs.GetSelectedName(), "W04.tgf");
        AfxSimulateKey(h, VK_NEXT);
        // Page Down keeps the column and adds a page of rows. With three full rows the selection
        // goes from 4 to 13, which is in row 4.
        const int expected = 4 + 3 * grid.m_nFullRows;
        EXPECT_EQ(grid.m_nSelected, expected);
        // The grid scrolls just far enough to make the selected row the last one fully shown; in
        // the same example row 2 becomes the first.
        EXPECT_EQ(grid.m_nFirstRow + grid.m_nFullRows - 1, expected / 3);
        AfxSimulateKey(h, VK_HOME, FALSE, TRUE);
        EXPECT_EQ(grid.m_nSelected, 0);
        EXPECT_EQ(grid.m_nFirstRow, 0);
        AfxSimulateClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// ---- the logo box's page -----------------------------------------------------------------

using CLogoPage = CScriptedPage<CLogoBoxPage>;

TEST(LogoBoxPage, ADecorativeTextIsListedChosenOrLeftForTheFileEdit)
{
    CDecorativeFolder folder;
    CLogoBoxData data;
    data.m_nKind = CLogoBoxData::kindPicture;
    data.m_strPicturePath = "DecorativeText\\Agreement\\A2.tgf";
    CLogoPage page(nullptr, data, folder.Root());
    page.script = [&](CLogoPage& p) {
        EXPECT_TRUE(p.IsDlgButtonChecked(IDC_LOGO_CALLIGRAPHIC));
        auto* list = static_cast<CComboBox*>(p.GetDlgItem(IDC_LOGO_CALLIGRAPHIC_LIST));
        ASSERT_EQ(list->GetCount(), 7);  // "None" and six pictures
        CString first, last;
        list->GetLBText(0, first);
        list->GetLBText(6, last);
        EXPECT_EQ(first, "None");
        EXPECT_EQ(last, "'Pedigree', style 'P1'");
        EXPECT_EQ(ComboText(p, IDC_LOGO_CALLIGRAPHIC_LIST), "'Agreement', style 'A2'");
        // The index counts "None" as 0, so A2, the second picture, is 2.
        EXPECT_EQ(p.m_nChosenIndex, 2);
        EXPECT_TRUE(p.Enabled(IDC_LOGO_CALLIGRAPHIC_LIST) && p.Enabled(IDC_LOGO_CALLIGRAPHIC_CHOOSE));
        // The file edit and the custom text belong to the other radio buttons and must stay
        // disabled while a decorative text is chosen.
        EXPECT_FALSE(p.Enabled(IDC_LOGO_PICTURE_FILE));
        EXPECT_FALSE(p.Enabled(IDC_TEXT_AREA_TEXT_0));

        // "None" leaves the kind a picture whose name comes from the (empty) file edit.
        SelectComboItem(p, IDC_LOGO_CALLIGRAPHIC_LIST, 0);
        EXPECT_EQ(p.m_nChosenIndex, 0);
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    EXPECT_EQ(page.m_data.m_nKind, CLogoBoxData::kindPicture);
    // The old path must not survive: "None" was chosen and the file edit was empty, so the kind
    // stays a picture but has no file.
    EXPECT_TRUE(page.m_data.m_strPicturePath.IsEmpty());

    // A picture chosen in the list gives its full path, and the box takes it.
    CLogoPage list(nullptr, data, folder.Root());
    // Item 6 is the last in the list, P1 of 'Pedigree'. The page starts from the same data as
    // before, since the first page changed its own m_data.
    list.script = [](CLogoPage& p) { SelectComboItem(p, IDC_LOGO_CALLIGRAPHIC_LIST, 6); };
    ASSERT_EQ(RunInSheet(list), IDOK);
    EXPECT_EQ(list.m_data.m_strPicturePath, folder.Path("Pedigree", "P1.tgf"));
    CLogoBox box;
    box.m_logo = data;
    // The result tells whether the box was changed, so applying the same page a second time gives
    // FALSE.
    EXPECT_TRUE(ApplyLogoBoxPage(box, list));
    EXPECT_EQ(box.m_logo.m_strPicturePath, folder.Path("Pedigree", "P1.tgf"));
    EXPECT_FALSE(ApplyLogoBoxPage(box, list));
}

TEST(LogoBoxPage, ChooseOpensTheBrowserOnTheChosenPicture)
{
    CDecorativeFolder folder;
    CLogoBoxData data;
    data.m_nKind = CLogoBoxData::kindPicture;
    // The folder in front differs from the test's root. The picture is recognised by its subfolder
    // and name, and the browser is offered the path below the test's own root.
    data.m_strPicturePath = "/opt/prog/DecorativeText/Pedigree/P1.tgf";
    CString offered, shownFirst;
    // This script waits while the sheet opens and runs inside the page's script, when "Choose..."
    // brings up the browser.
    CScriptedDialog<CCalligraphicTextBrowserDlg> browser([&](CCalligraphicTextBrowserDlg& d) {
        offered = d.m_strChosenPath;
        shownFirst = d.GetThumbnails().GetSelectedName();
        SelectComboItem(d, IDC_CALLIGRAPHIC_WORDING, 0);  // 'Agreement'
        // The wording was changed first, so cell 4 is the fifth picture of 'Agreement', A5.
        AfxSimulateClick(d.GetThumbnails().GetSafeHwnd(), CellCentre(d.GetThumbnails(), 4));
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    CLogoPage page(nullptr, data, folder.Root());
    page.script = [](CLogoPage& p) {
        p.Click(IDC_LOGO_CALLIGRAPHIC_CHOOSE);
        // The click returns only after the modal browser has closed, so the list must show the new
        // picture by now.
        EXPECT_EQ(ComboText(p, IDC_LOGO_CALLIGRAPHIC_LIST), "'Agreement', style 'A5'");
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    EXPECT_EQ(offered, folder.Path("Pedigree", "P1.tgf"));
    EXPECT_EQ(shownFirst, "P1.tgf");
    EXPECT_EQ(page.m_data.m_nKind, CLogoBoxData::kindPicture);
    EXPECT_EQ(page.m_data.m_strPicturePath, folder.Path("Agreement", "A5.tgf"));

    // Cancel in the browser changes nothing.
    CScriptedDialog<CCalligraphicTextBrowserDlg> cancel([](CCalligraphicTextBrowserDlg& d) {
        AfxSimulateClick(d.GetThumbnails().GetSafeHwnd(), CellCentre(d.GetThumbnails(), 0));
        AfxSimulateClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    CLogoPage kept(nullptr, data, folder.Root());
    kept.script = [](CLogoPage& p) { p.Click(IDC_LOGO_CALLIGRAPHIC_CHOOSE); };
    ASSERT_EQ(RunInSheet(kept), IDOK);
    // The picture is unchanged after Cancel, but its path now comes from the list and so lies
    // below the test's root, not below /opt/prog.
    EXPECT_EQ(kept.m_data.m_strPicturePath, folder.Path("Pedigree", "P1.tgf"));
}

TEST(LogoBoxPage, TheRadioButtonsGiveTheKindAndEnableTheirControls)
{
    CDecorativeFolder folder;
    struct Case {
        int radio;
        int kind;
        const char* path;
    };
    // The path column shows that the default and the custom kind keep the old picture path, while
    // the picture kind takes the one typed.
    for (const Case& c : {Case{IDC_LOGO_DEFAULT, CLogoBoxData::kindDefault, "/pics/old.png"},
                          Case{IDC_LOGO_PICTURE, CLogoBoxData::kindPicture, "/pics/new logo.png"},
                          Case{IDC_LOGO_CUSTOM, CLogoBoxData::kindCustom, "/pics/old.png"}}) {
        CLogoBoxData data;
        data.m_nKind = CLogoBoxData::kindPicture;
        data.m_strPicturePath = "/pics/old.png";  // not a decorative text: the file edit has it
        CLogoPage page(nullptr, data, folder.Root());
        page.script = [&](CLogoPage& p) {
            EXPECT_TRUE(p.IsDlgButtonChecked(IDC_LOGO_PICTURE));
            EXPECT_EQ(ComboText(p, IDC_LOGO_PICTURE_FILE), "/pics/old.png");
            EXPECT_EQ(ComboText(p, IDC_LOGO_CALLIGRAPHIC_LIST), "None");
            p.Click(c.radio);
            EXPECT_EQ(p.Enabled(IDC_LOGO_PICTURE_FILE), c.radio == IDC_LOGO_PICTURE);
            EXPECT_EQ(p.Enabled(IDC_TEXT_AREA_TEXT_0), c.radio == IDC_LOGO_CUSTOM);
            EXPECT_FALSE(p.Enabled(IDC_LOGO_CALLIGRAPHIC_LIST));
            if (c.radio == IDC_LOGO_PICTURE) {
                // A folder is no picture file: the page stays, "Picture:" still checked.
                p.Type(IDC_LOGO_PICTURE_FILE, TempFolder().c_str());
                // Must exist before UpdateData, which shows the message box; with no script in
                // place, nobody would be there to answer it.
                CMessageBoxScript refused;
                EXPECT_FALSE(p.UpdateData(TRUE));
                ASSERT_EQ(refused.GetAsked().size(), 1u);
                EXPECT_NE(refused.GetAsked()[0].text.Find("is not a file."), -1);
                EXPECT_TRUE(p.IsDlgButtonChecked(IDC_LOGO_PICTURE));
                // The folder has to be replaced by an acceptable path, or the OK that follows the
                // script would be refused as well.
                p.Type(IDC_LOGO_PICTURE_FILE, c.path);
            }
            if (c.radio == IDC_LOGO_CUSTOM)
                p.Type(IDC_TEXT_AREA_TEXT_0, "Bramble Cavies");
        };
        ASSERT_EQ(RunInSheet(page), IDOK);
        EXPECT_EQ(page.m_data.m_nKind, c.kind);
        EXPECT_EQ(page.m_data.m_strPicturePath, c.path);
        if (c.radio == IDC_LOGO_CUSTOM) {
            EXPECT_EQ(page.m_data.m_customArea.m_texts[0], "Bramble Cavies");
        }
    }
}

// ---- the picture box's page --------------------------------------------------------------

using CPicturePage = CScriptedPage<CPictureBoxPage>;

// Sets up two related records that share one picture file in different slots: the father has it as
// picture 1, the son as picture 3. A preview thus shows which record and which slot it was read
// from.
class PictureBoxPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The preference is shared by the whole process and the tests overwrite it, so its value
        // is saved here and put back in TearDown.
        m_simplified = Prefs().m_nUseSimplifiedAnimalEntSheet;
        // The page's notes are built from terms, so this makes them speak of a "cavy"; TearDown
        // removes the term again for other tests.
        AddTerm("animal", "cavy");
        m_picture = PngBytes(PEDIGREE_COLOUR);
        m_path = (TempFolder() + "/cavy.png").c_str();
        std::ofstream(m_path.GetString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(m_picture.data()), std::streamsize(m_picture.size()));
        // The father comes first because his number is needed to enter him as the son's parent.
        m_father = AddAnimal(m_doc, SAnimal{"Sire", sex_male});
        EditAnimal(m_doc, m_father, [&](CEnt& e) { e.SetTextFieldVal(a_strpath_picture1, m_path); });
        m_son = AddAnimal(m_doc, SAnimal{"Son", sex_male, m_father});
        EditAnimal(m_doc, m_son, [&](CEnt& e) { e.SetTextFieldVal(a_strpath_picture3, m_path); });
    }
    void TearDown() override
    {
        Prefs().m_nUseSimplifiedAnimalEntSheet = m_simplified;
        RemoveTerm("animal");
    }
    CAnimalTestDoc m_doc;
    std::vector<BYTE> m_picture;
    CString m_path;
    int m_father = 0, m_son = 0;
    int m_simplified = 1;
};

TEST_F(PictureBoxPageTest, TheNumberTypedIsPreviewedCheckedAndTaken)
{
    // Set before the page is shown, since the preference decides whether the number can be edited
    // at all.
    Prefs().m_nUseSimplifiedAnimalEntSheet = 0;
    CPictureBoxData data;
    data.m_nPictureNumber = 1;
    CPicturePage page(data, "", &m_doc.Animals(), m_son);
    page.script = [&](CPicturePage& p) {
        // The file list counts from zero, so picture 3 is at index 2.
        EXPECT_EQ(p.m_files[2], m_path);
        EXPECT_TRUE(p.Shown(IDC_PICTURE_BOX_NUMBER));
        CString note;
        p.GetDlgItemText(IDC_PICTURE_BOX_NOTE, note);
        EXPECT_NE(note.Find("Each cavy record has space to store 4 different picture file names."), -1);
        // Picture 1 of this record is not given: the preview shows nothing.
        EXPECT_TRUE((p.GetPreview().GetStyle() & WS_VISIBLE));
        // Picture 1 is a valid number with no file, so the preview stays visible but empty. A
        // number out of range, such as 7 below, hides it instead.
        EXPECT_TRUE(p.GetPreview().GetImage().IsEmpty());
        p.Type(IDC_PICTURE_BOX_NUMBER, "3");
        EXPECT_TRUE((p.GetPreview().GetStyle() & WS_VISIBLE));
        EXPECT_FALSE(p.GetPreview().GetImage().IsEmpty());
        EXPECT_GT(CountRendered(p.GetPreview(), PEDIGREE_COLOUR), 500);  // the picture is drawn
        // A record has four pictures, so 7 hides the preview as soon as it is typed and is refused
        // when the page is read.
        p.Type(IDC_PICTURE_BOX_NUMBER, "7");
        EXPECT_FALSE((p.GetPreview().GetStyle() & WS_VISIBLE));
        {
            CMessageBoxScript refused;
            EXPECT_FALSE(p.UpdateData(TRUE));
            EXPECT_EQ(refused.GetAsked().size(), 1u);
        }
        // Puts a valid number back; with the 7 still there, OK would be refused and the sheet
        // would stay open.
        p.Type(IDC_PICTURE_BOX_NUMBER, "3");
        p.Type(IDC_PICTURE_BOX_LABEL, "<ShortTitledName>");
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    EXPECT_EQ(page.m_data.m_nPictureNumber, 3);
    EXPECT_EQ(page.m_data.m_strCaption, "<ShortTitledName>");
    CPictureBox box;
    EXPECT_TRUE(ApplyPictureBoxPage(box, page));
    EXPECT_EQ(box.m_picture.m_nPictureNumber, 3);
    EXPECT_EQ(box.m_picture.m_strCaption, "<ShortTitledName>");
    // The box already holds the page's values, so a second application reports no change.
    EXPECT_FALSE(ApplyPictureBoxPage(box, page));
}

TEST_F(PictureBoxPageTest, SimplifiedRecordsHideTheNumberAndTheBoxKeepsItsOwn)
{
    Prefs().m_nUseSimplifiedAnimalEntSheet = 1;
    CPictureBoxData data;
    // The number cannot be edited in this mode, so the 3 has to pass through the page untouched
    // and still select the picture previewed.
    data.m_nPictureNumber = 3;
    CPicturePage page(data, "", &m_doc.Animals(), m_son);
    page.script = [](CPicturePage& p) {
        for (int id : {IDC_PICTURE_BOX_NUMBER_LABEL, IDC_PICTURE_BOX_NUMBER, IDC_PICTURE_BOX_NUMBER_SPIN})
            EXPECT_FALSE(p.Shown(id));
        CString note;
        p.GetDlgItemText(IDC_PICTURE_BOX_NOTE, note);
        EXPECT_NE(note.Find("select the 'Advanced cavy records' feature."), -1);
        EXPECT_FALSE(p.GetPreview().GetImage().IsEmpty());  // picture 3 stays in force
    };
    ASSERT_EQ(RunInSheet(page), IDOK);
    EXPECT_EQ(page.m_data.m_nPictureNumber, 3);

    // A box of the father's picture previews the father's first picture.
    CPictureBoxData first;
    // The page is given the son's record and the relation "Father", so it has to go from the one
    // to the other before looking up pictures.
    CPicturePage father(first, "Father", &m_doc.Animals(), m_son);
    father.script = [&](CPicturePage& p) {
        // The son's own first slot is empty, so a file at index 0 can only have come from the
        // father's record.
        EXPECT_EQ(p.m_files[0], m_path);
        EXPECT_FALSE(p.GetPreview().GetImage().IsEmpty());
    };
    ASSERT_EQ(RunInSheet(father), IDOK);
}
