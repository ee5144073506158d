// The register's hierarchy of user forms: built once, grouped by category, reminders for the
// categories the kind knows, node information and marks.
#include "foundation/ConfigObjectMapMgr.h"

#include "registers/FormHierarchy.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class FormHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg.GetUserFormMapMgr(formtype_document)->m_definitions.SetAt("Pedigree - 4 generations", "doc 1");
        reg.GetUserFormMapMgr(formtype_document)->m_definitions.SetAt("Pedigree - 5 generations", "doc 2");
        reg.GetUserFormMapMgr(formtype_text)->m_definitions.SetAt("Pedigree - 4 generations", "text 1");
        reg.GetUserFormMapMgr(formtype_html)->m_definitions.SetAt("Labels - Cage", "html 1");
        reg.GetUserFormMapMgr(formtype_html)->m_definitions.SetAt("Summary", "html 2");
        // The forms register "Pedigree" (with a help text) and "Labels" (without a plural name).
        CFormHierarchy::RegisteredCategoryLookup() = [](const CEntConfig&, const CString& key, CString& plural,
                                                        CString& singular, CString& help) {
            if (key == "Pedigree") {
                plural = "Pedigrees";
                singular = "Pedigree";
                help = "Pedigrees show ancestors.";
                return TRUE;
            }
            if (key == "Labels") {
                singular = "Label";
                return TRUE;
            }
            return FALSE;
        };
    }
    void TearDown() override { CFormHierarchy::RegisteredCategoryLookup() = nullptr; }
    CFormHierarchyNode* Group(CFormHierarchy& h, const char* name)
    {
        for (auto& child : h.GetRoot().m_children)
            if (child->m_strText == name)
                return child.get();
        return nullptr;
    }

    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
};

}  // namespace

TEST_F(FormHierarchyTest, BuiltOnceWithRemindersForNamedCategories)
{
    CFormHierarchy& h = reg.GetFormHierarchy();
    // Groups Pedigree and Labels, five forms, one reminder (Labels has no plural name).
    EXPECT_EQ(h.GetNodeCount(), 8);
    EXPECT_EQ(h.GetFormTypes(), (std::vector<int>{0, 0, 1, 2, 2}));
    reg.GetUserFormMapMgr(formtype_text)->m_definitions.SetAt("Later", "text 2");
    EXPECT_EQ(reg.GetFormHierarchy().GetNodeCount(), 8);  // not built again

    CFormHierarchyNode* pPedigree = Group(h, "Pedigree");
    ASSERT_NE(pPedigree, nullptr);
    ASSERT_EQ(pPedigree->m_children.size(), 4u);  // three forms and the reminder
    const CFormHierarchyNode& reminder = *pPedigree->m_children.back();
    EXPECT_FALSE(reminder.IsLeaf());
    CString name = "x", title, help;
    int type = -1;
    ASSERT_TRUE(h.GetNodeInfo(reminder.m_nId, &name, &type, &title, &help));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(title, CString("New Pedigree"));
    EXPECT_EQ(help.Find("Pedigrees show ancestors.\n\nThe pedigrees that are listed initially"), 0);
    EXPECT_NE(help.Find("To add new pedigrees, select 'New Form'"), -1);
    EXPECT_EQ(Group(h, "Labels")->m_children.size(), 1u);

    // A form leaf: its name and type; a group: nothing. Forms of one name keep the order of
    // their types (document, text, HTML).
    const CFormHierarchyNode& text = *pPedigree->m_children[1];
    ASSERT_TRUE(h.GetNodeInfo(text.m_nId, &name, &type, &title, &help));
    EXPECT_EQ(name, CString("Pedigree - 4 generations"));
    EXPECT_EQ(type, formtype_text);
    EXPECT_TRUE(title.IsEmpty());
    EXPECT_FALSE(h.GetNodeInfo(pPedigree->m_nId, &name, &type, &title, &help));
    // Forms and reminders take the menu command ids; groups take none of them.
    EXPECT_FALSE(IsFormHierarchyCommandId(pPedigree->m_nId));
    EXPECT_EQ(h.FindById(pPedigree->m_nId), pPedigree);
    std::vector<int> commandIds;
    for (const auto& group : h.GetRoot().m_children)
        for (const auto& child : group->m_children)
            commandIds.push_back(child->m_nId);
    for (const auto& child : h.GetRoot().m_children)
        if (child->IsLeaf())
            commandIds.push_back(child->m_nId);
    std::sort(commandIds.begin(), commandIds.end());
    EXPECT_EQ(commandIds, (std::vector<int>{33300, 33301, 33302, 33303, 33304, 33305}));

    // Emptied when the lists are made afresh (a reset or an import of the configuration), so
    // the next request shows the lists as they are then.
    doc.UpdateAllRegs();
    EXPECT_EQ(reg.m_formHierarchy.GetNodeCount(), 0);
    reg.GetUserFormMapMgr(formtype_text)->m_definitions.SetAt("Later", "text 2");
    EXPECT_EQ(reg.GetFormHierarchy().GetNodeCount(), 9);

    // Emptied with the register, built afresh on the next request.
    reg.Clear();
    EXPECT_EQ(reg.m_formHierarchy.GetNodeCount(), 0);
}

