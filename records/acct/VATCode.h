// A VAT code: the tax treatment of a transaction, a short code printed on invoices and kept in
// accounting records ("S") and a percentage rate. The codes of a database are a list of named
// configuration objects kept by the breeding document; the accounting records look the default
// codes up by name.
#pragma once

#include "platform/base/String.h"

#include "foundation/ConfigObject.h"
#include "foundation/Decimal.h"

class CConfigObjectMapMgr;

class CVATCode : public CConfigObject {
    DECLARE_DYNCREATE(CVATCode)

public:
    CVATCode() = default;
    CVATCode(LPCTSTR code, const CDecimal& rate) : m_strCode(code), m_rate(rate) {}

    CConfigObject* Clone() const override;
    // Equal ids, rates and codes (byte for byte).
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // The packed list "a", the code and the rate's text form followed by "%".
    CString SaveToString() const override;
    // Exactly "a" and two more items; FALSE too when the rate does not read.
    BOOL LoadFromString(const CString& text) override;
    // "S (20%)".
    CString GetSummary() const override;
    // The code's own dialog, which the window layer installs (SetEditHook); FALSE without one.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;
    using EditHook = BOOL (*)(CVATCode& code, CWnd* pParent, const CString& caption);
    static void SetEditHook(EditHook hook);

    // "20%", "17.5%", "0%".
    CString GetRateText() const { return m_rate.ToString() + "%"; }

    CString m_strCode;
    CDecimal m_rate{CDecimal::PERCENT_PLACES};
};

// The four codes every database has, which cannot be deleted or renamed.
constexpr LPCTSTR VATCODE_STANDARD = "Standard";
constexpr LPCTSTR VATCODE_ZERO_RATED = "Zero-rated";
constexpr LPCTSTR VATCODE_EXEMPT = "Exempt";
constexpr LPCTSTR VATCODE_NOT_REGISTERED = "Not Registered";

// The code stored under the name; FALSE when the list has no such name or its text does not
// read back as a code.
BOOL FindVATCode(const CConfigObjectMapMgr& codes, const CString& name, CVATCode& code);
// The default set: each of the four codes that is missing or unreadable is stored (Zero-rated
// Z 0, Exempt E 0, Standard S 20, Not Registered N 0); readable entries are left as the user
// made them.
void CreateDefaultVATCodes(CConfigObjectMapMgr& codes);
