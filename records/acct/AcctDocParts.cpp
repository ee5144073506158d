/*
 * Keeps one program-wide callback; a lookup empties the caller's parts first and fails without a
 * configuration.
 */
#include "records/acct/AcctDocParts.h"

namespace {
AcctDocPartsFn s_source = nullptr;
}  // namespace

void SetAcctDocPartsSource(AcctDocPartsFn fn)
{
    s_source = fn;
}

BOOL GetAcctDocParts(CRegDoc* pDoc, SAcctDocParts& parts)
{
    parts = SAcctDocParts();
    return pDoc && s_source && s_source(*pDoc, parts) && parts.pConfig;
}
