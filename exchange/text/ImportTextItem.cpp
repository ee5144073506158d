/*
 * Turns the stored text of an import column into a checked item and back, and tests whole column
 * lists before an import. FromString parses the text against the register's schema; Create builds
 * on it, refuses fields that cannot be imported and attaches the value prototype. The two list
 * checks work on finished items and return the first problem as a message, or an empty string. In
 * a link column m_field belongs to the register and m_subField to the link's target, so the two
 * are looked up in different schemas.
 */
#include "exchange/text/ImportTextItem.h"

#include "foundation/NumberText.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"

CImportTextItem::CImportTextItem(const CImportTextItem& other) : CCloneableObject()
{
    *this = other;
}

CImportTextItem& CImportTextItem::operator=(const CImportTextItem& other)
{
    if (this == &other)
        return *this;
    m_field = other.m_field;
    m_subField = other.m_subField;
    m_strParams = other.m_strParams;
    m_nWidth = other.m_nWidth;
    m_nColumn = other.m_nColumn;
    // The prototype is cloned because each item owns its own; the unique pointer also rules out a
    // compiler-made copy.
    m_pPrototype.reset(other.m_pPrototype ? other.m_pPrototype->Clone() : nullptr);
    m_strTag = other.m_strTag;
    return *this;
}

BOOL CImportTextItem::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CImportTextItem*>(&other);
    return p && p->m_field == m_field && p->m_subField == m_subField && p->m_nWidth == m_nWidth &&
           p->m_nColumn == m_nColumn && p->m_strParams == m_strParams && p->m_strTag == m_strTag;
}

BOOL CImportTextItem::IsPositionValid() const
{
    // Columns count from 1. Column 1024 with width 1024 adds up to 2048 and passes, its last
    // character being 2047; column 1025 with that width is refused. CheckFixedWidthColumns relies
    // on this bound for its indexing.
    return m_nColumn > 0 && m_nWidth > 0 && m_nWidth <= nMaxWidth && m_nColumn + m_nWidth <= nMaxLine;
}

CString CImportTextItem::ToString() const
{
    CString s;
    s.Format("+%s;%d;%d;%d;%d;", m_strTag.GetString(), static_cast<int>(m_field), static_cast<int>(m_subField),
             m_nWidth, m_nColumn);
    // The parameters go last and unescaped, since the reader takes everything after the fifth ';'
    // as they stand, further semicolons included.
    return s + m_strParams;
}

namespace {

// The decimal number up to the next ';' from pos; pos moves past the ';'.
BOOL ReadNumber(const CString& text, int& pos, int& value)
{
    const int semi = text.Find(';', pos);
    // The ';' is required after the last number too, so a text that stops right after the column
    // is refused.
    if (semi < 0)
        return FALSE;
    const CString part = text.Mid(pos, semi - pos);
    pos = semi + 1;
    return StrToInt(part, value);
}

BOOL IsKindField(const CEntConfig& c, int field)
{
    // Takes a plain int so that a number from stored text is range-checked before it is used as a
    // field of the schema.
    return field >= 1 && field <= 480 &&
           (c.m_fields.Contains(field) || c.m_importComposite.Contains(field) || c.m_userDefined.Contains(field));
}

}  // namespace

BOOL CImportTextItem::FromString(const CString& text, const CReg& reg)
{
    if (text.IsEmpty() || !reg.GetConfig())
        return FALSE;
    // For "+;12;0;20;5;" the tag is empty, the field 12, the sub-field 0, the width 20 and the
    // column 5. The older form of the same item is "12;0;20;5;". The tag is stored before the
    // numbers are checked and the other members only after all have passed, so an item that failed
    // to read should be dropped, as Create does.
    int pos = 0;
    m_strTag.Empty();
    if (text[0] == '+') {
        const int semi = text.Find(';', 1);
        if (semi < 0)
            return FALSE;
        m_strTag = text.Mid(1, semi - 1);
        pos = semi + 1;
    }
    int field = 0, sub = 0, width = 0, column = 0;
    if (!ReadNumber(text, pos, field))
        return FALSE;
    if (field != ignore && !IsKindField(*reg.GetConfig(), field))
        return FALSE;
    if (!ReadNumber(text, pos, sub))
        return FALSE;
    // A link needs a sub-field known to its target register. Any other field, and an ignore
    // column, must have 0 there.
    if (field != ignore && IsLinkField(reg, static_cast<EField>(field))) {
        const CReg* pTarget = GetLinkTarget(reg, static_cast<EField>(field));
        if (!pTarget || !IsKindField(*pTarget->GetConfig(), sub))
            return FALSE;
    } else if (sub != 0) {
        return FALSE;
    }
    // Width and column need only be numbers here. Their range is left to IsPositionValid, so a
    // column of 0 reads without error and Describe reports it as not set.
    if (!ReadNumber(text, pos, width) || !ReadNumber(text, pos, column))
        return FALSE;
    m_field = static_cast<EField>(field);
    m_subField = static_cast<EField>(sub);
    m_nWidth = width;
    m_nColumn = column;
    m_strParams = text.Mid(pos);
    return TRUE;
}

