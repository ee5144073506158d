// The record view's Find box: where the typed text falls among the rows of an index, placed by
// the index's own comparison of its first sort key (numbers and dates as numbers and dates,
// texts by their start, a link ordered by a field of the linked record by that field). Text
// that is not a whole value of the key's kind (a date typed in part) finds the first row whose
// shown value starts with it.
#pragma once

#include "platform/base/String.h"

#include <functional>

class CReg;
class CEntCompareData;

// What FindIndexRow gives when the typed text is empty: the selection stays, without a beep.
constexpr int FIND_UNREADABLE = -2;

// The first of nRows rows (entAt gives a row's entry, in the index's order) whose first-key
// value is at or after the typed text; -1 when there is none among the set values (the user
// is told by a beep), or FIND_UNREADABLE.
int FindIndexRow(CReg* pReg, const CEntCompareData& order, int nRows, const std::function<int(int)>& entAt,
                 const CString& text);
