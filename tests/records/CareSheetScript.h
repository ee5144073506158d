// The record windows of a test, scripted: every record window the registers open is recorded
// (its register, its record's values as given, its flags and title) and answered OK or Cancel
// from a queue (OK once the queue is empty).
#pragma once

#include "platform/base/MessageBox.h"

#include "registers/Reg.h"

#include <deque>
#include <vector>

struct CSheetScript {
    struct SOpened {
        CReg* pReg;
        CEnt* pEnt;
        DWORD dwFlags;
        CString title;
    };
    CSheetScript()
    {
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL, DWORD dwFlags, const CString& title, LPARAM, BOOL,
                                     BOOL* pModified) {
            opened.push_back({pEnt->GetReg(), pEnt, dwFlags, title});
            if (pModified)
                *pModified = TRUE;
            if (answers.empty())
                return IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
    ~CSheetScript() { CReg::SheetRunner() = nullptr; }
    std::vector<SOpened> opened;
    std::deque<int> answers;
};

// The texts of the boxes asked, in order.
inline std::vector<CString> AskedTexts(const CMessageBoxScript& script)
{
    std::vector<CString> texts;
    for (const auto& a : script.GetAsked())
        texts.push_back(a.text);
    return texts;
}
