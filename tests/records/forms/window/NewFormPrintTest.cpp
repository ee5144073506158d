// Every choice of Form > New Form for each of the nine record kinds, made as a user makes it in
// the wizard (the form's type, name and template, then the template's own layout and style) and
// printed from the form pane for a sample record of the new database with the sample records:
// each shows its record's values, leaves no field code, bracket expression, term or typesetter
// code of its definition unexpanded and draws no words over others. A custom form's details box, changed in Design Mode through Box
// Properties, prints what was ticked, under the record's name.
#include "platform/base/MessageBox.h"
#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/DetailsBoxDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/typeset/ids/StyleConfigDialogs.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "registers/FormMapMgr.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/MyDialog.h"

#include "forms/DocForm.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/window/DocFormView.h"

#include "tests/forms/window/FormWindowFixture.h"

#include "SampleForms.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using sampleforms::kKinds;
using sampleforms::Shows;
using sampleforms::SKindCase;

const std::regex kTypesetterCode(R"(\\?\{[A-Za-z][^{}\n]*\})");

// A choice of the New Form wizard: the form's type, the template and, in the template's own
// wizard, the layout (parts joined by " - " as the layout tree nests them; empty: the wizard's
// first choice), with what the form must show of the record (any one; none for a form of fixed
// texts).
struct SWizardChoice {
    int type = FORMTYPE_DOCUMENT;
    CString templateName;
    CString layout;
    CString style;  // the style's name in the wizard (empty: the wizard's first choice)
    std::vector<std::string> shows;
    // What the form must show comes from the field codes its definition holds (the record's
    // names when it holds none).
    bool byCodes = false;
};

// The values of the record's field codes that a form definition holds, as they print: plain
// texts of a few letters at least (a code whose value carries markup or is a bare number is
// left out).
std::vector<std::string> CodeValues(CReg& reg, int entry, const CString& definition)
{
    std::vector<std::string> values;
    const std::string text(definition.GetString(), size_t(definition.GetLength()));
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const size_t close = text.find('>', open);
        if (close == std::string::npos)
            break;
        const std::string code = text.substr(open + 1, close - open - 1);
        if ((open > 0 && text[open - 1] == '\\') || code.empty() ||
            !std::isalpha(static_cast<unsigned char>(code[0])) ||
            code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789,") !=
                std::string::npos)
            continue;
        CString value = reg.ExpandFieldTokens(entry, CString(("<" + code + ">").c_str()));
        value.Trim();
        const std::string v = value.GetString();
        if (v.size() >= 3 && v.find_first_of("{[<~!") == std::string::npos &&
            std::any_of(v.begin(), v.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            values.push_back(v);
    }
    return values;
}

// Selects the layout in the template wizard's tree, following its nesting to the leaf (which
// reads the layout's whole name).
bool SelectLayoutInTree(CTreeCtrl& tree, const CString& layout)
{
    CString rest = layout;
    for (HTREEITEM h = tree.GetRootItem(); h;) {
        const CString text = tree.GetItemText(h);
        if (text == rest || text == layout) {
            tree.SelectItem(h);
            return true;
        }
        if (rest.Find(text + " - ") == 0) {
            rest = rest.Mid(text.GetLength() + 3);
            h = tree.GetChildItem(h);
        } else {
            h = tree.GetNextSiblingItem(h);
        }
    }
    return false;
}

// Works the New Form wizard as a user does: the type and the name on the first page, the
// template on the second, Continue; then the template's wizard: the layout and OK, and each
// further step of it finished as it comes.
class CNewFormUser {
public:
    CNewFormUser(const SWizardChoice& choice, const CString& name) : m_choice(choice), m_name(name)
    {
        m_previous = SetMyDialogInitHook([this](CWnd& w) { Answer(w); });
    }
    ~CNewFormUser() { SetMyDialogInitHook(m_previous); }
    bool m_bLayoutChosen = false;
    bool m_bStyleChosen = false;
    int m_nSteps = 0;

private:
    void Answer(CWnd& w)
    {
        if (w.GetStyle() & WS_CHILD)
            return;  // a page of a sheet
        auto* pSheet = dynamic_cast<CPropertySheet*>(&w);
        if (m_nSteps++ == 0) {
            ASSERT_NE(pSheet, nullptr);
            CWnd& page = *pSheet->GetActivePage();
            static const int radios[] = {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_TEXT, IDC_NEW_FORM_HTML};
            for (int i = 0; i < 3; ++i)
                static_cast<CButton*>(page.GetDlgItem(radios[i]))
                    ->SetCheck(i == m_choice.type ? BST_CHECKED : BST_UNCHECKED);
            page.GetDlgItem(IDC_NEW_FORM_NAME)->SetWindowText(m_name);
            pSheet->PressButton(PSBTN_NEXT);
            CWnd& content = *pSheet->GetActivePage();
            auto* pList = static_cast<CListBox*>(content.GetDlgItem(IDC_NEW_FORM_TEMPLATES));
            ASSERT_GE(pList->SelectString(-1, m_choice.templateName), 0) << m_choice.templateName.GetString();
            pSheet->PressButton(PSBTN_FINISH);
            return;
        }
        if (pSheet) {
            pSheet->PressButton(PSBTN_FINISH);
            if (pSheet->GetSafeHwnd() && pSheet->ContinueModal())
                pSheet->PressButton(PSBTN_OK);
            return;
        }
        if (!m_choice.layout.IsEmpty() && !m_bLayoutChosen) {
            if (auto* pTree = static_cast<CTreeCtrl*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT_TREE))) {
                m_bLayoutChosen = SelectLayoutInTree(*pTree, m_choice.layout);
            } else if (auto* pCombo = static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT))) {
                const int at = pCombo->FindStringExact(-1, m_choice.layout);
                m_bLayoutChosen = at >= 0;
                pCombo->SetCurSel(at);
                w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FORM_TEMPLATE_LAYOUT, CBN_SELCHANGE),
                              LPARAM(pCombo->GetSafeHwnd()));
            }
        }
        if (!m_choice.style.IsEmpty() && !m_bStyleChosen)
            if (auto* pCombo = static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_STYLE))) {
                const int at = pCombo->FindStringExact(-1, m_choice.style);
                m_bStyleChosen = at >= 0;
                pCombo->SetCurSel(at);
                w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FORM_TEMPLATE_STYLE, CBN_SELCHANGE),
                              LPARAM(pCombo->GetSafeHwnd()));
            }
        w.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(w.GetSafeHwnd(), IDOK)));
    }

    SWizardChoice m_choice;
    CString m_name;
    MyDialogInitHook m_previous;
};

