#pragma once
// What a box that asks for values at print time sees of the question dialog: the run-time
// dialog or one page of the question sheet. The window share puts it over the dialog's typed
// items; the form's question step hands it to CBox::AddAskControls and CBox::ResolveData as
// their page, with a CBoxQuestionContext as their context.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"

class CDC;
class CReg;

class CBoxQuestionTarget {
public:
    virtual ~CBoxQuestionTarget() = default;

    // Each adds one question and gives its index among the target's items.
    virtual int AddBOOLItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value, LPCTSTR falseLabel,
                            LPCTSTR trueLabel, LPCTSTR notGivenLabel) = 0;
    virtual int AddTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value, int width,
                            int minChars, int maxChars) = 0;
    virtual int AddMultiTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value, int width,
                                 int height, int maxChars, int maxLines) = 0;
    virtual int AddSelectItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, const CStringArray& shown,
                              const CStringArray& values, LPCTSTR value, int width) = 0;
    virtual int AddIntItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value, int minValue,
                           int maxValue) = 0;
    virtual int AddDateItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, const CDateYMD& value) = 0;
    virtual int AddCurrencyItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group,
                                const CCurrencyAmount& value) = 0;
    // The record question: one per register and slot; asking again gives the first one's
    // index (which stays optional only when every request was).
    virtual int AddRecordItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int rememberedEntry,
                              int suggestedEntry, CReg* pReg, int slot, LPCTSTR listBy) = 0;

    // The answers after OK; an index outside the items raises the invalid-argument exception.
    virtual CString GetTextValue(int index) const = 0;
    virtual CString GetSelectValue(int index) const = 0;
    virtual int GetIntValue(int index) const = 0;
    virtual CDateYMD GetDateValue(int index) const = 0;
    virtual CCurrencyAmount GetCurrencyValue(int index) const = 0;
    // A flag question's answer (0, 1, 2) or a record question's entry number.
    virtual int GetItemIntValue(int index) const = 0;
};

// The rest of what the question step passes on to each box.
struct CBoxQuestionContext {
    CDC* pDC = nullptr;
    // The printed form's name with its terms expanded; it scopes answers kept per form.
    CString formName;
};
