// Every form a new database with the sample records gives each of the nine record kinds, and a
// form of each of the kind's text templates made as New Form makes it, as a user meets them:
// listed by the form pane's Display button, shown for a sample record and printed from the form
// pane to a PDF that poppler reads back. Each print names the record, shows no field code or
// bracket expression left unexpanded and no picture the program failed to find; the HTML forms,
// which are not printed, name the record in the page the view shows.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WindowDC.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "registers/BulkChange.h"
#include "registers/CurrentForm.h"
#include "registers/FormHierarchy.h"
#include "registers/FormMapMgr.h"

#include "ui/MyDialog.h"

#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "forms/window/HtmlFormView.h"
#include "forms/window/TextFormView.h"
#include "print/PrinterConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/window/FormWindowFixture.h"
#include "tests/print/PrintTestSupport.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A record kind, the tokens whose values name its record (a form shows at least one of them),
// and what a sample record must hold to be printed: every form has something to show of it.
struct SKindCase {
    int reg;
    const char* kind;
    std::vector<const char*> names;
    const char* mustHave;  // a token of the record that must not be empty
};

const SKindCase kKinds[] = {
    {breg_contacts, "Contacts", {"<Surname>"}, "<Address>"},
    // An animal with a picture, for the forms that show its pictures.
    {breg_animals, "Animals", {"<Name>"}, "<PictureFileName1>"},
    {breg_matings, "Matings", {"<FatherName>", "<MotherName>"}, "<MotherName>"},
    {breg_vaccinations, "Vaccinations", {"<RaduName>"}, "<VetFullName>"},
    {breg_trialmatings, "TrialMatings", {"<FatherName>", "<MotherName>"}, "<FatherName>"},
    {breg_vetrecs, "VetRecords", {"<RaduName>"}, "<VetFullName>"},
    {breg_appts, "Appointments", {"<Description>"}, "<RaduName>"},
    // An income record: the invoice forms print a warning alone for an expense.
    {breg_accts, "Accounts", {"<ContactSurname>", "<RaduName>"}, "<GrossIncome>"},
    {breg_showings, "Shows", {"<RaduName>"}, "<JudgeFullName>"},
};

// The sample forms that explain field codes by examples their kind fixes, which are not the
// record's name: the values they show instead (null: the text is fixed and shows none, so its
// opening words).
struct SExplainingForm {
    int reg;
    const char* form;
    const char* shows;
};
const SExplainingForm kExplainingForms[] = {
    {breg_contacts, "Letter - Sample Letter", nullptr},
    // The pictures alone, each under its file's name.
    {breg_animals, "Record Details - All Pictures", "<PictureFileName1>"},
    // The pair is named in the clause on the nesting period; the owners always.
    {breg_matings, "Agreements - Mating Agreement", "<MotherOwnerFullName>"},
    {breg_matings, "Letter - Sample Letter", "<FatherBreederFullName>"},
    {breg_matings, "Agreements - New Agreement", "<FatherBreederFullName>"},
    {breg_matings, "Agreement - Mating Agreement, Fancy Style", "<FatherBreederFullName>"},
    {breg_accts, "Invoice - Sample Invoice", "<Date>"},
};

// The words of a text in lower case.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words(1);
    for (char c : text)
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += char(std::tolower(static_cast<unsigned char>(c)));
        }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// Whether the page shows the name: its words in their order, though a name set in small
// capitals, wrapped over lines or set beside other columns comes between other words.
bool Shows(const std::string& page, const std::string& name)
{
    std::string squeezed;
    for (const std::string& w : Words(page))
        squeezed += w;
    size_t at = 0;
    for (const std::string& w : Words(name)) {
        at = squeezed.find(w, at);
        if (at == std::string::npos)
            return false;
        at += w.size();
    }
    return !Words(name).empty();
}

