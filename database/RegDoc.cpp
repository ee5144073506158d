#include "database/RegDoc.h"

#include "platform/base/Exceptions.h"
#include "registers/Reg.h"

CRegDoc::~CRegDoc()
{
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        delete m_regs.GetAt(i);
}

int CRegDoc::AddRegister(CReg* pReg)
{
    return static_cast<int>(m_regs.Add(pReg));
}

CReg* CRegDoc::GetReg(int n) const
{
    if (n < 0 || n >= m_regs.GetSize())
        AfxThrowInvalidArgException();
    return m_regs.GetAt(n);
}
