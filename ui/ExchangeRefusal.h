// Refusing a value in a dialog's exchange: the warning, then the failed exchange (the focus stays
// on the control). While the dialog saves without validation the refusal is skipped instead: the
// value that would have been refused is left as it was and the exchange goes on.
#pragma once

#include "foundation/MsgBox.h"

#include "ui/MyDialog.h"

// Thrown in place of a refusal while a dialog saves without validation.
struct SkipRefusedValue {};

template <typename... A> [[noreturn]] void RefuseExchange(CDataExchange* pDX, LPCTSTR format, const A&... args)
{
    if (!IsValidatingExchange(pDX))
        throw SkipRefusedValue{};
    WarningMsg(nullptr, 0, format, args...);
    pDX->Fail();
}

// Runs one value's exchange, whose refusals RefuseExchange makes.
template <class F> void ExchangeRefusable(F body)
{
    try {
        body();
    } catch (const SkipRefusedValue&) {}
}
