// The rendition and data-source pages of "Merge Field", each shown alone in a sheet: what their
// choices enable, the alternative records they offer and what they store.
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "foundation/Preferences.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "forms/window/GizmoPages.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include "FormWindowFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Shows the page alone, runs the body, then OK.
INT_PTR RunPage(CPropertyPage& page, std::function<void(CPropertyPage&)> body)
{
    // The sheet holds only a pointer to the caller's page, so the page must outlive this call. The
    // callers read the edited item after it returns.
    CScriptedSheet sheet(nullptr, "Page");
    sheet.AddPage(&page);
    sheet.body = [&](CScriptedSheet& s) {
        body(page);
        // OK comes after the body, so whatever the body typed or selected is what the page
        // validates and stores. The result is IDOK when the page accepts it.
        s.PressButton(PSBTN_OK);
    };
    return sheet.DoModal();
}

// Sets the state outright and then reports the click, so the outcome does not depend on the
// earlier state. Other buttons of a radio group are left as they were, and the caller clears them
// itself.
void Click(CWnd& page, int id, bool check)
{
    CButton* b = static_cast<CButton*>(page.GetDlgItem(id));
    b->SetCheck(check ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(b->m_hWnd));
}

BOOL Enabled(CWnd& page, int id)
{
    return page.GetDlgItem(id)->IsWindowEnabled();
}

}  // namespace

TEST(GizmoPagesTest, LinedEnablesTheHeightsAndWordWrapButNotTheWidths)
{
    CGizmoBoxItem item;
    CGizmoBoxItemDlgPage_Rendition_TextMulti page(item.m_renditionTextMulti);
    // Reading a missing key gives FALSE. The three EXPECT_TRUE checks therefore also show that the
    // body ran.
    std::map<int, BOOL> on;
    EXPECT_EQ(RunPage(page,
                      [&](CPropertyPage& p) {
                          // The old choice is cleared first, because checking "Lined" through
                          // SetCheck would leave both radio buttons set.
                          Click(p, IDC_GIZMO_MULTI_NORMAL, false);
                          Click(p, IDC_GIZMO_MULTI_LINED, true);
                          for (int id : {IDC_GIZMO_MULTI_H, IDC_GIZMO_MULTI_GAPY, IDC_GIZMO_WORD_WRAP,
                                         IDC_GIZMO_MULTI_W, IDC_GIZMO_MULTI_GAPX, IDC_GIZMO_JOIN_TEXT})
                              on[id] = Enabled(p, id);
                      }),
              IDOK);
    EXPECT_TRUE(on[IDC_GIZMO_MULTI_H]);
    EXPECT_TRUE(on[IDC_GIZMO_MULTI_GAPY]);
    EXPECT_TRUE(on[IDC_GIZMO_WORD_WRAP]);
    // Lined text needs a line height and gap but no cell width, so the width controls and the
    // joining option stay greyed.
    EXPECT_FALSE(on[IDC_GIZMO_MULTI_W]);
    EXPECT_FALSE(on[IDC_GIZMO_MULTI_GAPX]);
    EXPECT_FALSE(on[IDC_GIZMO_JOIN_TEXT]);
    // The page was built on the item's own rendition, so OK shows up in the item directly.
    EXPECT_EQ(item.m_renditionTextMulti.m_mode, CGizmoBoxItemElt_Rendition_TextMulti::ModeLined);
}

