/*
 * Builds the tree of a register's forms in stages and answers questions about its nodes.
 * AddFormLeaves hangs the forms flat under the root, GroupLeaves then moves them into nested
 * groups by their names, and AddReminders adds one more node to those top groups that are form
 * categories, so the stages must run in that order. The tree owns its nodes, while m_byId holds
 * plain pointers to them, which stay good when nodes are regrouped because only the owning
 * pointers move. RemoveAll starts afresh and makes earlier node pointers invalid.
 */
#include "registers/FormHierarchy.h"

#include "platform/base/Assert.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/EntConfig.h"

#include <algorithm>
#include <cstring>

namespace {

// The blanks belong to the separator, so a name such as "Semi-precious" is not split at its
// hyphen.
const char* const kSeparator = " - ";

// FormatNewFormHelp fills exactly two %s, so the text must keep two of them, and a literal percent
// sign would have to be doubled.
const char* const kNewFormHelp =
    "The %s that are listed initially when you click the 'Display' button are merely examples designed to show "
    "some of the capabilities of ~AppName~.\n\nTo add new %s, select 'New Form' from the Form menu.\n\nHowever "
    "with forms that are intended to be printed - known as 'Document' forms - it is usually quicker to "
    "~customise~ the existing sample forms rather than create new ones.\n\nTo ~customise~ a document form, first "
    "display the chosen form (use the 'Display' button), then select 'Design Mode' from the Form menu. Then "
    "double-click over the parts of the form you want to change. When you're finished, select 'Design Mode' "
    "again from the Form menu.\n\nYou can make other changes to a document form by selecting 'Form Properties' "
    "on the Form menu, e.g. to set a background image or to change the printer setup.\n\nText forms do not "
    "support Design Mode but you can ~customise~ their contents, again by using the 'Form Properties' option on "
    "the Form menu.\n\n";

// Visits a node before its children and includes the start node itself. The functor must not add
// or remove children of the nodes being walked.
template <class F> void ForEachNode(CFormHierarchyNode& node, F&& f)
{
    f(node);
    for (auto& child : node.m_children)
        ForEachNode(*child, f);
}

}  // namespace

CFormHierarchyNode* CFormHierarchyNode::Add(std::unique_ptr<CFormHierarchyNode> pChild)
{
    m_children.push_back(std::move(pChild));
    return m_children.back().get();
}

// The general text always comes last; help that is empty adds no blank lines in front of it.
CString FormatNewFormHelp(const CString& help, const CString& plural)
{
    const CString lower = LowerCaseInSentence(plural);
    CString text;
    text.Format(ExpandTermsInFormat(kNewFormHelp), lower.GetString(), lower.GetString());
    return help.IsEmpty() ? text : help + "\n\n" + text;
}

// One lookup serves every hierarchy. As a local static it is made on the first call, so it can be
// installed during static initialisation whatever the order of the source files.
CFormHierarchy::CategoryLookup& CFormHierarchy::RegisteredCategoryLookup()
{
    static CategoryLookup lookup;
    return lookup;
}

// The constructor calls this too, so the root is never null. The root has id -1, can be found by
// it and is not counted in m_nNodes. The counters restart, so an id kept from before may name a
// different node afterwards.
void CFormHierarchy::RemoveAll()
{
    m_pRoot = std::make_unique<CFormHierarchyNode>(CFormHierarchyNode::kindGroup, -1);
    m_byId.clear();
    m_byId[m_pRoot->m_nId] = m_pRoot.get();
    m_nNodes = 0;
    m_nCommandNodes = 0;
    m_nGroupNodes = 0;
    m_formTypes.clear();
}

