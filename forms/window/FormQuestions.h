#pragma once
// The question step of a document form before it is printed or shown: the boxes that ask for
// values at print time (merge fields) put their questions into one run-time dialog, or into a
// sheet with an "Other Records" page and a page per box, and take the answers after OK.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "forms/BoxQuestions.h"

#include <vector>

class CBox;
class CDC;
class CDocForm;
class CDynDataDlgOrPageMixin;
class CReg;
class CWnd;

// The questions of a box as the run-time dialog's typed items.
class CDynDataQuestionTarget : public CBoxQuestionTarget {
public:
    explicit CDynDataQuestionTarget(CDynDataDlgOrPageMixin& items) : m_items(items) {}

    int AddBOOLItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value, LPCTSTR falseLabel,
                    LPCTSTR trueLabel, LPCTSTR notGivenLabel) override;
    int AddTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value, int width, int minChars,
                    int maxChars) override;
    int AddMultiTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value, int width, int height,
                         int maxChars, int maxLines) override;
    int AddSelectItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, const CStringArray& shown,
                      const CStringArray& values, LPCTSTR value, int width) override;
    int AddIntItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value, int minValue,
                   int maxValue) override;
    int AddDateItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, const CDateYMD& value) override;
    int AddCurrencyItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group,
                        const CCurrencyAmount& value) override;
    int AddRecordItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int rememberedEntry, int suggestedEntry,
                      CReg* pReg, int slot, LPCTSTR listBy) override;

    CString GetTextValue(int index) const override;
    CString GetSelectValue(int index) const override;
    int GetIntValue(int index) const override;
    CDateYMD GetDateValue(int index) const override;
    CCurrencyAmount GetCurrencyValue(int index) const override;
    int GetItemIntValue(int index) const override;

private:
    CDynDataDlgOrPageMixin& m_items;
};

// Asks the form's boxes and takes their answers. printing: the form is printed (else shown,
// and nothing is asked unless a parent window is given);
// caption: the form's name with its terms expanded. A test run shows the questions and takes
// no answers; it gives FALSE when no question was needed. FALSE also when a box refuses or
// the user cancels (except in a test run).
BOOL CollectPrintTimeData(CDocForm& form, CDC* pDC, CReg* pReg, DWORD entry, CWnd* pParent, LPCTSTR caption,
                          BOOL printing, BOOL testOnly);
// The same over the boxes given, in their order.
BOOL CollectPrintTimeData(const std::vector<CBox*>& boxes, CDC* pDC, CReg* pReg, DWORD entry, CWnd* pParent,
                          LPCTSTR caption, BOOL printing, BOOL testOnly);
