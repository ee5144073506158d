// The hierarchy of a register's user forms that the form lists show: a leaf per user form of
// each form type (document, text, HTML), grouped by the part of their names before " - ", and
// under each group that is a form category a reminder of how to add forms of that category.
// The register keeps one and builds it on the first request.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CConfigObjectMapMgr;
class CEntConfig;

enum EFormType : int { formtype_document = 0, formtype_text = 1, formtype_html = 2 };

constexpr int FORM_HIERARCHY_FIRST_ID = 33300;
// The last node id that serves as a menu command: the ids after it belong to other commands
// (the tutorials' from 34300 on). A register with more forms than fit lists the first ones.
constexpr int FORM_HIERARCHY_LAST_COMMAND_ID = 34299;
inline bool IsFormHierarchyCommandId(int nId)
{
    return nId >= FORM_HIERARCHY_FIRST_ID && nId <= FORM_HIERARCHY_LAST_COMMAND_ID;
}
// Group nodes open submenus and run no command: their ids lie apart, above every command id.
constexpr int FORM_HIERARCHY_FIRST_GROUP_ID = 0x40000000;
// The item data of a reminder in a list.
constexpr DWORD FORM_REMINDER_ITEM_DATA = 33271;

class CFormHierarchyNode {
public:
    enum EKind { kindGroup = 0, kindForm = 1, kindReminder = 2 };

    CFormHierarchyNode(EKind kind, int nId) : m_kind(kind), m_nId(nId) {}
    // Forms are the leaves; a reminder is no form.
    BOOL IsLeaf() const { return m_kind == kindForm; }
    CFormHierarchyNode* Add(std::unique_ptr<CFormHierarchyNode> pChild);

    EKind m_kind;
    int m_nId;
    CString m_strText;  // a form's name; a group's name
    int m_nFormType = formtype_document;
    CString m_strObject;  // a form's definition
    // A reminder: the plural name of the category's forms, its singular name, its help.
    CString m_strTitle;
    CString m_strSingular;
    CString m_strHelp;
    BOOL m_bMarked = FALSE;
    std::vector<std::unique_ptr<CFormHierarchyNode>> m_children;
};

class CFormHierarchy {
public:
    CFormHierarchy() { RemoveAll(); }

    void RemoveAll();
    // The built counter: the number of nodes below the root (0 until built).
    int GetNodeCount() const { return m_nNodes; }
    CFormHierarchyNode& GetRoot() { return *m_pRoot; }
    CFormHierarchyNode* FindById(int nId);

    // A form leaf for every entry of the list, at the top; its form type is appended to the
    // form-type array.
    void AddFormLeaves(const CConfigObjectMapMgr& forms, int nFormType);
    // Puts the leaves in their groups by the parts of their names ("Show - Ring - Card" under
    // "Show", then "Ring"), every level in natural order (5 before 10, case aside).
    void GroupLeaves();
    // Under every group that is a form category of the kind, its reminder.
    void AddReminders(const CEntConfig& config);

    // A form leaf: its name and form type; a reminder: "New %s" with its singular name and its
    // help. FALSE for any other node (or an unknown id). Every output may be null.
    BOOL GetNodeInfo(int nId, CString* pName, int* pFormType, CString* pTitle, CString* pHelp);
    // Marks every form leaf of the type and name (exactly) below the start node (the whole
    // hierarchy when null) and clears every other mark there.
    void MarkForm(int nFormType, const CString& name, CFormHierarchyNode* pStart = nullptr);

    const std::vector<int>& GetFormTypes() const { return m_formTypes; }

    // A category of forms registered with the forms of a record kind: its plural and singular
    // names and its help. Installed by the forms; without it only the kind's form families
    // are known.
    using CategoryLookup = std::function<BOOL(const CEntConfig& config, const CString& key, CString& plural,
                                              CString& singular, CString& help)>;
    static CategoryLookup& RegisteredCategoryLookup();

private:
    CFormHierarchyNode* NewNode(CFormHierarchyNode& parent, CFormHierarchyNode::EKind kind);
    int NextGroupId();
    // The children by their names at this level (levelTexts, parallel to the children).
    void GroupChildren(CFormHierarchyNode& node, std::vector<CString>& levelTexts);

    std::unique_ptr<CFormHierarchyNode> m_pRoot;
    int m_nNodes = 0;
    int m_nCommandNodes = 0;  // forms and reminders
    int m_nGroupNodes = 0;
    std::vector<int> m_formTypes;  // of the form leaves, in the order they were added
    // Every node by its id: a tree of thousands of layouts asks for its nodes one by one.
    std::unordered_map<int, CFormHierarchyNode*> m_byId;
};

// The help of a category's reminder: the help given, then how to add and customise forms.
CString FormatNewFormHelp(const CString& help, const CString& plural);
