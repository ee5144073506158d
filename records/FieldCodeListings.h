// Field codes whose text is a listing that the form templates build: breedings, descendants,
// associated animals, expected offspring and polygenic familial analyses. The record kinds ask
// for them first in GetAttribute; the forms library, which the record kinds cannot link,
// answers them once it has installed its handler (InstallFieldCodeListings, at start-up with
// the form windows). Without a handler no code is answered and the kinds go on as before.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CEnt;

// TRUE when the name is one of the listing codes of the record's kind; the text is then the
// listing (possibly empty).
using FieldCodeListingFn = BOOL (*)(CEnt& ent, const CString& name, const CStringArray& params, CString& text);

inline FieldCodeListingFn& FieldCodeListingHandler()
{
    static FieldCodeListingFn handler = nullptr;
    return handler;
}

inline BOOL GetFieldCodeListing(CEnt& ent, const CString& name, const CStringArray& params, CString& text)
{
    const FieldCodeListingFn handler = FieldCodeListingHandler();
    return handler != nullptr && handler(ent, name, params, text);
}