class KindFormsPrintTest : public ::testing::TestWithParam<SKindCase> {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        // The kinds' labels in the program's own words, before the kinds build their schemas.
        LoadDefaultTerminology(GetProgramFolder());
        InstallFormWindows();
        InstallTextForms();
        InstallTextFormWindows();
        InstallHtmlFormWindows();
        InstallKindFormTemplates();
    }
    void SetUp() override
    {
        m_host.m_starts = {CPvDocHost::startSampleData};
        m_doc.SetHost(&m_host);
        CMessageBoxScript script;
        ASSERT_TRUE(m_doc.OnNewDocument());
        auto& printers = m_doc.GetPrinterConfigMapMgr()->m_definitions;
        printers.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
        printers.SetAt("Default-Landscape", printtest::PdfConfig("", DMORIENT_LANDSCAPE).SaveToString());
        printers.SetAt("Default-Envelope", printtest::PdfConfig().SaveToString());
        printers.SetAt("Default-Labels", printtest::PdfConfig("Avery L7160").SaveToString());
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 700, 600), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
    }

    CReg& Reg() { return *m_doc.GetReg(GetParam().reg); }

    // The first record of the kind's main index that holds what the case asks for.
    int SampleRecord()
    {
        CRegIndex* pAll = Reg().FindIndex("");
        for (int i = 0; pAll && i < pAll->GetCount(); ++i) {
            const int entry = pAll->GetEntryAt(i);
            if (!Reg().ExpandFieldTokens(entry, GetParam().names[0]).IsEmpty() &&
                !Reg().ExpandFieldTokens(entry, GetParam().mustHave).IsEmpty())
                return entry;
        }
        return ENTRY_NONE;
    }

    // The forms the Display button lists, by form type and name.
    std::set<std::pair<int, std::string>> Listed()
    {
        std::set<std::pair<int, std::string>> listed;
        std::vector<CFormHierarchyNode*> open = {&Reg().GetFormHierarchy().GetRoot()};
        while (!open.empty()) {
            CFormHierarchyNode* pNode = open.back();
            open.pop_back();
            if (pNode->IsLeaf())
                listed.insert({pNode->m_nFormType, pNode->m_strText.GetString()});
            for (auto& child : pNode->m_children)
                open.push_back(child.get());
        }
        return listed;
    }

    // Every dialog the print brings up answered as a user would: the selected record, then OK;
    // a question (lines too long for the page) answered Yes.
    std::string PrintShownForm(CEntFormView& view, const char* file)
    {
        const std::string pdf = printtest::TempPath(file);
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        CMessageBoxScript questions({IDYES});
        const MyDialogInitHook before = SetMyDialogInitHook([](CWnd& w) {
            if (auto* pScope = static_cast<CComboBox*>(w.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE)))
                for (int i = 0; i < pScope->GetCount(); ++i)
                    if (pScope->GetItemData(i) == DWORD_PTR(CMultipleEntryScope::scopeSelected))
                        pScope->SetCurSel(i);
            w.SendMessage(WM_COMMAND, IDOK);
        });
        view.OnCmdMsg(ID_FORM_PRINT, CN_COMMAND, nullptr, nullptr);
        SetMyDialogInitHook(before);
        SetPdfOutputFileAsker(previous);
        for (const auto& asked : questions.GetAsked())
            EXPECT_NE(asked.text.Find("too long for the available page width"), -1) << file << ": " << asked.text;
        if (!printtest::FileExists(pdf))
            return std::string();
        printtest::KeepForViewing(pdf, file);
        return printtest::RunTool({"pdftotext", pdf, "-"});
    }

    // The text the user gets of the form of the type shown for the record: its PDF, or for an
    // HTML form the page the view shows.
    std::string ShowAndPrint(int nType, const CString& name, int entry, const std::string& file)
    {
        SetCurrentFormName(Reg(), nType, name);
        std::string text;
        if (nType == FORMTYPE_DOCUMENT) {
            auto* pView = new CDocFormView;
            EXPECT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_frame, 1));
            pView->SetRecord(&Reg(), &Reg(), entry);
            pView->RecalcLayout();
            EXPECT_EQ(pView->GetDisplayedFormName(), name);
            text = PrintShownForm(*pView, (file + ".pdf").c_str());
            pView->DestroyWindow();
        } else {
            CLineFormView* pView = nType == FORMTYPE_TEXT ? static_cast<CLineFormView*>(new CTextFormView)
                                                          : static_cast<CLineFormView*>(new CHtmlFormView);
            EXPECT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_frame, 1));
            pView->SetRecord(&Reg(), &Reg(), entry);
            pView->ShowForm(name);
            {
                CClientDC dc(&pView->GetFormWnd());
                EXPECT_TRUE(pView->GetFormWnd().Layout(&dc)) << name.GetString();
            }
            text = nType == FORMTYPE_TEXT ? PrintShownForm(*pView, (file + ".pdf").c_str())
                                          : std::string(pView->GetFormWnd().GetText().GetString());
            pView->DestroyWindow();
        }
        return text;
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    CWnd m_frame;
};

}  // namespace

