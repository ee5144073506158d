// The document form view driven as a user would: a form shown for a record, a double click on
// a chart item going to the record it names, and design mode: the first box selected, Tab
// order, Box Properties with an overlapping width (No puts the form back, Yes keeps it) and
// leaving with or without storing.
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Controls.h"
#include "platform/window/Menu.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WatchedDrag.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/AncestorCharts.h"
#include "resources/forms/ids/CircAncCharts.h"
#include "resources/mergefields/ids/MergeFieldDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "database/window/EntMenus.h"
#include "registers/CurrentForm.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"
#include "ui/lists/ToolkitCursors.h"

#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/GizmoBox.h"
#include "forms/GizmoDesign.h"
#include "forms/GizmoElements.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "forms/window/DocFormChooserPrintDlg.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "print/window/PrinterConfigDlg.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include "FormWindowFixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A chart-like box: every point of it names the record's father.
class CFatherBox : public CSimpleTextBox {
public:
    CCloneableObject* Clone() const override { return new CFatherBox(*this); }
    char GetKindLetter() const override { return 'z'; }
    BOOL SetCursorAt(int, int, UINT, CString& path, CString& text, UINT& cursorId) override
    {
        path = "Father";
        text = "Sire";
        cursorId = 1209;
        return TRUE;
    }
};

std::unique_ptr<CBox> Simple(const char* name, const char* horz, const char* width, const char* text)
{
    auto box = std::make_unique<CSimpleTextBox>(name);
    box->m_simpleData.m_strText = text;
    EXPECT_TRUE(box->m_data.m_horz.FromString(horz));
    EXPECT_TRUE(box->m_data.m_width.FromString(width));
    EXPECT_TRUE(box->m_data.m_height.FromString("aa1 in"));
    return box;
}

class DocFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTextBoxKinds();
        // The built-in kinds register on the factory's first use; that must come before the
        // test's own 'z', or it would replace it when this test runs first. The 'z' is the
        // merge-field box's letter: TearDown gives it back.
        CreateBoxFromKindLetter('t');
        RegisterBoxKind('z', [] { return std::unique_ptr<CBox>(std::make_unique<CFatherBox>()); });
        InstallFormWindows();
        m_doc.SetSettings(new CRegDocSettings);
        m_reg = new CReg;
        m_reg->Init(&m_doc, &GetTestKindConfig());
        for (int k = 0; k < CReg::nListManagers; ++k) {
            if (k >= CReg::listDocFormTemplates && k <= CReg::listHtmlFormTemplates)
                m_reg->AddListManager(CFormMapMgr::Create(k - CReg::listDocFormTemplates, FALSE));
            else if (k >= CReg::listDocForms && k <= CReg::listHtmlForms)
                m_reg->AddListManager(CFormMapMgr::Create(k - CReg::listDocForms, TRUE));
            else
                m_reg->AddListManager(new CConfigObjectMapMgr);
        }
        // The main index, which going to a record shows.
        CRegIndexDef main;
        main.m_strTitle = "All";
        m_reg->AddIndex(new CRegIndex(m_reg, main), 0);
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", CPrinterConfig().SaveToString());
        m_doc.SetRegViewSource(&m_site);

        m_sire = AddRecord("Sire", ENTRY_NONE);
        m_pup = AddRecord("Pup", m_sire);

        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        form.AddBox(Simple("Title", "p0:aa0 in", "ap40%", "<Name>"));
        auto chart = std::make_unique<CFatherBox>();
        chart->m_data.m_name = "Chart";
        chart->m_simpleData.m_strText = "Father";
        EXPECT_TRUE(chart->m_data.m_horz.FromString("p0:aa5 in"));
        EXPECT_TRUE(chart->m_data.m_width.FromString("aa2 in"));
        EXPECT_TRUE(chart->m_data.m_height.FromString("aa1 in"));
        form.AddBox(std::move(chart));
        m_definition = form.SaveToString();
        Forms().m_definitions.SetAt("Pedigree", m_definition);
        Forms().m_ids.SetAt("Pedigree", 1);
        SetCurrentFormName(*m_reg, FORMTYPE_DOCUMENT, "Pedigree");

        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 700, 600), nullptr, 0));
        m_view = new CDocFormView;
        ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_frame, 1));
        m_view->SetRecord(m_reg, m_reg, m_pup);
        m_view->RecalcLayout();
    }
    void TearDown() override
    {
        if (CDocFormView::IsDesignMode()) {
            CMessageBoxScript no({IDNO});
            m_view->LeaveDesignMode();
        }
        m_frame.DestroyWindow();
        m_doc.SetRegViewSource(nullptr);
        CUserFormsDlg::Services() = CUserFormServices();
        CFormMapMgr::Factory(FORMTYPE_DOCUMENT) = nullptr;
        RegisterGizmoBoxKind();
    }

    int AddRecord(const CString& name, int parent)
    {
        CEnt* e = m_reg->NewEnt();
        e->SetTextFieldVal(TK_NAME, name);
        if (parent != ENTRY_NONE)
            e->SetRefFieldVal(TK_PARENT, parent);
        const int n = e->GetEntryNo();
        m_reg->AddNewEnt(e);
        return n;
    }
    CConfigObjectMapMgr& Forms() { return *m_reg->GetUserFormMapMgr(FORMTYPE_DOCUMENT); }
    // A form of one 3-generation pedigree chart, "Chart", shown for the pup.
    void ShowChartForm()
    {
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        auto chart = std::make_unique<CRectAncBox>();
        chart->m_data.m_name = "Ancestors";
        chart->m_settings.m_nGenerations = 3;
        chart->m_settings.ResetWidths();
        EXPECT_TRUE(chart->m_data.m_horz.FromString("p0:aa1 in"));
        EXPECT_TRUE(chart->m_data.m_width.FromString("aa5 in"));
        EXPECT_TRUE(chart->m_data.m_height.FromString("aa4 in"));
        form.AddBox(std::move(chart));
        m_chartDefinition = form.SaveToString();
        Forms().m_definitions.SetAt("Chart", m_chartDefinition);
        Forms().m_ids.SetAt("Chart", 2);
        SetCurrentFormName(*m_reg, FORMTYPE_DOCUMENT, "Chart");
        m_view->OnUpdate(nullptr, 1, nullptr);
        ASSERT_EQ(m_view->GetDisplayedFormName(), "Chart");
    }
    int ShownHighlight()
    {
        CDocFormWnd& wnd = m_view->GetFormWnd();
        EXPECT_TRUE(wnd.EnsureLaidOut());
        return dynamic_cast<CRectAncBox&>(*wnd.GetForm().FindBox("Ancestors")).GetHighlightMode();
    }
    BOOL Run(UINT id) { return m_view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    BOOL Enabled(UINT id)
    {
        CCmdUIState state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnabled;
    }
    // The form window drawn into a bitmap as it shows on screen.
    int CountInk(const CRect& area) { return CDrawnFormPages(m_view->GetFormWnd()).CountInk(area); }

    CRegDoc m_doc;
    CReg* m_reg = nullptr;
    CRecordingSite m_site;
    int m_sire = ENTRY_NONE, m_pup = ENTRY_NONE;
    CString m_definition, m_chartDefinition;
    CWnd m_frame;
    CDocFormView* m_view = nullptr;
};

}  // namespace

