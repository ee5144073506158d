// Imports the records of one register from a delimited or fixed-width text through an import
// layout: the source side of the text import dialogs, run headless. The records go through the
// run every import takes (exchange/import/ImportRun.h), in one change batch.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportContext.h"
#include "exchange/import/ImportRun.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"

class CReg;

// The columns of a layout for the register; the error text ("Invalid import format '%s'")
// when a column is refused, else empty.
CString CreateImportColumns(const CImportTextFileLayout& layout, const CString& layoutName, const CReg& reg,
                            CImportTextItems& columns);

// Runs the import into register nReg. TRUE when the changes were kept; the report has the
// messages and counts.
BOOL RunTextImport(const CImportContext& context, int nReg, const CImportTextFileSettings& settings,
                   const CImportTextFileLayout& layout, const BYTE* pData, size_t nSize);
