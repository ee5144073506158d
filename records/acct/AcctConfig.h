// The accounts configuration of a breeding database: automatic invoice numbering with the next
// number, whether VAT is used, and the business's VAT number. One per database, stored with
// the breeding block of the file; the accounting records read it.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

class CAcctConfig : public CObject {
public:
    CAcctConfig() { SetDefaults(); }
    CAcctConfig(const CAcctConfig& other) : CObject() { CopyFrom(other); }
    CAcctConfig& operator=(const CAcctConfig& other)
    {
        CopyFrom(other);
        return *this;
    }

    void SetDefaults();
    void CopyFrom(const CAcctConfig& other);
    bool operator==(const CAcctConfig& other) const;
    bool operator!=(const CAcctConfig& other) const { return !(*this == other); }
    // WORD version 0, BYTE automatic numbering, DWORD next number, BYTE VAT enabled, string
    // VAT number. Any other version is refused with "Corrupt file (unsupported accounting
    // config data format)"; a failed load leaves the defaults.
    void Serialize(CArchive& ar) override;
    // The next number as decimal text; the stored number moves on by one.
    CString TakeNextInvoiceNumber();

    BOOL m_bAutoInvoiceNumbers = TRUE;
    DWORD m_dwNextInvoiceNumber = 1;
    BOOL m_bVATEnabled = FALSE;
    CString m_strVATNumber;
};