// While the document's display is suspended (a batch of changes under way) the form waits: it is
// laid out at the refresh that follows, for the record as it is then.
TEST_F(DocFormViewTest, TheFormWaitsWhileTheDisplayIsSuspended)
{
    CDocFormWnd& wnd = m_view->GetFormWnd();
    {
        CRegDocUpdateLock lock(&m_doc);
        wnd.Refresh();
        EXPECT_FALSE(wnd.EnsureLaidOut());
        EXPECT_EQ(wnd.GetForm().GetBoxCount(), 0);
    }
    // The refresh after the lock: the same record, which the window now loads.
    wnd.SetRecord(m_reg, m_view->GetEnt());
    EXPECT_TRUE(wnd.EnsureLaidOut());
    EXPECT_EQ(wnd.GetForm().GetBoxCount(), 2);
}

// Drawn while the display is suspended, the form is not laid out; the release of the lock alone
// has it drawn again, laid out for the record.
TEST_F(DocFormViewTest, TheReleaseOfTheDisplayLockDrawsTheFormAgain)
{
    CDocFormWnd& wnd = m_view->GetFormWnd();
    AfxPumpFor(20);
    ASSERT_TRUE(wnd.IsLaidOut());
    {
        CRegDocUpdateLock lock(&m_doc);
        wnd.Refresh();
        AfxPumpFor(20);
        EXPECT_FALSE(wnd.IsLaidOut());
    }
    AfxPumpFor(20);
    EXPECT_TRUE(wnd.IsLaidOut());
    EXPECT_EQ(wnd.GetForm().GetBoxCount(), 2);
}

TEST_F(DocFormViewTest, ShowsTheFormAndADoubleClickedItemGoesToItsRecord)
{
    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_EQ(m_view->GetDisplayedFormName(), "Pedigree");
    EXPECT_TRUE(wnd.GetZoom().bValid);
    EXPECT_EQ(wnd.GetForm().GetBoxCount(), 2);
    CString description;
    m_view->GetDlgItem(IDC_DOCFORM_DESCRIPTION)->GetWindowText(description);
    EXPECT_EQ(description.Find("Printer: "), 0);
    EXPECT_NE(description.Find("Plain paper"), -1);
    // Page Width: the page fills the window's width.
    EXPECT_EQ(m_view->GetZoomCombo().GetCurSel(), DOCZOOM_PAGE_WIDTH);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_LE(wnd.GetZoom().cellWidth, client.Width());
    EXPECT_GT(wnd.GetZoom().cellWidth, client.Width() / 2);

    // The record's name is typeset in the title box; the space between the boxes stays white.
    const CRect title = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title"));
    const CRect chart = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Chart"));
    EXPECT_GT(CountInk(title), 10);
    EXPECT_EQ(CountInk(CRect(title.right + 2, title.top, chart.left - 2, title.bottom)), 0);

    // Outside design mode a click selects nothing; a double click on the chart's item goes
    // to the father.
    AfxSimulateClick(wnd.GetSafeHwnd(), title.CenterPoint());
    EXPECT_TRUE(wnd.GetSelectedBox().IsEmpty());
    AfxSimulateClick(wnd.GetSafeHwnd(), chart.CenterPoint(), FALSE, TRUE);
    EXPECT_TRUE(m_site.m_bActive);
    ASSERT_TRUE(m_reg->FindIndex(""));
    EXPECT_EQ(m_reg->FindIndex("")->GetRememberedEnt(), m_sire);

    // The zoom chosen is kept for the register.
    m_view->GetZoomCombo().SetCurSel(8);
    m_view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCFORM_ZOOM, CBN_SELCHANGE),
                        LPARAM(m_view->GetZoomCombo().GetSafeHwnd()));
    EXPECT_EQ(m_doc.GetSettings()->GetZoom(m_reg->GetRegNo()), 8);
    EXPECT_EQ(wnd.GetZoom().printableWidth,
              MulDiv(wnd.GetPage().geometry.printableWidth, 96, wnd.GetPage().geometry.ppiX));
}

// A real pedigree chart: the hand shows over an ancestor the record leads to, and a double
// click goes to him; a cell that leads nowhere (the test records have no mothers) keeps the
// window's own cursor.
namespace {
// Remembers the record it ran on.
class CProbeEntCmd : public CCmdBase {
public:
    CProbeEntCmd(CEnt* pEnt, UINT nID, std::vector<CEnt*>& log) : CCmdBase(nID), m_pEnt(pEnt), m_log(log) {}
    void Execute() override { m_log.push_back(m_pEnt); }

private:
    CEnt* m_pEnt;
    std::vector<CEnt*>& m_log;
};
}  // namespace