std::unique_ptr<CImportTextItem> CImportTextItem::Create(const CString& text, const CReg& reg)
{
    auto item = std::make_unique<CImportTextItem>();
    if (!item->FromString(text, reg))
        return nullptr;
    // An ignore column has no field in the schema, so it must leave before the importable checks.
    if (item->m_field == ignore) {
        item->m_pPrototype = std::make_unique<CIgnoreFieldVal>();
        return item;
    }
    // Being in the schema is not enough: FromString accepts fields that the register knows but
    // does not import.
    if (!IsImportableField(reg, item->m_field))
        return nullptr;
    if (IsLinkField(reg, item->m_field)) {
        // A link of the linked record is no value an import can write into it: the column is
        // refused rather than read and dropped (NamesLinkOfLinkedRecord says why).
        if (item->NamesLinkOfLinkedRecord(reg))
            return nullptr;
        // Not null here, because FromString has already refused a link without a target.
        const CReg* pTarget = GetLinkTarget(reg, item->m_field);
        if (!IsImportableField(*pTarget, item->m_subField))
            return nullptr;
        // The value will belong to the linked record, so the target's schema makes the prototype,
        // not this register's.
        item->m_pPrototype.reset(pTarget->GetConfig()->NewFieldVal(item->m_subField));
    } else {
        item->m_pPrototype.reset(reg.GetConfig()->NewFieldVal(item->m_field));
    }
    if (!item->m_pPrototype)
        return nullptr;
    return item;
}

BOOL CImportTextItem::NamesLinkOfLinkedRecord(const CReg& reg) const
{
    const CReg* pTarget = IsLinkField(reg, m_field) ? GetLinkTarget(reg, m_field) : nullptr;
    return pTarget && IsLinkField(*pTarget, m_subField);
}

CString CImportTextItem::Describe(UINT flags, const CReg& reg, BOOL bNamesOnly) const
{
    CString s;
    if (IsIgnore())
        s = "Ignore Field";
    else {
        s = reg.GetFieldLongLabel(m_field);
        if (IsLinkField(reg, m_field))
            if (const CReg* pTarget = GetLinkTarget(reg, m_field))
                s += ": " + pTarget->GetFieldLongLabel(m_subField);
    }
    // Returns before the flags are looked at, so names-only output never carries position, tag or
    // parameters.
    if (bNamesOnly)
        return s;
    if (flags & 1) {
        if (m_nColumn > 0) {
            CString part;
            part.Format(", Column %d, Width %d", m_nColumn, m_nWidth);
            s += part;
        } else
            s += "*** Column/Width not set ***";
    }
    if (flags & 2)
        s += ", tag=" + m_strTag;
    // An item filled by FromString alone has no prototype, and its parameters are then left out of
    // the description.
    if (m_pPrototype) {
        const CString params = m_pPrototype->DescribeImportParams(m_strParams, nullptr);
        if (!params.IsEmpty())
            s += ", " + params;
    }
    return s;
}

CString CheckImportColumns(const CImportTextItems& columns, const CReg& reg)
{
    if (columns.empty())
        return "No import fields were specified.";
    // The link field is part of the key so that equal field numbers in different records do not
    // clash: field 12 of the record itself is (0, 12), while field 12 reached through link 30 is
    // (30, 12).
    std::vector<std::pair<int, int>> seen;  // (link field or 0, field)
    for (const auto& item : columns) {
        if (item->IsIgnore())
            continue;
        // A prototype may name several fields that one column fills. Each is entered separately,
        // so such a column also collides with a column for just one of them; if it names none, the
        // column's own field stands in.
        CFieldArray covered;
        if (item->m_pPrototype)
            item->m_pPrototype->GetFields(covered);
        if (covered.GetSize() == 0)
            covered.AddField(IsLinkField(reg, item->m_field) ? item->m_subField : item->m_field);
        const BOOL bLink = IsLinkField(reg, item->m_field);
        for (INT_PTR i = 0; i < covered.GetSize(); ++i) {
            const std::pair<int, int> key(bLink ? item->m_field : 0, bLink ? covered[i] : covered[i]);
            for (const auto& k : seen) {
                if (k != key)
                    continue;
                CString msg;
                if (bLink) {
                    const CReg* pTarget = GetLinkTarget(reg, item->m_field);
                    msg.Format("Duplicate field detected - %s:%s.", reg.GetFieldLongLabel(item->m_field).GetString(),
                               pTarget ? pTarget->GetFieldLongLabel(static_cast<EField>(key.second)).GetString() : "");
                } else
                    msg.Format("Duplicate field detected - %s.",
                               reg.GetFieldLongLabel(static_cast<EField>(key.second)).GetString());
                return msg;
            }
            seen.push_back(key);
        }
    }
    return CString();
}

CString CheckFixedWidthColumns(const CImportTextItems& columns, const CReg& reg)
{
    // Indexed by column number, so slot 0 stays unused.
    std::vector<bool> used(CImportTextItem::nMaxLine, false);
    for (const auto& item : columns) {
        if (item->IsIgnore())
            continue;
        CString name = reg.GetFieldLongLabel(item->m_field);
        if (IsLinkField(reg, item->m_field))
            if (const CReg* pTarget = GetLinkTarget(reg, item->m_field))
                name += ":" + pTarget->GetFieldLongLabel(item->m_subField);
        CString message;
        // Must come before the marking loop, whose indexes stay within the 2048 slots only for a
        // valid position.
        if (!item->IsPositionValid()) {
            message.Format("The '%s' field position is not valid", name.GetString());
            return message;
        }
        // Column 5 with width 3 takes 5, 6 and 7; a later column starting at 7 is reported, one
        // starting at 8 fits. The message names the later of the two in list order.
        for (int c = item->m_nColumn; c < item->m_nColumn + item->m_nWidth; ++c) {
            if (used[static_cast<size_t>(c)]) {
                message.Format("The '%s' field overlaps with another field", name.GetString());
                return message;
            }
            used[static_cast<size_t>(c)] = true;
        }
    }
    return CString();
}
