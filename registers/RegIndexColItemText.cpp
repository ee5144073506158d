// The texts of display columns, which need the register's records and labels.
#include "foundation/BracketExpr.h"
#include "foundation/Terms.h"

#include "database/RegIndexColItem.h"
#include "fields/FieldVal.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

CString CRegIndexColItem::GetText(const CReg* pReg, int nEntry) const
{
    if (!pReg)
        return CString();
    if (IsCustom())
        return ExpandFieldTokensAndBrackets(*pReg, nEntry, m_strOutputText, "");
    std::unique_ptr<CFieldVal> value = pReg->GetEntFieldVal(nEntry, m_field);
    if (!value || value->IsNull())
        return CString();
    return value->GetText(const_cast<CReg*>(pReg));
}

CString CRegIndexColItem::GetListLabel(const CReg* pReg) const
{
    // A heading stored with its terms reads in the current terminology.
    if (!m_strHeading.IsEmpty() || IsCustom() || !pReg)
        return ExpandTerms(m_strHeading);
    return pReg->GetFieldShortLabel(m_field);
}