TEST_F(DocFormViewTest, TheContextMenuEndsWithTheMenuOfTheRecordUnderThePointer)
{
    // The tests' kind knows only Delete Record.
    std::vector<CEnt*> ran;
    RegisterEntCmdFactory(&GetTestKindConfig(), [&ran](CEnt* pEnt, UINT nID) -> std::unique_ptr<CCmdBase> {
        return nID == ID_ENT_DELETE ? std::make_unique<CProbeEntCmd>(pEnt, nID, ran) : nullptr;
    });
    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    const CRect title = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title"));
    const CRect chart = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Chart"));

    // The last entry is the record's submenu; opening it asks the view about its entries.
    struct Seen {
        CString submenu;
        BOOL deleteEnabled = FALSE, duplicateEnabled = TRUE;
        BOOL viewEntriesFirst = FALSE;
    } seen;
    const AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* menu) -> UINT {
        seen = Seen();
        const int last = menu->GetMenuItemCount() - 1;
        CMenu* sub = last >= 0 ? menu->GetSubMenu(last) : nullptr;
        if (!sub)
            return 0;
        menu->GetMenuString(UINT(last), seen.submenu, MF_BYPOSITION);
        seen.viewEntriesFirst = menu->GetMenuItemID(0) == ID_FORM_PRINT;
        AfxInitMenuPopup(m_view->GetSafeHwnd(), sub->GetSafeHmenu(), UINT(last));
        UINT chosen = 0;
        for (int i = 0; i < sub->GetMenuItemCount(); ++i) {
            CString text;
            sub->GetMenuString(UINT(i), text, MF_BYPOSITION);
            const BOOL enabled = !(sub->GetMenuState(UINT(i), MF_BYPOSITION) & MF_GRAYED);
            if (text == "Delete Record") {
                seen.deleteEnabled = enabled;
                chosen = sub->GetMenuItemID(i);
            } else if (text == "Duplicate Record...") {
                seen.duplicateEnabled = enabled;
            }
        }
        return chosen;
    });
    // On the chart's item, the father's menu; its Delete acts on him, not on the pup shown.
    AfxSimulateClick(wnd.GetSafeHwnd(), chart.CenterPoint(), TRUE);
    EXPECT_TRUE(seen.viewEntriesFirst);
    EXPECT_EQ(seen.submenu, "Sire");
    EXPECT_TRUE(seen.deleteEnabled);
    EXPECT_FALSE(seen.duplicateEnabled);  // a command the kind does not have
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], m_reg->GetEnt(m_sire));
    // Elsewhere on the form, the menu of the record shown.
    AfxSimulateClick(wnd.GetSafeHwnd(), title.CenterPoint(), TRUE);
    EXPECT_EQ(seen.submenu, "Pup");
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1], m_reg->GetEnt(m_pup));
    EXPECT_EQ(m_view->GetPopupTable().GetCount(), 0);
    // Without a record shown there is no record menu.
    m_view->SetRecord(m_reg, m_reg, ENTRY_NONE);
    AfxSimulateClick(wnd.GetSafeHwnd(), title.CenterPoint(), TRUE);
    EXPECT_TRUE(seen.submenu.IsEmpty());
    AfxSetPopupMenuHook(before);
    RegisterEntCmdFactory(&GetTestKindConfig(), nullptr);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DocFormViewTest, TheChartsAncestorShowsTheHandAndADoubleClickGoesToHim)
{
    ShowChartForm();

    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_GT(CountInk(wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Ancestors"))), 100);
    const auto& box = dynamic_cast<const CRectAncBox&>(*wnd.GetForm().FindBox("Ancestors"));
    const CRectAncBoxLayout& drawn = box.GetDrawingLayout();
    ASSERT_TRUE(drawn.IsValid());
    ASSERT_GE(drawn.m_cellRects.size(), 2u);
    // Where a cell shows in the window: the box, its frame's inset, the chart centred inside.
    auto onScreen = [&](size_t cell) {
        const CRect client = wnd.GetBoxClientRect(box);
        const CRect r(drawn.m_cellRects[cell]);
        return CPoint(client.left + MulDiv(box.m_insets.left, box.m_targetWidth, box.m_width) +
                          (drawn.m_width - drawn.m_totalWidth) / 2 + r.CenterPoint().x,
                      client.top + MulDiv(box.m_insets.top, box.m_targetHeight, box.m_height) +
                          (drawn.m_height - drawn.m_totalHeight) / 2 + r.CenterPoint().y);
    };
    ASSERT_EQ(drawn.m_cellPaths[0], "Father");
    ASSERT_EQ(drawn.m_cellPaths[1], "Mother");
    const CPoint father = onScreen(0), mother = onScreen(1);
    EXPECT_EQ(wnd.GetDragCursor(father.x, father.y, 0), IDC_TOOLKIT_LINK_HAND);
    EXPECT_NE(wnd.GetDragCursor(mother.x, mother.y, 0), IDC_TOOLKIT_LINK_HAND);

    AfxSimulateClick(wnd.GetSafeHwnd(), mother, FALSE, TRUE);
    EXPECT_FALSE(m_site.m_bActive);
    AfxSimulateClick(wnd.GetSafeHwnd(), father, FALSE, TRUE);
    EXPECT_TRUE(m_site.m_bActive);
    ASSERT_TRUE(m_reg->FindIndex(""));
    EXPECT_EQ(m_reg->FindIndex("")->GetRememberedEnt(), m_sire);
}

// The chart's highlights in the option combo: a form without a chart offers none; the choice
// is drawn, kept for the next record and printed.
TEST_F(DocFormViewTest, TheOptionComboChoosesTheChartsHighlightForScreenAndPrint)
{
    CComboBox& combo = *static_cast<CComboBox*>(m_view->GetDlgItem(IDC_DOCFORM_OPTION));
    ASSERT_TRUE(m_view->GetFormWnd().EnsureLaidOut());
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_FALSE(combo.IsWindowEnabled());

    ShowChartForm();
    EXPECT_EQ(ShownHighlight(), rah_none);
    ASSERT_EQ(combo.GetCount(), 6);  // a database without custom highlights
    EXPECT_TRUE(combo.IsWindowEnabled());
    EXPECT_TRUE(m_view->GetDlgItem(IDC_DOCFORM_OPTION_LABEL)->IsWindowEnabled());
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, "None");
    combo.GetLBText(1, text);
    EXPECT_EQ(text, "Repeat");

    combo.SetCurSel(1);
    m_view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCFORM_OPTION, CBN_SELCHANGE), LPARAM(combo.GetSafeHwnd()));
    EXPECT_EQ(ShownHighlight(), rah_repeat);
    m_view->SetRecord(m_reg, m_reg, m_sire);
    EXPECT_EQ(ShownHighlight(), rah_repeat);
    EXPECT_EQ(combo.GetCurSel(), 1);

    // Print hands the choice to its dialog, whose form takes it.
    CString option;
    int value = -1;
    DialogSteps steps({[&](CWnd& w) {
        auto& dlg = dynamic_cast<CDocFormPrintDlg&>(w);
        option = dlg.m_strViewOption;
        value = dlg.m_nViewOption;
        w.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    Run(ID_FORM_PRINT);
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(option, "AncHighlight");
    EXPECT_EQ(value, rah_repeat);
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, m_reg, nullptr, "Chart", m_chartDefinition, m_reg->FindIndex(""), m_pup, 2);
    dlg.m_strViewOption = option;
    dlg.m_nViewOption = value;
    ASSERT_TRUE(dlg.LoadFormDefinition());
    EXPECT_EQ(dynamic_cast<CRectAncBox&>(*dlg.m_form.FindBox("Ancestors")).GetHighlightMode(), rah_repeat);
}

// In design mode Delete on a merge-field box removes its selected items after asking, as one
// change of the design form; No keeps them.
TEST_F(DocFormViewTest, DeleteOnAMergeFieldBoxRemovesItsSelectedItems)
{
    RegisterGizmoBoxKind();
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    auto merge = std::make_unique<CGizmoBox>();
    merge->m_data.m_name = "Merge";
    EXPECT_TRUE(merge->m_data.m_width.FromString("aa4 in"));
    EXPECT_TRUE(merge->m_data.m_height.FromString("aa2 in"));
    for (const char* id : {"A", "B"}) {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id = id;
        merge->m_itemData.AddItem(std::move(item));
    }
    form.AddBox(std::move(merge));
    Forms().m_definitions.SetAt("Merge", form.SaveToString());
    Forms().m_ids.SetAt("Merge", 3);
    SetCurrentFormName(*m_reg, FORMTYPE_DOCUMENT, "Merge");
    m_view->OnUpdate(nullptr, 1, nullptr);
    ASSERT_EQ(m_view->GetDisplayedFormName(), "Merge");

    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    ASSERT_EQ(wnd.GetSelectedBox(), "Merge");
    auto items = [&] { return dynamic_cast<CGizmoBox&>(*m_view->GetDesignForm()->FindBox("Merge")).m_itemData; };
    // The item selected before, as a click on it would.
    auto select = [&] {
        SelectGizmoItem(dynamic_cast<CGizmoBox&>(*m_view->GetDesignForm()->FindBox("Merge")).m_itemData, nullptr, "B",
                        FALSE);
    };
    select();
    {
        CMessageBoxScript no({IDNO});
        AfxSimulateKey(wnd.GetSafeHwnd(), VK_DELETE);
        ASSERT_EQ(no.GetAsked().size(), 1u);
        EXPECT_EQ(no.GetAsked()[0].text, "Are you sure you want to remove the merge field 'B'?");
    }
    EXPECT_EQ(items().GetCount(), 2);
    select();
    {
        CMessageBoxScript yes({IDYES});
        AfxSimulateKey(wnd.GetSafeHwnd(), VK_DELETE);
        EXPECT_EQ(yes.GetAsked().size(), 1u);
    }
    ASSERT_EQ(items().GetCount(), 1);
    EXPECT_EQ(items().GetItem(0)->m_id, "A");
    // The window shows the changed form.
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_EQ(dynamic_cast<CGizmoBox&>(*wnd.GetForm().FindBox("Merge")).m_itemData.GetCount(), 1);
}

// A merge-field form as the designer sees it: items A and B in one box, design mode on.
class MergeDesignTest : public DocFormViewTest {
protected:
    void SetUp() override
    {
        DocFormViewTest::SetUp();
        RegisterGizmoBoxKind();
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        auto merge = std::make_unique<CGizmoBox>();
        merge->m_data.m_name = "Merge";
        EXPECT_TRUE(merge->m_data.m_width.FromString("aa5 in"));
        EXPECT_TRUE(merge->m_data.m_height.FromString("aa3 in"));
        const double places[2][2] = {{0.5, 0.25}, {2.5, 1.5}};
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_unique<CGizmoBoxItem>();
            item->m_id = i == 0 ? "A" : "B";
            item->m_x.SetFromDouble(places[i][0]);
            item->m_y.SetFromDouble(places[i][1]);
            item->m_width.SetFromDouble(1);
            item->m_height.SetFromDouble(0.5);
            merge->m_itemData.AddItem(std::move(item));
        }
        form.AddBox(std::move(merge));
        Forms().m_definitions.SetAt("Merge", form.SaveToString());
        Forms().m_ids.SetAt("Merge", 3);
        SetCurrentFormName(*m_reg, FORMTYPE_DOCUMENT, "Merge");
        m_view->OnUpdate(nullptr, 1, nullptr);
        Run(ID_FORM_DESIGN_MODE);
        ASSERT_TRUE(CDocFormView::IsDesignMode());
        ASSERT_TRUE(Wnd().EnsureLaidOut());
        ASSERT_EQ(Wnd().GetSelectedBox(), "Merge");
    }
    CDocFormWnd& Wnd() { return m_view->GetFormWnd(); }
    HWND Hwnd() { return Wnd().GetSafeHwnd(); }
    CGizmoBoxData& Design() { return dynamic_cast<CGizmoBox&>(*m_view->GetDesignForm()->FindBox("Merge")).m_itemData; }
    // Where an item shows now, in the window's client space (drawing lays the items out).
    CRect Shown(const char* id)
    {
        CountInk(CRect());
        auto& shown = dynamic_cast<CGizmoBox&>(*Wnd().GetForm().FindBox("Merge"));
        const CGizmoBoxItem* item = shown.m_itemData.FindItem(id);
        EXPECT_NE(item, nullptr);
        return item ? CRect(item->m_pageRect) : CRect();
    }
};

