// The date formats offered for choice: the entry formats (typing, export and import) and the
// output formats (lists, forms and reports), each with the text a list shows for it, and the
// regional default of each kind.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

// The lists, built on first use. An output format may mark its day and month with "(": they
// are left out, with their separator, when a date has none.
const CStringArray& GetEntryDateFormats();
const CStringArray& GetEntryDateFormatNames();
const CStringArray& GetOutputDateFormats();
const CStringArray& GetOutputDateFormatNames();

// The regional default: day first "dd/mm/yyyy" (output "(dd(/mm/yyyy"), year first
// "yyyy/mm/dd", else month first "mm/dd/yyyy".
CString GetLocaleDateFormat(BOOL bOutputForm);
