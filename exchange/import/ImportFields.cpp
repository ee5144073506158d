#include "exchange/import/ImportFields.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

namespace {
const CFieldArray s_none;
}  // namespace

void GetImportableFields(CFieldArray& fields, const CReg& reg)
{
    fields.RemoveAll();
    const CEntConfig* c = reg.GetConfig();
    if (!c)
        return;
    for (INT_PTR i = 0; i < c->m_fields.GetSize(); ++i) {
        const EField f = c->m_fields[i];
        if (!c->m_hidden.Contains(f) && !IsStampOrHistoryField(f))
            fields.AddField(f);
    }
    for (INT_PTR i = 0; i < c->m_importComposite.GetSize(); ++i)
        fields.AddField(c->m_importComposite[i]);
}

BOOL IsImportableField(const CReg& reg, EField field)
{
    const CEntConfig* c = reg.GetConfig();
    if (!c || !IsFieldIdInRange(field) || IsStampOrHistoryField(field))
        return FALSE;
    return c->m_importComposite.Contains(field) || (c->m_fields.Contains(field) && !c->m_hidden.Contains(field));
}

BOOL IsLinkField(const CReg& reg, EField field)
{
    const CEntConfig* c = reg.GetConfig();
    return c && IsFieldIdInRange(field) && c->m_linkFields.Contains(field);
}

CReg* GetLinkTarget(const CReg& reg, EField linkField)
{
    if (!IsLinkField(reg, linkField) || !reg.GetDoc())
        return nullptr;
    const CEntConfig* c = reg.GetConfig();
    const int target = c->GetRefTargetReg(c->GetFieldRef(linkField));
    if (target < 0 || target >= reg.GetDoc()->GetRegCount())
        return nullptr;
    return reg.GetDoc()->GetReg(target);
}

DWORD GetLinkNewRecordKind(const CReg& reg, EField linkField)
{
    if (!IsLinkField(reg, linkField))
        return 0;
    const CEntConfig* c = reg.GetConfig();
    return c->GetRefNewRecordKind(c->GetFieldRef(linkField));
}

const CFieldArray& GetUniqueKeyFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_unique : s_none;
}

const CFieldArray& GetIdentifyingFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_thirdList : s_none;
}

const CFieldArray& GetRequiredFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_required : s_none;
}

const CFieldArray& GetCommonFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_firstList : s_none;
}