TEST_F(MergeDesignTest, ClickingSelectsDraggingMovesAndSizesAndShiftAddsToTheSelection)
{
    const CRect a = Shown("A");
    ASSERT_GT(a.Width(), 20);
    AfxSimulateClick(Hwnd(), a.CenterPoint());
    EXPECT_EQ(Design().m_currentId, "A");

    // Dragging the current item's middle moves it by the distance on paper; its size stays.
    const double x = Design().FindItem("A")->m_x.ToDouble(), y = Design().FindItem("A")->m_y.ToDouble();
    const double perPixel = 1.0 / a.Width();  // the item is an inch wide
    AfxSimulateQueuedDrag(Hwnd(), a.CenterPoint(), a.CenterPoint() + CPoint(30, 15));
    const CGizmoBoxItem* moved = Design().FindItem("A");
    EXPECT_NEAR(moved->m_x.ToDouble() - x, 30 * perPixel, 2 * perPixel);
    EXPECT_NEAR(moved->m_y.ToDouble() - y, 15 * perPixel, 2 * perPixel);
    EXPECT_NEAR(moved->m_width.ToDouble(), 1.0, 2 * perPixel);
    EXPECT_EQ(Shown("A").TopLeft(), a.TopLeft() + CPoint(30, 15));

    // The bottom-right handle sizes it; a press anywhere else on it still selects it.
    const CRect at = Shown("A");
    AfxSimulateQueuedDrag(Hwnd(), at.BottomRight() + CPoint(-2, -2), at.BottomRight() + CPoint(28, 8));
    EXPECT_NEAR(Design().FindItem("A")->m_width.ToDouble(), 1.0 + 30 * perPixel, 2 * perPixel);
    EXPECT_EQ(Shown("A").TopLeft(), at.TopLeft());

    // Shift adds B; the Form menu's alignment lines B up with A, the current item.
    AfxSimulateQueuedDrag(Hwnd(), Shown("B").CenterPoint(), Shown("B").CenterPoint(), TRUE);
    EXPECT_EQ(Design().m_currentId, "B");
    ASSERT_EQ(Design().m_selectedIds.GetSize(), 1);
    EXPECT_EQ(Design().m_selectedIds[0], "A");
    EXPECT_TRUE(Enabled(ID_GIZMO_ALIGN_LEFT));
    Run(ID_GIZMO_ALIGN_LEFT);
    EXPECT_EQ(Design().FindItem("A")->m_x.ToDouble(), Design().FindItem("B")->m_x.ToDouble());
    // Leaving design mode with Yes stores the moved items.
    {
        CMessageBoxScript yes({IDYES});
        EXPECT_TRUE(m_view->LeaveDesignMode());
    }
    CDocForm stored;
    ASSERT_TRUE(stored.LoadFromString(Forms().m_definitions["Merge"]));
    auto& box = dynamic_cast<CGizmoBox&>(*stored.FindBox("Merge"));
    EXPECT_NEAR(box.m_itemData.FindItem("A")->m_x.ToDouble(), 2.5, 1e-6);
    EXPECT_GT(box.m_itemData.FindItem("A")->m_width.ToDouble(), 1.1);
}

TEST_F(MergeDesignTest, TheItemsOutlineFollowsTheMouseWhileItIsDragged)
{
    const CRect a = Shown("A");
    AfxSimulateClick(Hwnd(), a.CenterPoint());
    ASSERT_EQ(Design().m_currentId, "A");
    // The black dots of an outline along a row of the window as it shows now.
    auto dotsOnRow = [&](int y, int left, int right) {
        CDib shown;
        HBITMAP bitmap = Wnd().RenderToBitmap();
        EXPECT_TRUE(shown.FromBitmap(bitmap));
        ::DeleteObject(bitmap);
        int dots = 0;
        for (int x = left; x < right; ++x)
            dots += shown.GetPixel(x, y) == RGB(0, 0, 0);
        return dots;
    };
    // Half-way through a drag of 40 by 20 the outline is at 20 by 10, the item still where it was.
    std::vector<int> halfway;
    AfxSimulateWatchedDrag(Hwnd(), a.CenterPoint(), a.CenterPoint() + CPoint(40, 20), 4, [&](int step) {
        if (step == 2)
            halfway = {dotsOnRow(a.top + 10, a.left + 22, a.right + 18),
                       dotsOnRow(a.bottom + 9, a.left + 22, a.right + 18)};
    });
    ASSERT_EQ(halfway.size(), 2u);
    EXPECT_GE(halfway[0], a.Width() / 3);  // the top edge, dotted
    EXPECT_GE(halfway[1], a.Width() / 3);  // the bottom edge
    // Dropped, the item is there and the outline gone.
    EXPECT_EQ(Shown("A").TopLeft(), a.TopLeft() + CPoint(40, 20));
    EXPECT_EQ(dotsOnRow(a.top + 10, a.left + 22, a.right + 18), 0);
}