CFormHierarchyNode* CFormHierarchy::NewNode(CFormHierarchyNode& parent, CFormHierarchyNode::EKind kind)
{
    // Forms and reminders are menu commands: their ids follow each other in the order they are
    // made. Groups take theirs from a range of their own, so that they use none of these.
    PV_ASSERT(kind != CFormHierarchyNode::kindGroup);
    ++m_nNodes;
    // The first form gets 33300, the second 33301. No upper limit is applied here: the 1001st
    // command node gets 34300, which IsFormHierarchyCommandId refuses.
    CFormHierarchyNode* pNode =
        parent.Add(std::make_unique<CFormHierarchyNode>(kind, FORM_HIERARCHY_FIRST_ID + m_nCommandNodes++));
    m_byId[pNode->m_nId] = pNode;
    return pNode;
}

int CFormHierarchy::NextGroupId()
{
    return FORM_HIERARCHY_FIRST_GROUP_ID + m_nGroupNodes++;
}

CFormHierarchyNode* CFormHierarchy::FindById(int nId)
{
    const auto found = m_byId.find(nId);
    return found == m_byId.end() ? nullptr : found->second;
}

// Called once for each list of forms. While no reminder has been made yet, the entry of
// m_formTypes at index i belongs to the leaf with id FORM_HIERARCHY_FIRST_ID + i.
void CFormHierarchy::AddFormLeaves(const CConfigObjectMapMgr& forms, int nFormType)
{
    // Leaves go to the top, in the list's order; GroupLeaves puts them in their groups.
    POSITION pos = forms.m_definitions.GetStartPosition();
    while (pos) {
        CString name, definition;
        forms.m_definitions.GetNextAssoc(pos, name, definition);
        CFormHierarchyNode* pLeaf = NewNode(*m_pRoot, CFormHierarchyNode::kindForm);
        pLeaf->m_strText = name;
        pLeaf->m_strObject = definition;
        pLeaf->m_nFormType = nFormType;
        m_formTypes.push_back(nFormType);
    }
}

namespace {

struct SLevelName {
    CString group;  // the part before the first separator, or the whole text
    CString rest;   // the part after it
    bool bSeparated = false;
};

// Splits at the first separator only: "Show - Ring - Card" gives "Show" and "Ring - Card". The
// flag tells a name that opens with the separator, whose group is empty, from one without a
// separator.
SLevelName SplitLevelName(const CString& text)
{
    SLevelName n;
    const int sep = text.Find(kSeparator);
    n.bSeparated = sep >= 0;
    n.group = n.bSeparated ? text.Left(sep) : text;
    n.rest = n.bSeparated ? text.Mid(sep + int(strlen(kSeparator))) : CString();
    return n;
}

}  // namespace

