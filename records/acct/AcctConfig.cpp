/*
 * Sets, copies, compares and stores the accounts configuration, and hands out invoice numbers from
 * its counter. Serialize writes and reads the fields in one fixed order behind a version word, and
 * falls back to SetDefaults when a load fails.
 */
#include "records/acct/AcctConfig.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/acct/ids/AcctTexts.h"

#include "foundation/PromptException.h"

void CAcctConfig::SetDefaults()
{
    m_bAutoInvoiceNumbers = TRUE;
    m_dwNextInvoiceNumber = 1;
    m_bVATEnabled = FALSE;
    m_strVATNumber.Empty();
}

void CAcctConfig::CopyFrom(const CAcctConfig& other)
{
    m_bAutoInvoiceNumbers = other.m_bAutoInvoiceNumbers;
    m_dwNextInvoiceNumber = other.m_dwNextInvoiceNumber;
    m_bVATEnabled = other.m_bVATEnabled;
    m_strVATNumber = other.m_strVATNumber;
}

bool CAcctConfig::operator==(const CAcctConfig& other) const
{
    // The flags are compared by truth, not by value: as BOOLs, 1 and 2 both mean yes.
    return !m_bAutoInvoiceNumbers == !other.m_bAutoInvoiceNumbers &&
           m_dwNextInvoiceNumber == other.m_dwNextInvoiceNumber && !m_bVATEnabled == !other.m_bVATEnabled &&
           m_strVATNumber == other.m_strVATNumber;
}

void CAcctConfig::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0) << BYTE(m_bAutoInvoiceNumbers ? 1 : 0) << m_dwNextInvoiceNumber << BYTE(m_bVATEnabled ? 1 : 0)
           << m_strVATNumber;
        return;
    }
    SetDefaults();
    try {
        WORD version = 0;
        ar >> version;
        // Thrown inside the try, so a refused version also passes through the catch below before
        // it reaches the caller.
        if (version != 0)
            ThrowPromptException(IDS_LOADERR_ACCT_CONFIG_FORMAT, -1);
        BYTE autoNumbers = 0, vat = 0;
        // The flags were stored as single bytes, so they are read into BYTE locals, while the
        // number and the text go straight into the members.
        ar >> autoNumbers >> m_dwNextInvoiceNumber >> vat >> m_strVATNumber;
        m_bAutoInvoiceNumbers = autoNumbers != 0;
        m_bVATEnabled = vat != 0;
    } catch (...) {
        // Half a configuration is worse than the defaults.
        SetDefaults();
        throw;
    }
}

CString CAcctConfig::TakeNextInvoiceNumber()
{
    CString text;
    text.Format("%u", static_cast<unsigned>(m_dwNextInvoiceNumber));
    ++m_dwNextInvoiceNumber;
    return text;
}