// A form whose merge-field box runs over the right margin: every item change brings the layout
// question; No puts the item back where it was, Yes keeps it.
TEST_F(MergeDesignTest, AnItemMovedInAFormWithLayoutErrorsAsksAndNoPutsItBack)
{
    {
        CMessageBoxScript no({IDNO});
        m_view->LeaveDesignMode();
    }
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(Forms().m_definitions["Merge"]));
    ASSERT_TRUE(form.FindBox("Merge")->m_data.m_width.FromString("aa10 in"));
    Forms().m_definitions.SetAt("Merge", form.SaveToString());
    m_view->OnUpdate(nullptr, 1, nullptr);
    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    ASSERT_TRUE(Wnd().EnsureLaidOut());
    const CRect a = Shown("A");
    AfxSimulateClick(Hwnd(), a.CenterPoint());
    ASSERT_EQ(Design().m_currentId, "A");
    const double x = Design().FindItem("A")->m_x.ToDouble();
    {
        CMessageBoxScript no({IDNO});
        AfxSimulateQueuedDrag(Hwnd(), a.CenterPoint(), a.CenterPoint() + CPoint(30, 0));
        ASSERT_EQ(no.GetAsked().size(), 1u);
        EXPECT_NE(no.GetAsked()[0].text.Find("1 box overlaps the right page margin (Merge)"), -1)
            << (LPCTSTR)no.GetAsked()[0].text;
    }
    EXPECT_DOUBLE_EQ(Design().FindItem("A")->m_x.ToDouble(), x);
    EXPECT_EQ(Shown("A").TopLeft(), a.TopLeft());
    {
        CMessageBoxScript yes({IDYES});
        AfxSimulateQueuedDrag(Hwnd(), a.CenterPoint(), a.CenterPoint() + CPoint(30, 0));
        EXPECT_EQ(yes.GetAsked().size(), 1u);
    }
    EXPECT_GT(Design().FindItem("A")->m_x.ToDouble(), x);
}

TEST_F(MergeDesignTest, CtrlDrawsANewItemAndTheContextMenuActsOnTheItemUnderThePointer)
{
    const CRect a = Shown("A"), b = Shown("B");
    // Ctrl and a drag on empty paper draw a new item; "Merge Field" names it.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        TypeInto(d, IDC_GIZMO_ID, "Drawn");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    const CPoint from(a.left, b.bottom + 20), to(a.left + 60, b.bottom + 50);
    AfxSimulateQueuedDrag(Hwnd(), from, to, FALSE, TRUE);
    ASSERT_EQ(Design().GetCount(), 3);
    EXPECT_EQ(Design().m_currentId, "Drawn");
    EXPECT_EQ(Shown("Drawn"), CRect(from, to));
    // A Ctrl-drag whose dialog is cancelled adds nothing.
    steps.Add([](CMyDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL); });
    AfxSimulateQueuedDrag(Hwnd(), from + CPoint(100, 0), to + CPoint(100, 0), FALSE, TRUE);
    EXPECT_EQ(Design().GetCount(), 3);

    // The context menu carries the item commands and its submenus; Delete there removes the
    // item right-clicked after asking.
    std::vector<CString> texts;
    const AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* menu) -> UINT {
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
            texts.push_back(text);
        }
        return ID_GIZMO_DELETE;
    });
    {
        CMessageBoxScript yes({IDYES});
        AfxSimulateClick(Hwnd(), b.CenterPoint(), TRUE);
        ASSERT_EQ(yes.GetAsked().size(), 1u);
        EXPECT_EQ(yes.GetAsked()[0].text, "Are you sure you want to remove the merge field 'B'?");
    }
    AfxSetPopupMenuHook(before);
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString("Align Merge Fields")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString("Add Merge Field...")), texts.end());
    EXPECT_EQ(Design().FindItem("B"), nullptr);
    EXPECT_EQ(Design().GetCount(), 2);
    // From the menu bar, with one item selected, there is nothing to align.
    EXPECT_FALSE(Enabled(ID_GIZMO_ALIGN_LEFT));
}

TEST_F(DocFormViewTest, DesignModeSelectsTabsAndLeavesWithoutQuestionsWhenNothingChanged)
{
    EXPECT_FALSE(Enabled(ID_DOCFORM_BOX_PROPERTIES));
    ASSERT_TRUE(Enabled(ID_FORM_DESIGN_MODE));
    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    EXPECT_TRUE(DocFormDesignModeFlag);
    EXPECT_TRUE(IsFormDesignMode());  // merge fields draw their designer's aids
    CDocFormWnd& wnd = m_view->GetFormWnd();
    EXPECT_EQ(wnd.GetDisplayMode(), CDocFormWnd::modeDesign);
    EXPECT_EQ(wnd.GetSelectedBox(), "Title");
    // The kind pane says so; the pane after it names the record shown.
    EXPECT_EQ(m_view->GetStatusBar().GetText(0), "Design");
    EXPECT_EQ(m_view->GetStatusText(), m_reg->GetEntText(m_view->GetEnt()));
    EXPECT_FALSE(m_view->GetStatusText().IsEmpty());
    EXPECT_TRUE(Enabled(ID_DOCFORM_BOX_PROPERTIES));
    EXPECT_FALSE(Enabled(ID_DOCFORM_PRINTER_PROPERTIES));
    ASSERT_TRUE(wnd.EnsureLaidOut());

    AfxSimulateKey(wnd.GetSafeHwnd(), VK_TAB);
    EXPECT_EQ(wnd.GetSelectedBox(), "Chart");
    AfxSimulateKey(wnd.GetSafeHwnd(), VK_TAB);  // after the last, the first
    EXPECT_EQ(wnd.GetSelectedBox(), "Title");
    AfxSimulateKey(wnd.GetSafeHwnd(), VK_TAB, TRUE);  // before the first, the last
    EXPECT_EQ(wnd.GetSelectedBox(), "Chart");
    // A click on another box moves the selection; the selected box carries the mark.
    const CRect title = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title"));
    AfxSimulateClick(wnd.GetSafeHwnd(), title.CenterPoint());
    EXPECT_EQ(wnd.GetSelectedBox(), "Title");

    CMessageBoxScript script;
    Run(ID_FORM_DESIGN_MODE);
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_FALSE(CDocFormView::IsDesignMode());
    EXPECT_FALSE(IsFormDesignMode());
    EXPECT_EQ(wnd.GetDisplayMode(), CDocFormWnd::modeNormal);
    EXPECT_TRUE(wnd.GetSelectedBox().IsEmpty());
    EXPECT_EQ(m_view->GetStatusBar().GetText(0), "Document");
}