// The shortened names travel in levelTexts because a leaf's m_strText must stay the full name,
// which GetNodeInfo returns and MarkForm compares. With "Show - Ring - 10" and "Show - Ring - 5"
// the first pass makes group "Show" with the texts "Ring - 10" and "Ring - 5", the next makes
// "Ring" with "10" and "5", and the last puts 5 before 10. The caller's levelTexts is used up.
void CFormHierarchy::GroupChildren(CFormHierarchyNode& node, std::vector<CString>& levelTexts)
{
    // As every hierarchy of names is grouped: children in natural order of their names at this
    // level; a run of names with a separator whose groups compare equal goes into one group
    // named by the first, each name continuing with its rest, and the group's children are
    // grouped the same way.
    std::vector<std::unique_ptr<CFormHierarchyNode>> kids = std::move(node.m_children);
    std::vector<CString> texts = std::move(levelTexts);
    std::vector<size_t> order(kids.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted instead of the nodes, so that kids and texts stay parallel. Names that
    // compare equal keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return CompareNatural(texts[x], texts[y]) < 0; });
    node.m_children.clear();
    for (size_t i = 0; i < order.size();) {
        const SLevelName first = SplitLevelName(texts[order[i]]);
        if (!first.bSeparated) {
            node.m_children.push_back(std::move(kids[order[i]]));
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < order.size()) {
            const SLevelName next = SplitLevelName(texts[order[end]]);
            if (!next.bSeparated || CompareNatural(next.group, first.group) != 0)
                break;
            ++end;
        }
        // NewNode is for command nodes only, so a group has to enter itself in m_byId and in the
        // node count here.
        auto group = std::make_unique<CFormHierarchyNode>(CFormHierarchyNode::kindGroup, NextGroupId());
        m_byId[group->m_nId] = group.get();
        ++m_nNodes;
        group->m_strText = first.group;
        std::vector<CString> groupTexts;
        for (size_t k = i; k < end; ++k) {
            groupTexts.push_back(SplitLevelName(texts[order[k]]).rest);
            group->m_children.push_back(std::move(kids[order[k]]));
        }
        // The recursion ends because each level takes one separator off every text it passes down.
        GroupChildren(*group, groupTexts);
        node.m_children.push_back(std::move(group));
        i = end;
    }
}

void CFormHierarchy::GroupLeaves()
{
    std::vector<CString> texts;
    for (const auto& child : m_pRoot->m_children)
        texts.push_back(child->m_strText);
    GroupChildren(*m_pRoot, texts);
}

// Only groups directly under the root are considered, not nested ones. Reminders go into the
// category's own children, so the root's list does not change during the loop.
void CFormHierarchy::AddReminders(const CEntConfig& config)
{
    const size_t nTop = m_pRoot->m_children.size();
    for (size_t i = 0; i < nTop; ++i) {
        CFormHierarchyNode& category = *m_pRoot->m_children[i];
        if (category.IsLeaf() || category.m_kind != CFormHierarchyNode::kindGroup)
            continue;
        CString plural, singular, help;
        BOOL bFound = FALSE;
        // The registered lookup goes first, and its help gets the general text appended. The help
        // of a form family, tried next, is taken as it is.
        if (RegisteredCategoryLookup() &&
            RegisteredCategoryLookup()(config, category.m_strText, plural, singular, help)) {
            bFound = TRUE;
            help = FormatNewFormHelp(help, plural);
        } else {
            for (int f = 0; f < config.GetFormFamilyCount() && !bFound; ++f) {
                CString s, p, h;
                config.GetFormFamilyNames(f, &s, &p, &h);
                if (category.m_strText == s || category.m_strText == p) {
                    bFound = TRUE;
                    singular = s;
                    plural = p;
                    help = h;
                }
            }
        }
        if (!bFound || plural.IsEmpty())
            continue;
        CFormHierarchyNode* pReminder = NewNode(category, CFormHierarchyNode::kindReminder);
        pReminder->m_strTitle = plural;
        pReminder->m_strSingular = singular;
        pReminder->m_strHelp = help;
    }
}

// The outputs are untouched when the result is FALSE. For a reminder the form type is not written
// either, so the caller's value stays; a form empties title and help.
BOOL CFormHierarchy::GetNodeInfo(int nId, CString* pName, int* pFormType, CString* pTitle, CString* pHelp)
{
    CFormHierarchyNode* pNode = FindById(nId);
    if (!pNode || pNode->m_kind == CFormHierarchyNode::kindGroup)
        return FALSE;
    if (pNode->m_kind == CFormHierarchyNode::kindForm) {
        if (pName)
            *pName = pNode->m_strText;
        if (pFormType)
            *pFormType = pNode->m_nFormType;
        if (pTitle)
            pTitle->Empty();
        if (pHelp)
            pHelp->Empty();
        return TRUE;
    }
    if (pName)
        pName->Empty();
    if (pTitle)
        pTitle->Format("New %s", pNode->m_strSingular.GetString());
    if (pHelp)
        *pHelp = pNode->m_strHelp;
    return TRUE;
}

// Each visited node is assigned, not just the matching ones, which is what clears old marks. Nodes
// outside the start node's subtree keep theirs.
void CFormHierarchy::MarkForm(int nFormType, const CString& name, CFormHierarchyNode* pStart)
{
    ForEachNode(pStart ? *pStart : *m_pRoot, [&](CFormHierarchyNode& node) {
        node.m_bMarked =
            node.m_kind == CFormHierarchyNode::kindForm && node.m_nFormType == nFormType && node.m_strText == name;
    });
}
