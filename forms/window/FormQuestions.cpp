/*
 * Gathers the values that a form's boxes ask for before it is printed or shown, in two passes:
 * AddAskControls lets the boxes place their questions, and ResolveData lets them take the answers.
 * CDynDataQuestionTarget forwards both directions to one dialog or page. The number of pages
 * needed decides the course: none needs no window, one uses a plain dialog, more use a sheet. The
 * first box that refuses ends the whole step with FALSE.
 */
#include "forms/window/FormQuestions.h"

#include "fields/EntryNo.h"

#include "ui/rundlg/DynDataDlg.h"

#include "forms/DocForm.h"

#include <memory>
#include <vector>

int CDynDataQuestionTarget::AddBOOLItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value,
                                        LPCTSTR falseLabel, LPCTSTR trueLabel, LPCTSTR notGivenLabel)
{
    return m_items.AddBOOLItem(prompt, help, flags, group, value, falseLabel, trueLabel, notGivenLabel);
}

int CDynDataQuestionTarget::AddTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value,
                                        int width, int minChars, int maxChars)
{
    return m_items.AddTextItem(prompt, help, flags, group, value, width, minChars, maxChars);
}

int CDynDataQuestionTarget::AddMultiTextItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, LPCTSTR value,
                                             int width, int height, int maxChars, int maxLines)
{
    return m_items.AddMultiTextItem(prompt, help, flags, group, value, width, height, maxChars, maxLines);
}

int CDynDataQuestionTarget::AddSelectItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group,
                                          const CStringArray& shown, const CStringArray& values, LPCTSTR value,
                                          int width)
{
    return m_items.AddSelectItem(prompt, help, flags, group, shown, &values, value, width);
}

int CDynDataQuestionTarget::AddIntItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int value,
                                       int minValue, int maxValue)
{
    return m_items.AddIntItem(prompt, help, flags, group, value, minValue, maxValue);
}

int CDynDataQuestionTarget::AddDateItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, const CDateYMD& value)
{
    return m_items.AddDateItem(prompt, help, flags, group, value);
}

int CDynDataQuestionTarget::AddCurrencyItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group,
                                            const CCurrencyAmount& value)
{
    return m_items.AddCurrencyItem(prompt, help, flags, group, value);
}

int CDynDataQuestionTarget::AddRecordItem(LPCTSTR prompt, LPCTSTR help, DWORD flags, LPCTSTR group, int rememberedEntry,
                                          int suggestedEntry, CReg* pReg, int slot, LPCTSTR listBy)
{
    // The record asked about starts as the one remembered, else the one suggested.
    const int entry = rememberedEntry != ENTRY_NONE ? rememberedEntry : suggestedEntry;
    // With no remembered record and a suggested 7 the item starts at 7; with neither it starts at
    // ENTRY_NONE.
    return m_items.AddRefItem(prompt, help, flags, group, DWORD(entry), 0, pReg, slot, listBy);
}

CString CDynDataQuestionTarget::GetTextValue(int index) const
{
    return m_items.GetTextValue(index);
}

CString CDynDataQuestionTarget::GetSelectValue(int index) const
{
    return m_items.GetSelectValue(index);
}

int CDynDataQuestionTarget::GetIntValue(int index) const
{
    return m_items.GetIntValue(index);
}

CDateYMD CDynDataQuestionTarget::GetDateValue(int index) const
{
    return m_items.GetDateValue(index);
}

CCurrencyAmount CDynDataQuestionTarget::GetCurrencyValue(int index) const
{
    return m_items.GetCurrencyValue(index);
}

int CDynDataQuestionTarget::GetItemIntValue(int index) const
{
    return int(m_items.GetBOOLValue(index));
}

BOOL CollectPrintTimeData(CDocForm& form, CDC* pDC, CReg* pReg, DWORD entry, CWnd* pParent, LPCTSTR caption,
                          BOOL printing, BOOL testOnly)
{
    // Only the pointers are copied; the form still holds the boxes and must outlive the call.
    std::vector<CBox*> boxes;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        boxes.push_back(form.GetBox(i));
    return CollectPrintTimeData(boxes, pDC, pReg, entry, pParent, caption, printing, testOnly);
}