TEST(GizmoPagesTest, RecordSourcesOfTheFormsKindAndRememberingGreysItsOptions)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CGizmoBoxItem item;
    auto* elt = item.GetDataElt(4);  // a text field
    // Set before the page is created, so that it opens with an alternative record and with sharing
    // on.
    elt->m_flags |= GIZMOOPT_ALTERNATIVE_RECORD | GIZMOOPT_SHARE;
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 4, reg);
    int count = 0;
    CString first;
    // Each starts as the opposite of what is expected, so a body that did not run would fail the
    // checks.
    BOOL shareOn = TRUE, rememberOn = FALSE;
    EXPECT_EQ(RunPage(*page,
                      [&](CPropertyPage& p) {
                          // FromHandlePermanent returns the object attached to the window, or null
                          // if there is none, and not a temporary wrapper. The cast to CMyComboBox
                          // is valid only for that object.
                          auto* sources = static_cast<CMyComboBox*>(
                              CWnd::FromHandlePermanent(p.GetDlgItem(IDC_GIZMO_RECORD_SOURCE)->m_hWnd));
                          ASSERT_NE(sources, nullptr);
                          count = sources->GetCount();
                          sources->GetLBText(0, first);
                          // Selected without a notification, so the page picks the choice up when
                          // OK reads its controls.
                          sources->SetCurSel(3);
                          Click(p, IDC_GIZMO_REMEMBER, false);
                          shareOn = Enabled(p, IDC_GIZMO_SHARE);
                          rememberOn = Enabled(p, IDC_GIZMO_REMEMBER);
                      }),
              IDOK);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(first, "Cavy 1");
    // What is stored is not the list index: entry 3 is kept as 23, which is 20 more.
    EXPECT_EQ(elt->m_recordSource, 23);
    // Turning remembering off greys the options that hang on it but not its own box, so the user
    // can turn it on again.
    EXPECT_TRUE(rememberOn);
    EXPECT_FALSE(shareOn);
    EXPECT_TRUE(elt->m_flags & GIZMOOPT_SHARE);  // greyed boxes keep their bits

    // The same item is given a second page for another source. It offers 180 records, nine times
    // the 20 of the text field above.
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> custom = CreateGizmoDataPage(item, 6, reg);
    RunPage(*custom, [&](CPropertyPage& p) {
        count = static_cast<CComboBox*>(CWnd::FromHandlePermanent(p.GetDlgItem(IDC_GIZMO_RECORD_SOURCE)->m_hWnd))
                    ->GetCount();
    });
    EXPECT_EQ(count, 180);
}

TEST(GizmoPagesTest, CountPageRefusesAMaximumBelowTheMinimum)
{
    CGizmoBoxItem item;
    // The cast is unchecked and relies on element 16 being the one that asks for a count.
    auto& elt = static_cast<CGizmoBoxItemElt_Data_TEXTFROMASKINT&>(*item.GetDataElt(16));
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 16, nullptr);
    CMessageBoxScript boxes;
    // The result is not examined, since the refusal is seen in the message box. With 10 typed as
    // the minimum and 5 as the maximum, the OK sent by RunPage sets off the check.
    RunPage(*page, [&](CPropertyPage& p) {
        TypeInto(p, IDC_GIZMO_MIN, "10");
        TypeInto(p, IDC_GIZMO_MAX, "5");
    });
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Maximum value must not be less than minimum"), 0);
    EXPECT_EQ(elt.m_maxValue, 5);  // read before the check refused it
}

// "List by:" offers the indexes a user sees of the alternative record's register: an index the
// register keeps to itself (untitled, "subset") is left out, and the first listed is the default.
TEST(GizmoPagesTest, ListByLeavesOutTheIndexesTheRegisterKeepsToItself)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    // "subset" has a title and is still left out, so its name alone decides. The two that remain
    // keep the order in which they were added, "d-name" before "d-date", which is not
    // alphabetical.
    for (const auto& [name, title] : {std::pair<const char*, const char*>{"subset", "Subset"},
                                      {"d-name", "By name"},
                                      {"x-internal", ""},
                                      {"d-date", "By date"}}) {
        CRegIndexDef def;
        def.m_strName = name;
        def.m_strTitle = title;
        reg->AddIndex(new CRegIndex(reg, def));
    }
    CGizmoBoxItem item;
    auto* elt = item.GetDataElt(4);
    // The list belongs to the alternative record, so the flag is set before the page is created.
    elt->m_flags |= GIZMOOPT_ALTERNATIVE_RECORD;
    elt->m_listBy = "x-internal";  // no longer offered: the default takes its place
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 4, reg);
    CStringArray offered;
    CString shown;
    EXPECT_EQ(RunPage(*page,
                      [&](CPropertyPage& p) {
                          auto* listBy = static_cast<CComboBox*>(p.GetDlgItem(IDC_GIZMO_LIST_BY));
                          for (int i = 0; i < listBy->GetCount(); ++i) {
                              CString name;
                              listBy->GetLBText(i, name);
                              offered.Add(name);
                          }
                          // Reads the text the box displays, which shows whether the default was
                          // really put in place of the stale name.
                          listBy->GetWindowText(shown);
                      }),
              IDOK);
    ASSERT_EQ(offered.GetSize(), 2);
    EXPECT_EQ(offered[0], "d-name");
    EXPECT_EQ(offered[1], "d-date");
    EXPECT_EQ(shown, "d-name");
    // The default is also stored on OK, so the stale "x-internal" does not survive in the element.
    EXPECT_EQ(elt->m_listBy, "d-name");
}