// The kind of a custom form's box definition ("D", "P", "RA" ...) and the link it reads its
// record through (empty: the record itself).
void BoxKindAndLink(const CString& definition, CString& kind, CString& link)
{
    CStringArray fields;
    for (int start = 0;;) {
        const int semi = definition.Find(';', start);
        fields.Add(definition.Mid(start, semi < 0 ? definition.GetLength() - start : semi - start));
        if (semi < 0)
            break;
        start = semi + 1;
    }
    kind = fields.GetSize() > 5 ? fields[5] : CString();
    // A picture's source comes first; a details box has its style letter and an ancestors box
    // its generations before the link.
    const int at = kind == "P" ? 6 : 7;
    link = fields.GetSize() > at ? fields[at] : CString();
}

// Whether a document form holds a box that shows the record (details, ancestors, a picture).
bool HoldsRecordBox(const CString& definition)
{
    CDocForm form;
    if (!form.LoadFromString(definition))
        return true;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        if (CString("dcrp").Find(form.GetBox(i)->GetKindLetter()) >= 0)
            return true;
    return false;
}

class NewFormPrintTest : public ::testing::TestWithParam<SKindCase> {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    CReg& Reg() { return m_db.Reg(GetParam().reg); }

    // Every choice of the wizard for the kind: each template of each type at its first choice,
    // each layout of a template that offers a few, and for the custom form each box of its
    // palette alone.
    std::vector<SWizardChoice> Choices(int entry, const std::vector<std::string>& names)
    {
        const CEntConfig& config = *Reg().GetConfig();
        std::vector<SWizardChoice> choices;
        for (int type = FORMTYPE_DOCUMENT; type <= FORMTYPE_HTML; ++type)
            for (int i = 0; i < config.GetFormTemplateCount(type); ++i) {
                CFormTemplate& tmpl = *config.GetFormTemplate(type, i);
                // A new merge form is a page of empty merge fields for the user to lay out.
                const bool bMerge = dynamic_cast<CGizmoDocFormTemplate*>(&tmpl) != nullptr;
                SWizardChoice choice{
                    type, tmpl.GetName(), CString(), CString(), bMerge ? std::vector<std::string>() : names, !bMerge};
                if (auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(&tmpl)) {
                    for (int box = 0; box < pCustom->m_boxDefs.GetSize(); ++box) {
                        if (pCustom->m_neverInBody & (1u << box))
                            continue;
                        choice.layout = pCustom->GetOneBoxLayoutName(-1, box);
                        CString kind, link;
                        BoxKindAndLink(pCustom->m_boxDefs[box], kind, link);
                        choice.shows.clear();
                        choice.byCodes = false;
                        const CString who = link.IsEmpty() ? CString() : link;
                        if (kind == "D" || kind == "P") {
                            if (link.IsEmpty())
                                choice.shows = names;
                            else
                                choice.shows = {Reg().ExpandFieldTokens(entry, "<" + who + "Name>").GetString()};
                        } else if (kind == "CA") {
                            // The names on the rings are drawn as outlines: the centre names the record.
                            choice.shows = link.IsEmpty()
                                               ? names
                                               : std::vector<std::string>{
                                                     Reg().ExpandFieldTokens(entry, "<" + who + "Name>").GetString()};
                        } else if (kind == "RA") {
                            for (const char* parent : {"FatherName>", "MotherName>"})
                                if (CString v = Reg().ExpandFieldTokens(entry, "<" + who + parent); !v.IsEmpty())
                                    choice.shows.push_back(v.GetString());
                        }
                        choices.push_back(choice);
                    }
                    continue;
                }
                // Each layout of a template that offers a few; the many layouts of a pedigree
                // template are its stock forms, which the kind's own forms print.
                tmpl.CallSetUpIfNoLayouts();
                CStringArray layouts;
                CArray<int, int> numbers;
                tmpl.GetAllLayouts(layouts, numbers);
                CArray<int, int> styleNumbers;
                CStringArray styles;
                config.GetSampleFormGroups(&tmpl, styleNumbers, styles);
                choices.push_back(choice);
                for (INT_PTR n = 1; layouts.GetSize() <= 10 && n < layouts.GetSize(); ++n) {
                    choices.push_back(choice);
                    choices.back().layout = layouts[n];
                }
                // A text template's wizard offers its styles as layouts.
                for (INT_PTR n = 1; type == FORMTYPE_DOCUMENT && styles.GetSize() <= 10 && n < styles.GetSize(); ++n) {
                    choices.push_back(choice);
                    choices.back().style = styles[n];
                }
            }
        return choices;
    }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_P(NewFormPrintTest, EveryChoiceOfTheNewFormWizardPrintsTheRecord)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const SKindCase& k = GetParam();
    const int entry = m_db.FindRecord(k);
    ASSERT_NE(entry, ENTRY_NONE) << k.kind;
    const std::vector<std::string> names = m_db.Names(k, entry);
    int made = 0;
    for (const SWizardChoice& choice : Choices(entry, names)) {
        CString name;
        name.Format("Test - Choice %d", made + 1);
        CString what;
        what.Format("%s form, %s",
                    choice.type == FORMTYPE_DOCUMENT ? "document"
                    : choice.type == FORMTYPE_TEXT   ? "text"
                                                     : "HTML",
                    choice.templateName.GetString());
        what += (choice.layout.IsEmpty() ? CString() : " / " + choice.layout) +
                (choice.style.IsEmpty() ? CString() : " / style " + choice.style);
        CMessageBoxScript hints;
        CUserFormsDlg forms(&Reg(), &m_db.Frame());
        forms.CopyFromReg();
        int kind = -1;
        CString madeName;
        {
            CNewFormUser user(choice, name);
            ASSERT_TRUE(forms.RunNewFormWizard(&m_db.Frame(), kind, madeName)) << k.kind << ": " << what.GetString();
            EXPECT_TRUE(choice.layout.IsEmpty() || user.m_bLayoutChosen) << k.kind << ": " << what.GetString();
            EXPECT_TRUE(choice.style.IsEmpty() || user.m_bStyleChosen) << k.kind << ": " << what.GetString();
        }
        forms.TakeIntoReg(FALSE);
        ++made;

        CString file;
        file.Format("%s-new-%d", k.kind, made);
        const sampleforms::SPrinted printed = m_db.ShowAndPrint(k.reg, kind, madeName, entry, file.GetString());
        // A PDF, or the HTML page the view shows; a new merge form's page has no words yet.
        ASSERT_FALSE(printed.pdf.empty() && printed.text.empty())
            << k.kind << ": " << what.GetString() << " printed nothing";
        const std::string& text = printed.text;
        std::vector<std::string> shows = choice.shows;
        CString definition;
        if (choice.byCodes && Reg().GetUserFormMapMgr(kind)->m_definitions.Lookup(madeName, definition)) {
            if (std::vector<std::string> values = CodeValues(Reg(), entry, definition); !values.empty())
                shows = values;
            else if (kind == FORMTYPE_DOCUMENT && !HoldsRecordBox(definition))
                shows.clear();  // a blank letter: its logo alone
        }
        bool found = shows.empty();
        for (const std::string& w : shows)
            found = found || Shows(text, w);
        EXPECT_TRUE(found) << k.kind << ": " << what.GetString() << " does not show " << (shows.empty() ? "" : shows[0])
                           << "\n"
                           << text.substr(0, 1500);
        for (const char* left : {"[e,", "[m", "<$", "unable to display"})
            EXPECT_EQ(text.find(left), std::string::npos)
                << k.kind << ": " << what.GetString() << " shows " << left << "\n"
                << text.substr(0, 1500);
        // No typesetter code (a title's highlight style read as text) and no words drawn over others.
        if (std::smatch m; std::regex_search(text, m, kTypesetterCode))
            ADD_FAILURE() << k.kind << ": " << what.GetString() << " shows a typesetter code: " << m.str();
        for (const sampleforms::SCoveredWord& c : printed.covered)
            ADD_FAILURE() << k.kind << ": " << what.GetString() << " page " << c.page << ": '" << c.first
                          << "' is drawn over '" << c.second << "'";
        // No field code the register did not know ("!RaduName") and no term left between tildes.
        for (size_t at = text.find_first_of("!~"); at != std::string::npos; at = text.find_first_of("!~", at + 1)) {
            const size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", at + 1);
            const size_t letters = (end == std::string::npos ? text.size() : end) - at - 1;
            const bool bTerm = text[at] == '~' && letters > 0 && end != std::string::npos && text[end] == '~';
            const bool bCode = text[at] == '!' && letters > 1 && (at == 0 || text[at - 1] != '<');
            EXPECT_FALSE(bTerm || bCode) << k.kind << ": " << what.GetString() << " shows " << text.substr(at, 40);
        }
        Reg().GetUserFormMapMgr(kind)->m_definitions.RemoveKey(madeName);
    }
    EXPECT_GE(made, 5) << k.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewFormPrintTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.kind); });