TEST_F(FormHierarchyTest, MarkingSetsEveryMatchingFormAndClearsTheRest)
{
    CFormHierarchy& h = reg.GetFormHierarchy();
    CFormHierarchyNode* pPedigree = Group(h, "Pedigree");
    h.MarkForm(formtype_html, "Summary");
    h.MarkForm(formtype_document, "Pedigree - 4 generations");
    int marked = 0;
    std::function<void(CFormHierarchyNode&)> count = [&](CFormHierarchyNode& n) {
        marked += n.m_bMarked ? 1 : 0;
        for (auto& c : n.m_children)
            count(*c);
    };
    count(h.GetRoot());
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(pPedigree->m_children[0]->m_bMarked);
    EXPECT_FALSE(pPedigree->m_children[2]->m_bMarked);  // the text form of that name
}

TEST_F(FormHierarchyTest, SampleFormTextsFromTheListOrTheKind)
{
    reg.GetSampleFormMapMgr(formtype_text)->m_definitions.SetAt("Card", "card text");
    EXPECT_EQ(reg.GetSampleFormItemText(formtype_text, "Card"), CString("card text"));
    EXPECT_TRUE(reg.GetSampleFormItemText(formtype_text, "None").IsEmpty());
    EXPECT_TRUE(reg.GetSampleFormItemTextByName(7, "Card").IsEmpty());
}

// Names are grouped level by level as every list of names is: in natural order (5 before 10),
// groups compared without case, and names of three parts nested twice.
TEST_F(FormHierarchyTest, NamesAreGroupedByTheirPartsAtEveryLevel)
{
    for (int type : {formtype_document, formtype_text, formtype_html})
        reg.GetUserFormMapMgr(type)->m_definitions.RemoveAll();
    CMapStringToString& forms = reg.GetUserFormMapMgr(formtype_document)->m_definitions;
    for (const char* name : {"10 - Ten", "5 - Five", "pedigree - lower", "Pedigree - upper", "Show - Ring - Card",
                             "Show - Ring - Sheet", "Show - Entry", "Certificate"})
        forms.SetAt(name, "doc");
    reg.ResetFormHierarchy();
    CFormHierarchy& h = reg.GetFormHierarchy();
    std::function<CString(const CFormHierarchyNode&)> shape = [&](const CFormHierarchyNode& node) {
        CString text;
        for (const auto& child : node.m_children) {
            if (!text.IsEmpty())
                text += ", ";
            text += child->m_strText;
            if (child->m_kind == CFormHierarchyNode::kindGroup)
                text += " {" + shape(*child) + "}";
        }
        return text;
    };
    EXPECT_EQ(shape(h.GetRoot()), CString("5 {5 - Five}, 10 {10 - Ten}, Certificate, pedigree {pedigree - lower, "
                                          "Pedigree - upper}, Show {Show - Entry, Ring {Show - Ring - Card, "
                                          "Show - Ring - Sheet}}"));
    // Eight forms, five groups; the forms keep the ids of the menu.
    EXPECT_EQ(h.GetNodeCount(), 13);
    CString name;
    EXPECT_TRUE(h.GetNodeInfo(FORM_HIERARCHY_FIRST_ID + 7, &name, nullptr, nullptr, nullptr));
}