namespace {

// A register whose name field is formatted by the formats of a list the document keeps.
class CFormatHost : public CFieldValHost {
public:
    // Only the name field has formats, and they are found under the notes field. For other fields
    // 0 stands for no format field.
    EField GetFormatField(EField field) const override { return field == TK_NAME ? TK_NOTES : EField(0); }
    void GetTextFieldMasks(EField formatField, CStringArray& stringForms) const override
    {
        // Cleared before the field is checked, so a caller reusing its array gets an empty list
        // for a field without formats.
        stringForms.RemoveAll();
        if (formatField != TK_NOTES)
            return;
        // "Town" occurs in all three formats, and the elements are separated once by a comma and
        // once by a line break. Only Postcode, Street and Town may come out of it.
        for (const char* definition : {"Town-*-1, Postcode-*-0", "Street-*-1\nTown-*-1", "Town-*-"}) {
            CTextFieldMask mask;
            mask.m_strDefinition = definition;
            stringForms.Add(mask.ToString());
        }
    }
};
// The resolver is a plain function without a context argument, so the register it should recognise
// is passed through this variable.
CReg* s_formatReg = nullptr;
CFieldValHost* ResolveFormatHost(CReg* pReg)
{
    // Static, because the pointer returned is used after the function has ended.
    static CFormatHost host;
    // The null test comes first, as otherwise a null register would match while s_formatReg is
    // null. Other registers answer with their own host.
    if (pReg && pReg == s_formatReg)
        return &host;
    return pReg ? pReg->GetFieldValHost() : nullptr;
}

}  // namespace

// "Format element:" offers the element names of every format of the field's list, sorted and
// once each, after "(No Format Element)"; a stored name no format has stays in the edit field.
TEST(GizmoPagesTest, FormatElementsComeFromTheFieldsFormatsWhileFormatsAreOn)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    s_formatReg = reg;
    SetFieldValHostResolver(ResolveFormatHost);
    // The preference is shared by the whole program, so its value is kept and put back at the end.
    // The loop uses only EXPECT checks, which do not return early and skip that.
    const int maskFields = Prefs().m_nMaskFieldsEnabled;
    struct Case {
        int enabled;
        const char* stored;
        std::vector<std::string> offered;
        const char* shown;
        const char* stores;  // after choosing the last entry, when there is one
    } cases[] = {
        {1, "", {"(No Format Element)", "Postcode", "Street", "Town"}, "(No Format Element)", "Town"},
        {1, "County", {"(No Format Element)", "Postcode", "Street", "Town"}, "County", "Town"},
        {0, "Town", {}, "", "Town"},  // greyed, the stored name is kept
    };
    for (const Case& c : cases) {
        // Set before the page is created and filled, because the preference decides whether
        // formats are offered at all.
        Prefs().m_nMaskFieldsEnabled = c.enabled;
        CGizmoBoxItem item;
        auto* elt = item.GetDataElt(4);
        elt->m_formatElement = c.stored;
        std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 4, reg);
        std::vector<std::string> offered;
        CString shown;
        BOOL enabled = FALSE;
        RunPage(*page, [&](CPropertyPage& p) {
            auto& dataPage = static_cast<CGizmoBoxItemDlgPage_Data&>(p);
            // The item has no field chosen, so the page is told directly that its source is the
            // name field, the one with formats. UpdateControls then brings the controls into line
            // with it.
            dataPage.SetSourceField(TK_NAME, 0, reg);
            dataPage.UpdateControls();
            auto* combo = static_cast<CComboBox*>(p.GetDlgItem(IDC_GIZMO_FORMAT));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString name;
                combo->GetLBText(i, name);
                offered.push_back((LPCTSTR)name);
            }
            combo->GetWindowText(shown);
            enabled = Enabled(p, IDC_GIZMO_FORMAT);
            // In the first two cases this selects entry 3 of four, "Town". With formats off the
            // list is empty and the selection is left alone.
            if (combo->GetCount() > 0)
                combo->SetCurSel(combo->GetCount() - 1);
        });
        EXPECT_EQ(offered, c.offered) << c.stored;
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(enabled, !c.offered.empty()) << c.stored;
        // "County" is replaced only because another entry was chosen. In the last case nothing
        // could be chosen, and "Town" is still there after OK.
        EXPECT_EQ(elt->m_formatElement, c.stores) << c.stored;
    }
    Prefs().m_nMaskFieldsEnabled = maskFields;
    s_formatReg = nullptr;  // the resolver now answers as the registers' own does
}
