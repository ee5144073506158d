// Helpers the contact record kind uses when it reads contacts: an address composed by the
// country's custom, and the name of the phone format a number fits.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

// Composes the address lines. Null or empty parts are left out; an empty country with any
// address part becomes the default country. The country is shown unless it is the default
// (and includeCountry is not set). The form name ("USA-3line", "UK-4line",
// "International-5line" ...) names the address layout; address and form name are left as they
// were when no address part is given.
void FormatAddressByCountry(LPCTSTR line1, LPCTSTR line2, LPCTSTR line3, LPCTSTR town, LPCTSTR county, LPCTSTR postcode,
                            LPCTSTR country, BOOL bIncludeCountry, LPCTSTR defaultCountry, CString& address,
                            CString& outCountry, CString& formName);

// The first of the eight standard phone formats ("Country Area-Exchg-Num" ... "Area Num")
// that the number fits; lookup gives a format's stored string form by name. The name is left
// as it was for an empty number or when none fits.
void FindPhoneMaskName(const std::function<BOOL(const CString& name, CString& stringForm)>& lookup,
                       const CString& number, CString& name);