TEST_F(DocFormViewTest, AnOverlappingWidthAsksNoRestoresYesKeepsAndLeavingStores)
{
    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    const CString before = m_view->GetDesignForm()->SaveToString();

    // The Title box made as wide as the page runs into the chart.
    auto widen = [&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_EQ(caption, "Title Box Properties");
        sheet.SetActivePage(0);
        CWnd& page = *sheet.GetActivePage();
        page.GetDlgItem(IDC_BOX_WIDTH_PERCENT)->SetWindowText("100%");
        sheet.PressButton(PSBTN_OK);
    };
    {
        DialogSteps steps({widen});
        CMessageBoxScript script({IDNO});
        // Enter on the selected box opens its properties, as a double click does.
        AfxSimulateKey(wnd.GetSafeHwnd(), VK_RETURN);
        EXPECT_EQ(steps.Done(), 1u);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("- 2 boxes overlap with each other (Title, Chart)"), -1);
    }
    // No: the design form and the window are as they were.
    EXPECT_EQ(m_view->GetDesignForm()->SaveToString(), before);
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_TRUE(wnd.CheckLayout().IsEmpty());
    EXPECT_EQ(wnd.GetSelectedBox(), "Title");

    {
        DialogSteps steps({widen});
        CMessageBoxScript script({IDYES});
        const CRect title = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title"));
        AfxSimulateClick(wnd.GetSafeHwnd(), title.CenterPoint(), FALSE, TRUE);
        EXPECT_EQ(steps.Done(), 1u);
        EXPECT_EQ(script.GetAsked().size(), 1u);
    }
    EXPECT_NE(m_view->GetDesignForm()->SaveToString(), before);
    EXPECT_EQ(m_view->GetDesignForm()->FindBox("Title")->m_data.m_width.m_percent.ToString(), "100");
    // Still only the working copy: the stored form is unchanged until design mode ends.
    CString stored;
    Forms().m_definitions.Lookup("Pedigree", stored);
    EXPECT_EQ(stored, m_definition);

    {
        CMessageBoxScript script({IDCANCEL});
        Run(ID_FORM_DESIGN_MODE);
        EXPECT_TRUE(CDocFormView::IsDesignMode());  // Cancel stays
    }
    {
        CMessageBoxScript script({IDYES});
        Run(ID_FORM_DESIGN_MODE);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, "Do you want to keep the changes that have been made to the active form?");
    }
    EXPECT_FALSE(CDocFormView::IsDesignMode());
    Forms().m_definitions.Lookup("Pedigree", stored);
    CDocForm kept;
    ASSERT_TRUE(kept.LoadFromString(stored));
    EXPECT_EQ(kept.FindBox("Title")->m_data.m_width.m_percent.ToString(), "100");
    EXPECT_TRUE(m_doc.IsModified());
    // The window shows the stored form by its name again.
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_FALSE(wnd.CheckLayout().IsEmpty());
}