BOOL CollectPrintTimeData(const std::vector<CBox*>& boxList, CDC* pDC, CReg* pReg, DWORD entry, CWnd* pParent,
                          LPCTSTR caption, BOOL printing, BOOL testOnly)
{
    struct CBoxes {
        const std::vector<CBox*>& list;
        int GetBoxCount() const { return int(list.size()); }
        CBox* GetBox(int i) const { return list[size_t(i)]; }
    } form{boxList};
    // The low bits tell a box which of its questions are meant: 1 those for its own page, 2 those
    // for the shared page, 3 both. A print thus passes 0x41, 0x42 or 0x43, a display 0x21, 0x22 or
    // 0x23.
    const UINT base = printing ? 0x40 : 0x20;
    CBoxQuestionContext context;
    context.pDC = pDC;
    context.formName = caption ? caption : "";
    const int boxes = form.GetBoxCount();
    int own = 0, shared = 0;
    // On screen nothing is asked; a print asks even when it has no window to show over.
    if (pParent || printing || testOnly)
        for (int i = 0; i < boxes; ++i) {
            own += form.GetBox(i)->NeedsOwnAskPage() ? 1 : 0;
            shared += form.GetBox(i)->NeedsSharedAskPage() ? 1 : 0;
        }
    // The shared questions take one page together: three boxes with own pages and two with shared
    // questions give 3 + 1 = 4 pages. A box may count in both sums.
    const int pages = own + (shared > 0 ? 1 : 0);

    if (pages == 0) {
        if (testOnly)
            return FALSE;
        // The boxes are still called, with a null target, since one without questions can refuse
        // or have data to resolve. All of them accept before the first one resolves.
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->AddAskControls(pReg, entry, nullptr, base | 1, &context))
                return FALSE;
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->ResolveData(pReg, entry, nullptr, base | 1, &context))
                return FALSE;
        return TRUE;
    }

    if (pages == 1) {
        CDynDataDlg dlg(pParent);
        CDynDataQuestionTarget target(dlg);
        // The single page holds either one box's own questions or the shared ones of one or more
        // boxes; flag 3 serves both cases.
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->AddAskControls(pReg, entry, &target, base | 3, &context))
                return FALSE;
        dlg.SetCaption(context.formName);
        if (dlg.DoModal() != IDOK)
            return testOnly;
        if (testOnly)
            return TRUE;
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->ResolveData(pReg, entry, &target, base | 3, &context))
                return FALSE;
        return TRUE;
    }

    CDynDataSheet sheet(nullptr, context.formName, pParent);
    // The targets are kept until the end of the function, because ResolveData reads the answers
    // through the same objects that took the questions.
    std::unique_ptr<CDynDataQuestionTarget> sharedTarget;
    // Each box with questions of its own and the target of its page, in page order.
    std::vector<std::pair<CBox*, std::unique_ptr<CDynDataQuestionTarget>>> ownPages;
    if (shared > 0) {
        CDynDataPage* page = sheet.AddPage();
        if (!page)
            return FALSE;
        page->m_strTabCaption = "Other Records";
        sharedTarget = std::make_unique<CDynDataQuestionTarget>(*page);
        // Each box is offered the shared page, not just those counted above; flag 2 marks the call
        // as the one for shared questions.
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->AddAskControls(pReg, entry, sharedTarget.get(), base | 2, &context))
                return FALSE;
        // Pages count from 0, so 1 opens the first box's own page. It is there because two or more
        // pages, only one of them shared, leave at least one box with its own.
        sheet.m_psh.nStartPage = 1;
    }
    for (int i = 0; i < boxes; ++i) {
        CBox* box = form.GetBox(i);
        if (!box->NeedsOwnAskPage())
            continue;
        // A sheet holds ten pages; the boxes past them ask nothing.
        CDynDataPage* page = sheet.AddPage();
        // With the shared page in place nine boxes fit. A box left out here is not in ownPages
        // either, so it gets no ResolveData call for its own questions.
        if (!page)
            break;
        page->m_strTabCaption = box->m_data.m_name;
        ownPages.emplace_back(box, std::make_unique<CDynDataQuestionTarget>(*page));
        if (!box->AddAskControls(pReg, entry, ownPages.back().second.get(), base | 1, &context))
            return FALSE;
    }
    if (sheet.DoModal() != IDOK)
        return testOnly;
    if (testOnly)
        return TRUE;
    // The shared answers are resolved first, then each box's own in page order.
    if (sharedTarget)
        for (int i = 0; i < boxes; ++i)
            if (!form.GetBox(i)->ResolveData(pReg, entry, sharedTarget.get(), base | 2, &context))
                return FALSE;
    for (auto& [box, target] : ownPages)
        if (!box->ResolveData(pReg, entry, target.get(), base | 1, &context))
            return FALSE;
    return TRUE;
}
