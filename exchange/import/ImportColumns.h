// The offer of list columns for the fields an import wrote: after a kept import of the breeding
// database the user may have the main window's lists show the imported fields. An import that
// was rolled back offers nothing.
#pragma once

#include "platform/base/Types.h"

#include "fields/FieldArray.h"

#include <vector>

class CRegDoc;
class CImportQuestions;

struct CImportedColumns {
    // Per register: the fields that received values (any order), and whether the register held
    // no records before the import.
    std::vector<std::vector<EField>> fields;
    std::vector<BOOL> wasEmpty;
};

// Asks once (CImportQuestions::AskDisplayImportedColumns) when some register has imported
// fields that can be list columns; on Yes each such register's typical columns gain them (an
// empty register's start from nothing) and its indexes show them. TRUE when columns changed.
BOOL OfferImportedColumns(CRegDoc& doc, const CImportedColumns& imported, CImportQuestions& questions);
