#include "database/RegDocProperties.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

CString FormatRegDocDetails(CRegDoc& doc)
{
    long long total = 0;
    for (int i = 0; i < doc.GetRegCount(); ++i)
        total += doc.GetReg(i)->GetEntCount();
    CString details;
    const unsigned long long size = doc.GetLastFileSize();
    if (size > 0) {
        CString sizeText;
        FormatByteSize(sizeText, static_cast<unsigned long>(size));
        CString perRecord;
        if (total > 999) {
            const long long bytes = static_cast<long long>((size + total - 1) / static_cast<unsigned long long>(total));
            perRecord.Format(" (%s bytes per record)", LPCTSTR(FormatCountText(FCT_GROUPED, bytes)));
        }
        details.Format(" File size was %s when last written%s\r\n\r\n", LPCTSTR(sizeText), LPCTSTR(perRecord));
    }
    for (int i = 0; i < doc.GetRegCount(); ++i) {
        CReg* pReg = doc.GetReg(i);
        const int count = pReg->GetEntCount();
        const CEntConfig* pConfig = pReg->GetConfig();
        const CString name = pConfig ? ExpandTerms(count == 1 ? pConfig->m_strSingularName : pConfig->m_strPluralName)
                                     : pReg->GetKindName();
        CString line;
        line.Format(" %s %s\r\n", LPCTSTR(FormatCountText(FCT_GROUPED, count)), LPCTSTR(name));
        details += line;
    }
    return details;
}