namespace {
using NewFormDesignTest = NewFormPrintTest;

// Ticks the options of the style sheet's tree named (their names as the tree shows them).
void TickOptions(CWnd& sheet, const std::vector<CString>& names)
{
    auto* pOptions = static_cast<CPropertySheet&>(sheet).GetPage(0);
    ASSERT_NE(pOptions, nullptr);
    auto* pTree = static_cast<CTreeCtrl*>(pOptions->GetDlgItem(IDC_STYLE_OPTIONS_TREE));
    ASSERT_NE(pTree, nullptr);
    for (const CString& name : names) {
        bool ticked = false;
        for (HTREEITEM g = pTree->GetRootItem(); g; g = pTree->GetNextSiblingItem(g))
            for (HTREEITEM h = g; h; h = h == g ? pTree->GetChildItem(g) : pTree->GetNextSiblingItem(h))
                if (!ticked && pTree->GetItemText(h) == name)
                    ticked = pTree->SetCheck(h, TRUE) != FALSE;
        EXPECT_TRUE(ticked) << name.GetString();
    }
}
}  // namespace

// Design Mode > Box Properties > Details > Change... on the details box of a form made with New
// Form: the fields ticked in the style's sheet, with their labels, are what the box then prints.
TEST_P(NewFormDesignTest, TheDetailsStyleChosenInBoxPropertiesChangesTheBox)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const int entry = m_db.FindRecord(GetParam());
    ASSERT_NE(entry, ENTRY_NONE);
    CMessageBoxScript hints({IDYES, IDYES, IDYES});
    SWizardChoice choice;
    choice.templateName = "Custom Form";
    choice.layout = ExpandTerms("No header - Body-1 Box - ~Animal~'s Details");
    CUserFormsDlg forms(&Reg(), &m_db.Frame());
    forms.CopyFromReg();
    int kind = -1;
    CString name;
    {
        CNewFormUser user(choice, "Test - Review Card");
        ASSERT_TRUE(forms.RunNewFormWizard(&m_db.Frame(), kind, name));
        ASSERT_TRUE(user.m_bLayoutChosen);
    }
    forms.TakeIntoReg(FALSE);

    CDocFormView* pView = m_db.ShowDocForm(GetParam().reg, name, entry);
    const auto run = [pView](UINT id) { pView->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); };
    run(ID_FORM_DESIGN_MODE);
    // The form's one box is selected.
    ASSERT_TRUE(pView->GetDesignForm());
    ASSERT_EQ(pView->GetDesignForm()->GetBoxCount(), 1);
    EXPECT_EQ(pView->GetFormWnd().GetSelectedBox(), pView->GetDesignForm()->GetBox(0)->m_data.m_name);
    const CString sex = ExpandTerms("~Sex~"), breed = ExpandTerms("~BreedGroup~");
    DialogSteps steps({[](CWnd& sheet) {
                           CWnd& page = *static_cast<CPropertySheet&>(sheet).GetActivePage();
                           page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DETAILS_BOX_CHANGE, BN_CLICKED),
                                            LPARAM(page.GetDlgItem(IDC_DETAILS_BOX_CHANGE)->GetSafeHwnd()));
                           static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
                       },
                       [&](CWnd& styleSheet) {
                           TickOptions(styleSheet, {"Include Field Labels", sex, breed});
                           static_cast<CPropertySheet&>(styleSheet).PressButton(PSBTN_OK);
                       }});
    run(ID_DOCFORM_BOX_PROPERTIES);
    EXPECT_EQ(steps.Done(), 2u);
    run(ID_FORM_DESIGN_MODE);  // leaving keeps the change
    pView->DestroyWindow();

    const sampleforms::SPrinted printed =
        m_db.ShowAndPrint(GetParam().reg, FORMTYPE_DOCUMENT, name, entry, "Animals-details-changed");
    for (const CString& field : {sex, breed}) {
        const CString value = Reg().ExpandFieldTokens(entry, field == sex ? "<Sex>" : "<Breed>");
        EXPECT_TRUE(Shows(printed.text, (field + ": " + value).GetString())) << field.GetString() << "\n"
                                                                             << printed.text;
    }

    // The details follow the name at the top of the box, inside its border: the printed lines
    // inside the border are one block, no gap between them more than a few lines high.
    const printtest::CGreyPage page = printtest::RenderFirstPage(printed.pdf, 100);
    ASSERT_GT(page.width, 0);
    // Ink, the thin border's grey included.
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(page.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(page.width, x1); ++x)
                n += page.pixels[size_t(y) * size_t(page.width) + size_t(x)] < 200;
        return n;
    };
    // The border: the outermost rows and columns more than half dark.
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < page.height; ++y)
        if (darkIn(0, y, page.width, y + 1) > page.width / 2)
            (top < 0 ? top : bottom) = y;
    for (int x = 0; x < page.width; ++x)
        if (darkIn(x, 0, x + 1, page.height) > page.height / 2)
            (left < 0 ? left : right) = x;
    ASSERT_TRUE(top >= 0 && bottom > top + 100 && left >= 0 && right > left + 100)
        << top << " " << bottom << " " << left << " " << right;
    // The border is a line or two thick: the rows of text start and end clear of it.
    std::vector<int> rows;
    for (int y = top + 3; y < bottom - 2; ++y)
        if (darkIn(left + 3, y, right - 2, y + 1) > 0)
            rows.push_back(y);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(darkIn(left + 3, top + 2, right - 2, top + 3), 0) << "text on the top border";
    EXPECT_EQ(darkIn(left + 3, bottom - 2, right - 2, bottom - 1), 0) << "text on the bottom border";
    int widestGap = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        widestGap = std::max(widestGap, rows[i] - rows[i - 1]);
    EXPECT_LT(widestGap, 60) << "the details are " << widestGap << " rows below the text above them";
}

INSTANTIATE_TEST_SUITE_P(Animals, NewFormDesignTest, ::testing::Values(kKinds[1]),
                         [](const ::testing::TestParamInfo<SKindCase>&) { return std::string("Animals"); });
