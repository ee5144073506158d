/*
 * Holds one output column, stores it as a packed string and finds the heading its name goes by.
 * Headings come from FindOutputFieldLabel, which tries the register's own fields, then the kind's
 * named values, then values reached through links; GetOutputFieldLabel and IsKnownOutputFieldName
 * share it, so they agree on which names exist. An empty name marks a custom column, whose output
 * text stands in for the token. Editing goes through a function installed from outside.
 */
#include "forms/output/AdornedOutputField.h"

#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

IMPLEMENT_DYNCREATE(CAdornedOutputField, CObject)

namespace {

// A value of a linked record whose kind's table does not list it ("BreederFullName"): the link
// field's label and the linked kind's label of the rest; empty when the name is no such value.
CString LinkedValueLabel(const CString& name, const CReg& reg, int nDepth)
{
    // The depth limit ends the recursion where kinds link to each other or to themselves; at most
    // five links are followed.
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig || nDepth > 4)
        return CString();
    // The keys are kept shortest first: the longest key that matches wins.
    for (INT_PTR i = pConfig->m_linkKeys.GetSize() - 1; i >= 0; --i) {
        // The name must be longer than the key, as a name equal to it leaves no value to look up.
        // The fields array runs parallel to the keys, hence the index check.
        const CString& key = pConfig->m_linkKeys[i];
        if (key.IsEmpty() || name.GetLength() <= key.GetLength() || name.Left(key.GetLength()) != key ||
            i >= pConfig->m_linkFieldsByKey.GetSize())
            continue;
        const EField link = pConfig->m_linkFieldsByKey[i];
        CReg* pTarget = const_cast<CReg&>(reg).GetLinkTargetReg(pConfig->GetFieldRef(link));
        if (!pTarget)
            continue;
        const CString rest = name.Mid(key.GetLength());
        CString label;
        // The rest is tried as a field, then as a named value, and last as a further link of the
        // target kind.
        if (const EField field = pTarget->FindFieldByKey(rest))
            label = pTarget->GetFieldLongLabel(field);
        else if (!pTarget->GetConfig() || !pTarget->GetConfig()->m_tokens.Lookup(rest, label))
            label = LinkedValueLabel(rest, *pTarget, nDepth + 1);
        // An empty label does not end the search: a shorter key may still split the name in a way
        // that works.
        if (!label.IsEmpty())
            return reg.GetFieldLongLabel(link) + ", " + label;
    }
    return CString();
}

}  // namespace

namespace {

BOOL FindOutputFieldLabel(const CString& name, const CReg& reg, CString& label)
{
    if (const EField field = reg.FindFieldByKey(name)) {
        label = reg.GetFieldLongLabel(field);
        return TRUE;
    }
    if (const CEntConfig* pConfig = reg.GetConfig(); pConfig && pConfig->m_tokens.Lookup(name, label))
        return TRUE;
    label = LinkedValueLabel(name, reg, 0);
    return !label.IsEmpty();
}

}  // namespace

CString GetOutputFieldLabel(const CString& name, const CReg& reg)
{
    CString label;
    return FindOutputFieldLabel(name, reg, label) ? label : CString("Custom");
}

BOOL IsKnownOutputFieldName(const CString& name, const CReg& reg)
{
    CString label;
    // An empty name is the custom column's mark, so it is refused before the lookup.
    return !name.IsEmpty() && FindOutputFieldLabel(name, reg, label);
}

CAdornedOutputField::Editor& CAdornedOutputField::InstalledEditor()
{
    // Made on first use and empty until a caller assigns to the returned reference; Edit returns
    // FALSE until then.
    static Editor editor;
    return editor;
}

// The caller owns the copy. It is exactly this class, so a derived column must override this to
// keep its type and its own members.
CCloneableObject* CAdornedOutputField::Clone() const
{
    auto* p = new CAdornedOutputField;
    p->CopyFrom(*this);
    return p;
}

BOOL CAdornedOutputField::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CAdornedOutputField*>(&other);
    if (!p || m_strName != p->m_strName || m_strAltLabel != p->m_strAltLabel || m_strOutputText != p->m_strOutputText ||
        m_parameters.GetSize() != p->m_parameters.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_parameters.GetSize(); ++i)
        if (m_parameters[i] != p->m_parameters[i])
            return FALSE;
    return TRUE;
}

void CAdornedOutputField::Reset()
{
    m_strName.Empty();
    m_parameters.RemoveAll();
    m_strAltLabel.Empty();
    m_strOutputText.Empty();
}

// Copies the four members of this class only; a derived column's extra values must be copied
// separately.
void CAdornedOutputField::CopyFrom(const CAdornedOutputField& other)
{
    m_strName = other.m_strName;
    m_parameters.Copy(other.m_parameters);
    m_strAltLabel = other.m_strAltLabel;
    m_strOutputText = other.m_strOutputText;
}

CString CAdornedOutputField::SaveToString() const
{
    CStringArray items;
    items.Add("b");
    items.Add(m_strName);
    // The parameters are packed into a single item, so the item count stays 5 however many there
    // are.
    items.Add(PackStringArray(m_parameters));
    items.Add(m_strAltLabel);
    items.Add(m_strOutputText);
    return PackStringArray(items);
}

BOOL CAdornedOutputField::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1)
        return FALSE;
    const bool b = items[0] == "b" && items.GetSize() == 5;
    const bool a = items[0] == "a" && items.GetSize() == 3;
    if (!a && !b)
        return FALSE;
    CStringArray parameters;
    // Nothing is assigned before this succeeds, so a failed load leaves the field reset, which
    // also makes it count as custom.
    if (!UnpackStringArray(items[2], parameters))
        return FALSE;
    m_strName = items[1];
    m_parameters.Copy(parameters);
    if (b) {
        m_strAltLabel = items[3];
        m_strOutputText = items[4];
    }
    return TRUE;
}

CString CAdornedOutputField::GetDefaultLabel(const CReg& reg) const
{
    return GetOutputFieldLabel(m_strName, reg);
}

CString CAdornedOutputField::GetListText(const CReg& reg) const
{
    CString text = GetDefaultLabel(reg);
    if (!m_strAltLabel.IsEmpty())
        text += " ('" + m_strAltLabel + "')";
    return text;
}

BOOL CAdornedOutputField::Edit(CReg& reg, CWnd* pParent, int nList)
{
    const Editor& editor = InstalledEditor();
    return editor ? editor(*this, reg, pParent, nList) : FALSE;
}

CString CAdornedOutputField::GetLabel(const CReg& reg) const
{
    return m_strAltLabel.IsEmpty() ? GetOutputFieldLabel(m_strName, reg) : m_strAltLabel;
}

CString CAdornedOutputField::GetNameWithParameters() const
{
    // The name "Date" with one parameter "Short" gives "Date,Short", and GetTokenText makes
    // "<Date,Short>" of it.
    CString text = m_strName;
    for (INT_PTR i = 0; i < m_parameters.GetSize(); ++i)
        text += "," + m_parameters[i];
    return text;
}

CString CAdornedOutputField::GetTokenText() const
{
    if (IsCustom())
        return m_strOutputText;
    return "<" + GetNameWithParameters() + ">";
}