TEST_F(DocFormViewTest, LeavingWithNoShowsTheStoredFormAndAChangeRecordUndoes)
{
    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    // A box item command's change: Begin keeps the definition, End with FALSE keeps nothing.
    const CString undo = m_view->BeginFormChange();
    m_view->GetDesignForm()->FindBox("Chart")->m_data.m_name = "Ancestors";
    EXPECT_FALSE(m_view->EndFormChange(FALSE));
    EXPECT_TRUE(m_view->EndFormChange(TRUE));  // a rename leaves the layout sound
    EXPECT_NE(m_view->GetDesignForm()->SaveToString(), undo);
    {
        CMessageBoxScript script({IDNO});
        Run(ID_FORM_DESIGN_MODE);
        EXPECT_EQ(script.GetAsked().size(), 1u);
    }
    EXPECT_FALSE(CDocFormView::IsDesignMode());
    CString stored;
    Forms().m_definitions.Lookup("Pedigree", stored);
    EXPECT_EQ(stored, m_definition);
    CDocFormWnd& wnd = m_view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    EXPECT_TRUE(wnd.GetForm().FindBox("Chart"));
    // Print opens the print dialog on the stored form; Cancel prints nothing.
    CString formName;
    DialogSteps print({[&](CWnd& w) {
        w.GetDlgItem(IDC_DOCFORM_FORM_NAME)->GetWindowText(formName);
        w.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    Run(ID_FORM_PRINT);
    EXPECT_EQ(print.Done(), 1u);
    EXPECT_EQ(formName, "Pedigree");
    EXPECT_EQ(m_view->GetRecentForms().GetSize(), 0);
}

namespace {

// A 24-bit bitmap file of one colour.
CString WriteBitmap(int w, int h, COLORREF colour)
{
    const CString path = CString(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/watermark.bmp";
    const int row = (w * 3 + 3) / 4 * 4;
    std::vector<unsigned char> file(54 + size_t(row) * h, 0);
    auto put32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = (unsigned char)(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, unsigned(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, unsigned(w));
    put32(22, unsigned(h));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &file[54 + size_t(y) * row + size_t(x) * 3];
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    FILE* f = fopen(path, "wb");
    EXPECT_TRUE(f);
    if (f) {
        fwrite(file.data(), 1, file.size(), f);
        fclose(f);
    }
    return path;
}

}  // namespace

TEST_F(DocFormViewTest, TheWatermarkShowsBehindTheBoxesAndRecordItemsShowTheHand)
{
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(m_definition));
    form.m_data.m_wmSource = 1;
    form.m_data.m_wmFile = WriteBitmap(20, 20, RGB(255, 0, 0));
    form.m_data.m_wmDPI = 10;  // two inches square, in the middle of the page
    form.m_data.m_wmStretch = 0;
    Forms().m_definitions.SetAt("Pedigree", form.SaveToString());
    CDocFormWnd& wnd = m_view->GetFormWnd();
    wnd.Refresh();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    m_view->GetZoomCombo().SetCurSel(DOCZOOM_WHOLE_PAGE);
    wnd.OnZoomChanged();
    const CRect paper = wnd.GetZoom().GetPaper(0);
    {
        const CDrawnFormPages drawn(wnd);
        ASSERT_LE(paper.bottom, drawn.GetClient().bottom);
        const CPoint centre = paper.CenterPoint();
        const int half = int(wnd.GetPage().geometry.ppiX * wnd.GetZoom().scaleX);  // an inch on screen
        EXPECT_EQ(drawn.GetPixel(centre.x, centre.y), RGB(255, 0, 0));
        EXPECT_EQ(drawn.GetPixel(centre.x - half + 2, centre.y - half + 2), RGB(255, 0, 0));
        EXPECT_EQ(drawn.GetPixel(centre.x - half - 3, centre.y), RGB(255, 255, 255));  // two inches wide only
        EXPECT_EQ(drawn.GetPixel(paper.left + 2, centre.y), RGB(255, 255, 255));
    }

    // The saved page carries it too, behind the boxes, in the middle of the page.
    // Neither name may be left from an earlier run, or the save would stop to ask about
    // overwriting it.
    const std::string png = printtest::TempPath("watermarked.png");
    std::remove(png.c_str());
    std::remove(printtest::TempPath("watermarked_1.png").c_str());
    DialogSteps save({[&](CWnd& w) {
        w.GetDlgItem(IDC_DOCFORM_SAVE_FILE)->SetWindowText(png.c_str());
        static_cast<CComboBox*>(w.GetDlgItem(IDC_DOCFORM_SAVE_SIZE))->SetCurSel(5);  // 75 dpi
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_FORM_SAVE_AS);
    EXPECT_EQ(save.Done(), 1u);
    CImage saved;
    ASSERT_TRUE(saved.LoadFromFile(printtest::TempPath("watermarked_1.png").c_str()) ||
                saved.LoadFromFile(png.c_str()));
    ASSERT_TRUE(saved.GetBitmap());
    const CDib& page = *saved.GetBitmap();
    EXPECT_EQ(page.GetPixel(page.GetWidth() / 2, page.GetHeight() / 2), RGB(255, 0, 0));
    EXPECT_NE(page.GetPixel(page.GetWidth() / 2, page.GetHeight() / 2 + 100), RGB(255, 0, 0));  // an inch is 75 px

    // The chart's item leads to the father: the hand; the title's text leads nowhere.
    const CRect chart = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Chart"));
    const CRect title = wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title"));
    EXPECT_EQ(wnd.GetDragCursor(chart.CenterPoint().x, chart.CenterPoint().y, 0), 1202u);
    EXPECT_NE(wnd.GetDragCursor(title.CenterPoint().x, title.CenterPoint().y, 0), 1202u);
}

TEST_F(DocFormViewTest, PropertiesCommandsAndTheRecentlyPrintedForms)
{
    // Page Border... edits the stored form through its own dialog.
    ASSERT_TRUE(Enabled(ID_DOCFORM_PAGE_BORDER));
    CString title;
    DialogSteps steps({[&](CWnd& w) {
        w.GetWindowText(title);
        w.CheckDlgButton(IDC_FRAME_STANDARD, BST_UNCHECKED);
        w.CheckDlgButton(IDC_FRAME_CUSTOMISED, BST_CHECKED);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_CUSTOMISED, BN_CLICKED),
                      LPARAM(w.GetDlgItem(IDC_FRAME_CUSTOMISED)->GetSafeHwnd()));
        w.CheckDlgButton(IDC_FRAME_TOP, BST_CHECKED);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRAME_TOP, BN_CLICKED),
                      LPARAM(w.GetDlgItem(IDC_FRAME_TOP)->GetSafeHwnd()));
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_DOCFORM_PAGE_BORDER);
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(title, "Page Border");
    CString stored;
    Forms().m_definitions.Lookup("Pedigree", stored);
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(stored));
    EXPECT_EQ(form.m_data.m_pageBorder.m_top, 1);
    // In design mode the form's own settings wait.
    Run(ID_FORM_DESIGN_MODE);
    EXPECT_FALSE(Enabled(ID_DOCFORM_PAGE_BORDER));
    EXPECT_FALSE(Enabled(ID_FORM_SAVE_AS));
    EXPECT_TRUE(Enabled(ID_FORM_PRINT));
    Run(ID_FORM_DESIGN_MODE);

    // Printer/Paper Properties... opens the form's configuration in its own window, named
    // after it as the configuration list names it.
    SetPrinterConfigEditor(EditPrinterConfigInDialog);
    {
        CString caption;
        CMessageBoxScript answers;
        DialogSteps edit({[&](CWnd& w) {
            w.GetWindowText(caption);
            w.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        Run(ID_DOCFORM_PRINTER_PROPERTIES);
        EXPECT_EQ(edit.Done(), 1u);
        EXPECT_EQ(caption, "'Default-Portrait' Printer/Paper Configuration Properties");
    }
    SetPrinterConfigEditor(nullptr);

    // A configuration the database does not hold is named.
    form.m_data.SetPrinterConfigName("Office Laser");
    Forms().m_definitions.SetAt("Pedigree", form.SaveToString());
    {
        CMessageBoxScript script;
        Run(ID_DOCFORM_PRINTER_PROPERTIES);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, "Unknown printer/paper configuration 'Office Laser'.");
    }

    // The drop-down offers only the printed forms that still exist; none left is Print.
    Forms().m_definitions.SetAt("Pedigree", m_definition);
    m_view->GetFormWnd().Refresh();
    CRecentlyUsedItems recent;
    recent.Add("Deleted Form");
    m_doc.GetSettings()->SetMRUDocFormPrint(m_reg->GetRegNo(), recent);
    EXPECT_EQ(m_view->GetRecentForms().GetSize(), 0);
    {
        DialogSteps print({[&](CWnd& w) { w.SendMessage(WM_COMMAND, IDCANCEL); }});
        Run(ID_FORM_PRINT_DROPDOWN);
        EXPECT_EQ(print.Done(), 1u);  // the print dialog, as Print
    }
    recent.Add("Pedigree");
    m_doc.GetSettings()->SetMRUDocFormPrint(m_reg->GetRegNo(), recent);
    ASSERT_EQ(m_view->GetRecentForms().GetSize(), 1);
    EXPECT_EQ(m_view->GetRecentForms()[0], "Pedigree");
}

TEST_F(DocFormViewTest, ThreeRecordsInTwoCopiesPrintSixPagesAndSavingWritesAPicturePerPage)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    AddRecord("Dam", ENTRY_NONE);
    const std::string pdf = printtest::TempPath("pedigrees.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CString title, printer;
    DialogSteps steps({[&](CWnd& w) {
        w.GetWindowText(title);
        w.GetDlgItem(IDC_DOCFORM_PRINT_PRINTER)->GetWindowText(printer);
        auto* scope = static_cast<CComboBox*>(w.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
        for (int i = 0; i < scope->GetCount(); ++i)
            if (scope->GetItemData(i) == 6)  // every record
                scope->SetCurSel(i);
        w.GetDlgItem(IDC_DOCFORM_PRINT_COPIES)->SetWindowText("2");
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    Run(ID_FORM_PRINT);
    SetPdfOutputFileAsker(previous);
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_NE(printer.Find(PdfPrinterName()), -1);
    ASSERT_TRUE(printtest::FileExists(pdf));
    ASSERT_EQ(printtest::PdfPageCount(pdf), 6);
    // Records 1-3, then 1-3 again.
    const char* names[] = {"Sire", "Pup", "Dam"};
    for (int page = 1; page <= 6; ++page)
        EXPECT_NE(printtest::PdfPageText(pdf, page).find(names[(page - 1) % 3]), std::string::npos) << page;
    // Printed once, offered by the drop-down.
    ASSERT_EQ(m_view->GetRecentForms().GetSize(), 1);

    // Save Form As: a form of two pages for the shown record gives two pictures.
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(m_definition));
    auto notes = Simple("Notes", "p0:aa0 in", "aa2 in", "Second page");
    EXPECT_TRUE(notes->m_data.m_vert.FromString("p0:aa12 in"));
    form.AddBox(std::move(notes));
    Forms().m_definitions.SetAt("Pedigree", form.SaveToString());
    m_view->GetFormWnd().Refresh();
    const std::string png = printtest::TempPath("pedigree.png");
    // Pictures left from an earlier run would bring up the question about overwriting them.
    for (const char* name : {"pedigree.png", "pedigree_1.png", "pedigree_2.png", "pedigree_3.png"})
        std::remove(printtest::TempPath(name).c_str());
    DialogSteps save({[&](CWnd& w) {
        w.GetDlgItem(IDC_DOCFORM_SAVE_FILE)->SetWindowText(png.c_str());
        static_cast<CComboBox*>(w.GetDlgItem(IDC_DOCFORM_SAVE_SIZE))->SetCurSel(5);  // 75 dpi
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    {
        CMessageBoxScript script({IDYES});
        Run(ID_FORM_SAVE_AS);
    }
    EXPECT_EQ(save.Done(), 1u);
    EXPECT_TRUE(printtest::FileExists(printtest::TempPath("pedigree_1.png")));
    EXPECT_TRUE(printtest::FileExists(printtest::TempPath("pedigree_2.png")));
    EXPECT_FALSE(printtest::FileExists(printtest::TempPath("pedigree_3.png")));

    // Saving again over numbered pictures asks first; No writes nothing.
    std::remove(printtest::TempPath("pedigree_2.png").c_str());
    DialogSteps again({[&](CWnd& w) {
        w.GetDlgItem(IDC_DOCFORM_SAVE_FILE)->SetWindowText(png.c_str());
        {
            CMessageBoxScript script({IDNO});
            w.SendMessage(WM_COMMAND, IDOK);
            ASSERT_EQ(script.GetAsked().size(), 1u);
            EXPECT_NE(script.GetAsked()[0].text.Find("pedigree_1.png' already exists"), -1);
        }
        w.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    Run(ID_FORM_SAVE_AS);
    EXPECT_EQ(again.Done(), 1u);
    EXPECT_FALSE(printtest::FileExists(printtest::TempPath("pedigree_2.png")));
}

TEST_F(DocFormViewTest, PrintFormWithAChooserPrintsTheChosenFormForOneRecord)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CDocForm other;
    other.m_data.SetPrinterConfigName("Default-Portrait");
    other.AddBox(Simple("Title", "p0:aa0 in", "ap40%", "Agreement for <Name>"));
    Forms().m_definitions.SetAt("Other", other.SaveToString());
    Forms().m_ids.SetAt("Other", 4);
    const std::string pdf = printtest::TempPath("chosen.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    std::vector<CString> listed;
    CString first;
    DialogSteps steps({[&](CWnd& w) {
                           auto* combo = static_cast<CComboBox*>(w.GetDlgItem(IDC_DOCFORM_PRINT_FORM));
                           for (int i = 0; i < combo->GetCount(); ++i) {
                               CString text;
                               combo->GetLBText(i, text);
                               listed.push_back(text);
                           }
                           combo->GetLBText(combo->GetCurSel(), first);
                           // The other form is chosen; its printer shows.
                           combo->SetCurSel(combo->FindStringExact(-1, "Other"));
                           w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOCFORM_PRINT_FORM, CBN_SELCHANGE),
                                         LPARAM(combo->GetSafeHwnd()));
                           CString printer;
                           w.GetDlgItem(IDC_DOCFORM_PRINT_PRINTER)->GetWindowText(printer);
                           EXPECT_NE(printer.Find(PdfPrinterName()), -1);
                           w.SendMessage(WM_COMMAND, IDOK);
                       },
                       [&](CWnd& w) { w.SendMessage(WM_COMMAND, IDCANCEL); }});
    CString used;
    // A name the register does not have starts from the current form.
    EXPECT_TRUE(PrintRecordWithChosenForm(m_reg, m_sire, nullptr, "No Such Form", used));
    SetPdfOutputFileAsker(previous);
    EXPECT_EQ(listed, (std::vector<CString>{"Other", "Pedigree"}));
    EXPECT_EQ(first, "Pedigree");
    EXPECT_EQ(used, "Other");
    ASSERT_TRUE(printtest::FileExists(pdf));
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    EXPECT_NE(printtest::PdfPageText(pdf, 1).find("Agreement for Sire"), std::string::npos);
    // Cancel prints nothing and names no form.
    used.Empty();
    EXPECT_FALSE(PrintRecordWithChosenForm(m_reg, m_sire, nullptr, "other", used));
    EXPECT_TRUE(used.IsEmpty());
    EXPECT_EQ(steps.Done(), 2u);
}

TEST_F(DocFormViewTest, BoxPropertiesOnACircularChartTakesItsAncestorsPage)
{
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    auto circle = std::make_unique<CCircAncBox>();
    circle->m_data.m_name = "Circle";
    circle->m_settings.m_nGenerations = 5;
    circle->ApplyGenerationDefaults();
    EXPECT_TRUE(circle->m_data.m_width.FromString("aa5 in"));
    EXPECT_TRUE(circle->m_data.m_height.FromString("aa5 in"));
    form.AddBox(std::move(circle));
    Forms().m_definitions.SetAt("Circle", form.SaveToString());
    Forms().m_ids.SetAt("Circle", 5);
    SetCurrentFormName(*m_reg, FORMTYPE_DOCUMENT, "Circle");
    m_view->OnUpdate(nullptr, 1, nullptr);
    Run(ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(CDocFormView::IsDesignMode());
    ASSERT_EQ(m_view->GetFormWnd().GetSelectedBox(), "Circle");

    CString caption, count;
    DialogSteps steps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        sheet.GetWindowText(caption);
        // General, Border, then the chart's own page.
        sheet.SetActivePage(sheet.GetPageCount() - 1);
        CWnd& page = *sheet.GetActivePage();
        page.GetDlgItem(IDC_GSS_GENERATIONS)->GetWindowText(count);
        // The first generation shows its own text.
        AfxSimulateClick(page.GetDlgItem(IDC_CIRC_ANC_ADVANCED_GEN + 1)->GetSafeHwnd());
        sheet.PressButton(PSBTN_OK);
    }});
    Run(ID_DOCFORM_BOX_PROPERTIES);
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(caption, "Circle Box Properties");
    EXPECT_EQ(count, "5");
    auto& edited = dynamic_cast<CCircAncBox&>(*m_view->GetDesignForm()->FindBox("Circle"));
    EXPECT_EQ(edited.m_nCustomMask, 1u << 1);
    EXPECT_FALSE(edited.m_customTexts[1].IsEmpty());
    // Leaving with Yes stores the chart's custom row.
    {
        CMessageBoxScript yes({IDYES});
        EXPECT_TRUE(m_view->LeaveDesignMode());
    }
    CDocForm stored;
    ASSERT_TRUE(stored.LoadFromString(Forms().m_definitions["Circle"]));
    EXPECT_EQ(dynamic_cast<CCircAncBox&>(*stored.FindBox("Circle")).m_nCustomMask, 1u << 1);
}
