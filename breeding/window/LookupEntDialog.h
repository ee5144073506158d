// The record dialog of a lookup entry: the breed entry's sheet or the title entry's dialog.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CEnt;
class CLookupDoc;
class CRegDoc;
class CWnd;

// Runs the entry's dialog under the caption (bNew: a record just made); the modal result, and in
// *pModified whether the user changed the record. pBreedingDoc: the database whose lists the dialog offers (the title
// highlight styles), or null.
int RunLookupEntDialog(CLookupDoc& doc, CEnt* pEnt, BOOL bNew, CRegDoc* pBreedingDoc, CWnd* pParent,
                       const CString& caption, UINT nHelpId, BOOL* pModified);
