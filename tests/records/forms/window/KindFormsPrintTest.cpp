// Every form a new database with the sample records gives each of the nine record kinds, and a
// form of each of the kind's text templates made as New Form makes it, as a user meets them:
// listed by the form pane's Display button, shown for a sample record and printed from the form
// pane to a PDF that poppler reads back. The sample animals carry their titles in the titles'
// highlight styles and their pictures beside the program. Each print names the record and shows
// nothing of the markup it was made from: no field code or bracket expression left unexpanded,
// no typesetter code, no term between tildes, no field's key for its caption, no blank before a
// comma, no picture the program failed to find, and no words drawn over others. The HTML forms,
// which are not printed, are read in the page the view shows.
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/FormHierarchy.h"
#include "registers/FormMapMgr.h"

#include "forms/TextForm.h"

#include "SampleForms.h"

#include <cctype>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using sampleforms::kKinds;
using sampleforms::Shows;
using sampleforms::SKindCase;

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
    {breg_animals, "Record Details - All Pictures", "<PictureFileName1,filename>"},
    // The pair is named in the clause on the nesting period; the owners always.
    {breg_matings, "Agreements - Mating Agreement", "<MotherOwnerFullName>"},
    {breg_matings, "Letter - Sample Letter", "<FatherBreederFullName>"},
    {breg_matings, "Agreements - New Agreement", "<FatherBreederFullName>"},
    {breg_matings, "Agreement - Mating Agreement, Fancy Style", "<FatherBreederFullName>"},
    {breg_accts, "Invoice - Sample Invoice", "<Date>"},
};

// The forms that explain field codes by showing them, each with an example of what it stands for.
const char* const kShowingFieldCodes[] = {"Letter - Sample Letter",
                                          "Agreements - New Agreement",
                                          "Agreement - Sale Agreement, Fancy Style",
                                          "Agreement - Mating Agreement, Fancy Style",
                                          "Invoice - Sample Invoice",
                                          "New Custom Form"};
// The tags of the HTML pages the forms make: any other name in angle brackets is a field code.
const std::set<std::string> kHtmlTags = {
    "a",     "b",     "big",  "blockquote", "body",  "br",    "caption", "center", "code",   "col",   "colgroup", "div",
    "em",    "font",  "h1",   "h2",         "h3",    "h4",    "head",    "hr",     "html",   "i",     "img",      "li",
    "link",  "meta",  "nobr", "ol",         "p",     "pre",   "small",   "span",   "strong", "style", "sub",      "sup",
    "table", "tbody", "td",   "th",         "thead", "title", "tr",      "tt",     "u",      "ul"};

// What a page must not show, each with what it is.
struct SLeftOver {
    const char* pattern;
    const char* what;
    bool fieldCode;  // a field code: the forms that explain field codes show them
};
const SLeftOver kLeftOvers[] = {
    {R"(\[e,|\[m)", "a bracket expression", false},
    {R"(<\$|</?[A-Za-z^@][A-Za-z0-9_]*([ ,][^<>\n]*)?>)", "a field code", true},
    {R"(\\?\{[A-Za-z][^{}\n]*\})", "a typesetter code", false},
    {R"(~[A-Za-z_]+~)", "a term", false},
    {R"(\w ,)", "a blank before a comma", false},
    {R"(unable to display)", "a picture not found", false},
};

class KindFormsPrintTest : public ::testing::TestWithParam<SKindCase> {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    CReg& Reg() { return m_db.Reg(GetParam().reg); }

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

    // A caption made of a key of the kind's fields whose name is not that key: such a line
    // shows the key where the field's name belongs.
    std::regex KeyCaptions()
    {
        std::string keys;
        const CEntConfig& config = *Reg().GetConfig();
        for (INT_PTR i = 0; i < config.m_fields.GetSize(); ++i) {
            const CString key = config.GetFieldDescriptionLine(config.m_fields[i], 3);
            const CString label = ExpandTerms(config.GetFieldDescriptionLine(config.m_fields[i], 0));
            if (!key.IsEmpty() && label.Find(key) < 0)
                keys += (keys.empty() ? "" : "|") + std::string(key.GetString());
        }
        return std::regex("(^|\\s)(" + keys + "):");
    }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_P(KindFormsPrintTest, EveryFormAndTextTemplateIsListedAndPrintsTheRecord)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const SKindCase& k = GetParam();
    const int entry = m_db.FindRecord(k);
    ASSERT_NE(entry, ENTRY_NONE) << k.kind;
    const std::vector<std::string> names = m_db.Names(k, entry);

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

    const std::regex keyCaptions = KeyCaptions();
    std::vector<std::regex> leftOvers;
    for (const SLeftOver& left : kLeftOvers)
        leftOvers.emplace_back(left.pattern);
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
            const sampleforms::SPrinted printed = m_db.ShowAndPrint(k.reg, type, name, entry, file.GetString());
            const std::string& text = printed.text;
            ++shown;
            ASSERT_FALSE(text.empty()) << k.kind << ": " << name.GetString() << " printed nothing";
            const std::string where = std::string(k.kind) + ": " + name.GetString();
            // What the form must show: one of the record's names, or what its explanation shows.
            std::vector<std::string> wanted = names;
            for (const SExplainingForm& e : kExplainingForms)
                if (e.reg == k.reg && name == e.form)
                    wanted = {e.shows ? Reg().ExpandFieldTokens(entry, e.shows).GetString()
                                      : "This is an example of the type of form"};
            bool found = false;
            for (const std::string& w : wanted)
                found = found || Shows(text, w);
            EXPECT_TRUE(found) << where << " does not show " << wanted[0] << "\n" << text.substr(0, 1500);

            bool showsFieldCodes = false;
            for (const char* f : kShowingFieldCodes)
                showsFieldCodes = showsFieldCodes || name == f;
            for (size_t l = 0; l < std::size(kLeftOvers); ++l) {
                const SLeftOver& left = kLeftOvers[l];
                if (left.fieldCode && showsFieldCodes)
                    continue;
                for (std::sregex_iterator m(text.begin(), text.end(), leftOvers[l]), last; m != last; ++m) {
                    // An HTML page's own tags.
                    std::string tag = m->str().substr(1, m->str().find_first_of(" ,>") - 1);
                    if (!tag.empty() && tag[0] == '/')
                        tag.erase(0, 1);
                    for (char& c : tag)
                        c = char(std::tolower(static_cast<unsigned char>(c)));
                    if (left.fieldCode && type == FORMTYPE_HTML && kHtmlTags.count(tag))
                        continue;
                    ADD_FAILURE() << where << " shows " << left.what << ": " << m->str() << "\n"
                                  << text.substr(0, 1500);
                    break;
                }
            }
            if (std::smatch m; std::regex_search(text, m, keyCaptions))
                ADD_FAILURE() << where << " captions a line with a key: " << m.str() << "\n" << text.substr(0, 1500);
            // A stock text form fits its paper: only a user's own form may ask about long lines.
            if (type == FORMTYPE_TEXT && IsStockTextForm(Reg(), name)) {
                EXPECT_TRUE(printed.asked.empty()) << where << " asks: " << printed.asked[0];
            }
            for (const sampleforms::SCoveredWord& c : printed.covered)
                ADD_FAILURE() << where << " page " << c.page << ": '" << c.first << "' is drawn over '" << c.second
                              << "'";
        }
    }
    EXPECT_GE(shown, 5) << k.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindFormsPrintTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.kind); });