TEST_P(KindFormsPrintTest, EveryFormAndTextTemplateIsListedAndPrintsTheRecord)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const SKindCase& k = GetParam();
    const int entry = SampleRecord();
    ASSERT_NE(entry, ENTRY_NONE) << k.kind;
    std::vector<std::string> names;
    for (const char* token : k.names)
        if (const CString value = Reg().ExpandFieldTokens(entry, token); !value.IsEmpty())
            names.push_back(value.GetString());

    // A form of each text template, as New Form makes it with the template's first choices.
    const CEntConfig& config = *Reg().GetConfig();
    for (int i = 0; i < config.GetFormTemplateCount(FORMTYPE_TEXT); ++i) {
        CFormTemplate& tmpl = *config.GetFormTemplate(FORMTYPE_TEXT, i);
        CString definition;
        int number = -1;
        tmpl.GenerateFormDefinition(0, &Reg(), *tmpl.CreateChoice(CString(), -1), definition, number, CString());
        Reg().GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.SetAt("New " + tmpl.GetName(), definition);
    }
    Reg().m_formHierarchy.RemoveAll();

    const std::set<std::pair<int, std::string>> listed = Listed();
    int shown = 0;
    for (int type = FORMTYPE_DOCUMENT; type <= FORMTYPE_HTML; ++type) {
        const auto& forms = Reg().GetUserFormMapMgr(type)->m_definitions;
        for (POSITION pos = forms.GetStartPosition(); pos;) {
            CString name, definition;
            forms.GetNextAssoc(pos, name, definition);
            EXPECT_TRUE(listed.count({type, name.GetString()}))
                << k.kind << ": " << name.GetString() << " is not listed";
            CString file;
            file.Format("%s-%d-%s", k.kind, type, name.GetString());
            file.Remove(' ');
            file.Remove(',');
            file.Remove('/');
            const std::string text = ShowAndPrint(type, name, entry, file.GetString());
            ++shown;
            ASSERT_FALSE(text.empty()) << k.kind << ": " << name.GetString() << " printed nothing";
            // What the form must show: one of the record's names, or what its explanation shows.
            std::vector<std::string> wanted = names;
            for (const SExplainingForm& e : kExplainingForms)
                if (e.reg == k.reg && name == e.form)
                    wanted = {e.shows ? Reg().ExpandFieldTokens(entry, e.shows).GetString()
                                      : "This is an example of the type of form"};
            bool found = false;
            for (const std::string& w : wanted)
                found = found || Shows(text, w);
            EXPECT_TRUE(found) << k.kind << ": " << name.GetString() << " does not show " << wanted[0] << "\n"
                               << text.substr(0, 1500);
            for (const char* left : {"[e,", "[m", "<$", "unable to display"})
                EXPECT_EQ(text.find(left), std::string::npos)
                    << k.kind << ": " << name.GetString() << " shows " << left << "\n"
                    << text.substr(0, 1500);
        }
    }
    EXPECT_GE(shown, 5) << k.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindFormsPrintTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.kind); });
