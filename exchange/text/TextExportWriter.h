// Writes records of one register to text by an export layout: one line per record, ended by
// CR LF, columns joined by the layout's delimiter and quoted by its quotation character (one
// inside a column written twice, as RFC 4180 has it for the double quote), or one text
// expansion per record. Every file reads back field for field: a layout without a quotation
// character quotes, with double quotes, a value or heading that holds the delimiter, a double
// quote or a line break, and so does a text expansion made of field tokens joined by the
// delimiter for each token's value. A layout may ask for a UTF-8 byte-order mark first.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CReg;
class CExportOutput;
class CExportTextFileLayout;
class CImportReport;

// Called after every record with the number written so far; FALSE cancels (the user's Esc).
using ExportProgressFn = std::function<BOOL(int nDone)>;

// Writes the records in the order given. Returns FALSE when cancelled (the caller then keeps
// nothing of the output); the report counts the records written.
BOOL WriteTextExport(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout,
                     CExportOutput& output, CImportReport& report, const ExportProgressFn& progress = nullptr);

// One column's text as the column rule writes it: quoted when there is a quotation character,
// with an inner one doubled; without one, quoted with double quotes only when the text holds
// the delimiter, a double quote or a line break.
void AppendExportColumn(CString& line, const CString& text, char quote, char delimiter = ',');

// The layout stored under the name in a register's export layouts (name to definition);
// FALSE with "Invalid export layout '%s'" in the report when the name is unknown or its
// definition does not read.
BOOL LoadExportLayout(const CMapStringToString& definitions, const CString& name, CExportTextFileLayout& layout,
                      CImportReport& report);

// Writes the records to a file in the target's place: a failed write or the user's Cancel
// leaves no partial file, and an existing file as it was. TRUE when the file was written.
BOOL ExportTextFile(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout, LPCTSTR pszPath,
                    CImportReport& report, const ExportProgressFn& progress = nullptr);

// The text for the clipboard (lines ended by CR LF); empty when cancelled.
CString ExportTextToString(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout,
                           CImportReport& report, const ExportProgressFn& progress = nullptr);

// Puts the record kind's default export layouts into the register's list of export layouts,
// each under a name the list does not hold yet: a layout the user has changed stays as it is.
// The number added.
int CreateDefaultExportLayouts(CReg& reg);
