#include "registers/Reg.h"
#include "registers/FieldTokens.h"
#include "registers/RegRefFieldHost.h"

#include "database/RegDoc.h"
#include "foundation/Terms.h"

IMPLEMENT_DYNAMIC(CReg, CObject)

CReg::~CReg() = default;

void CReg::Init(CRegDoc* pDoc, CEntConfig* pConfig)
{
    InstallRegRefFieldHost();
    m_pConfig = pConfig;
    m_pDoc = pDoc;
    m_nRegNo = pDoc ? pDoc->AddRegister(this) : -1;
    m_pSampleEnt.reset(CreateEnt());
}

CEnt* CReg::CreateEnt() const
{
    CEnt* pEnt = nullptr;
    if (m_pConfig && m_pConfig->m_pEntClass)
        pEnt = dynamic_cast<CEnt*>(m_pConfig->m_pEntClass->CreateObject());
    if (!pEnt)
        pEnt = new CEnt;
    pEnt->m_pReg = const_cast<CReg*>(this);
    pEnt->SetConfig(m_pConfig);
    pEnt->ResetFieldCache();
    return pEnt;
}

BOOL CReg::IsEntAllocated(int entry) const
{
    return m_ents.find(entry) != m_ents.end();
}

CEnt* CReg::GetEnt(int entry) const
{
    const auto it = m_ents.find(entry);
    return it == m_ents.end() ? nullptr : it->second.get();
}

std::unique_ptr<CFieldVal> CReg::GetEntFieldVal(int entry, EField field) const
{
    const CEnt* pEnt = GetEnt(entry);
    const CFieldVal* v = pEnt ? pEnt->PeekFieldVal(field) : nullptr;
    return std::unique_ptr<CFieldVal>(v ? v->Clone() : nullptr);
}

CEnt* CReg::NewEnt()
{
    int entry = 0;
    for (const auto& e : m_ents)
    {
        if (e.first != entry)
            break;
        ++entry;
    }
    if (entry >= ENTRY_NONE)
        return nullptr;
    CEnt* pEnt = CreateEnt();
    pEnt->m_nEntryNo = entry;
    return pEnt;
}

void CReg::AddNewEnt(CEnt* pEnt)
{
    std::unique_ptr<CEnt> owned(pEnt);
    if (!pEnt || pEnt->m_nEntryNo < 0 || pEnt->m_nEntryNo >= ENTRY_NONE || IsEntAllocated(pEnt->m_nEntryNo))
        AfxThrowInvalidArgException();
    m_ents[pEnt->m_nEntryNo] = std::move(owned);
    m_bModified = TRUE;
}

EField CReg::FindFieldByKey(const CString& key) const
{
    if (!m_pConfig || key.IsEmpty())
        return invalid;
    for (INT_PTR i = 0; i < m_pConfig->m_fields.GetSize(); ++i)
    {
        const EField field = m_pConfig->m_fields[i];
        const CString fieldKey = ExpandTerms(m_pConfig->GetFieldDescriptionLine(field, 3).GetString());
        if (!fieldKey.IsEmpty() && fieldKey.CompareNoCase(key) == 0)
            return field;
    }
    return invalid;
}

CString CReg::GetTokenValue(int entry, const CString& token, UINT flags) const
{
    return GetRegTokenValue(*this, entry, token, flags);
}
