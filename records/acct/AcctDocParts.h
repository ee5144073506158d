// What accounting records need of the breeding database they belong to: its accounts
// configuration and its lists of VAT codes and of income and expense types. The breeding
// document owns them and tells the kind where they are (SetAcctDocPartsSource), so that the
// kind needs nothing of the document's own classes.
#pragma once

#include "platform/base/Types.h"

class CAcctConfig;
class CConfigObjectMapMgr;
class CRegDoc;

struct SAcctDocParts {
    CAcctConfig* pConfig = nullptr;
    CConfigObjectMapMgr* pVATCodes = nullptr;
    CConfigObjectMapMgr* pIncomeTypes = nullptr;
    CConfigObjectMapMgr* pExpenseTypes = nullptr;
};

using AcctDocPartsFn = BOOL (*)(CRegDoc& doc, SAcctDocParts& parts);
void SetAcctDocPartsSource(AcctDocPartsFn fn);
// The parts of the database; FALSE (parts empty) for a database that has none, such as a
// lookup database or a test's document without a source.
BOOL GetAcctDocParts(CRegDoc* pDoc, SAcctDocParts& parts);
