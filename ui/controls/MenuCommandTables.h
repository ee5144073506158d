// The program-wide tables behind the menus: command texts, the tool bars whose pictures
// menus show, and the picture aliases. Only the menu code includes this.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <memory>

class CBitmap;
class CDC;
class CImageList;

namespace menutables {

// Reads the tool bar's command ids (separators left out) and its pictures as a 16 x 15 list;
// FALSE when the resource is missing, of another version than 1, or damaged.
BOOL ReadImageSource(UINT nSource, CUIntArray& ids, std::unique_ptr<CImageList>& list);

const CUIntArray& RegisteredSources();
// The program's lists: loads the source once; ~position, 0 on failure.
int LoadProgramImageSource(UINT nSource);
CImageList* ProgramImageList(int nList);
const CUIntArray* ProgramImageIds(int nList);
// The first registered tool bar that has the command: its program-wide list and the
// command's place in it (index); 0 when none has it.
int FindRegisteredSource(UINT nCommand, int& index);

// The list's picture on the menu's colour, drawn into a new cx x cy bitmap.
void DrawOnMenuColour(CImageList& images, int nIndex, int cx, int cy, CBitmap& bitmap, CDC* pCompatible = nullptr);

BOOL LookupCommandImageAlias(UINT nCommand, UINT& nImageCommand);
BOOL LookupSubmenuImageAlias(UINT nCommand, UINT& nImageCommand);

}  // namespace menutables
