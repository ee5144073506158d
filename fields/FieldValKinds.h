// The value kinds of record fields. Each kind has its own header with its criteria; this one
// gathers them for the record base, the schema and the packed record form.
#pragma once

#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldVal.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"

class CBackrefFieldVal : public CIntFieldVal
{
public:
    CBackrefFieldVal() = default;
    explicit CBackrefFieldVal(EField field) : CIntFieldVal(field) {}
    CFieldVal* Clone() const override { return new CBackrefFieldVal(*this); }
};

class CRefFieldVal : public CFieldVal
{
public:
    CRefFieldVal() = default;
    explicit CRefFieldVal(EField field) : CFieldVal(field) {}
    CFieldVal* Clone() const override { return new CRefFieldVal(*this); }
    void CopyFrom(const CFieldVal& other) override;
    void SetEntryNo(int entry) { m_nEntryNo = entry; m_bNull = entry >= 0x100000 ? 1 : 0; }
    int m_nEntryNo = 0x100000;

protected:
    int CompareSetValues(const CFieldVal& other, CReg* pReg, void* pContext) const override;
};
