// A register of the tests' record kind with named records and an index by name, and what the
// record lists tell their parents and owners.
#pragma once

#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/UserFeedback.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/PopupWnd.h"
#include "ui/lists/ListWnd.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

class CNamedRecordsDoc : public CRegDoc {
public:
    CNamedRecordsDoc()
    {
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestKindConfig());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
    CReg& Reg() const { return *GetReg(0); }

    // Adds records with these names and counts 0, 1, 2 ...; their entry numbers.
    std::vector<int> AddNames(std::initializer_list<const char*> names)
    {
        std::vector<int> entries;
        int count = 0;
        for (const char* name : names) {
            CEnt* e = Reg().NewEnt();
            e->SetTextOrNull(TK_NAME, name);
            e->SetIntFieldVal(TK_COUNT, count++);
            entries.push_back(e->GetEntryNo());
            Reg().AddNewEnt(e);
        }
        return entries;
    }
    // An index of every record sorted by name, showing the columns given (0-ended ids).
    CRegIndex& AddNameIndex(LPCTSTR name, std::initializer_list<int> columns)
    {
        auto* pIndex = new CRegIndex(&Reg());
        pIndex->m_strName = name;
        pIndex->m_strTitle = name;
        pIndex->m_matchData.m_nMode = 1;
        pIndex->m_compareData.AddKey(Reg().NewFieldCompareData(TK_NAME, 0));
        for (int field : columns)
            pIndex->m_columns.Add(CRegIndexColItem(static_cast<EField>(field)));
        Reg().AddIndex(pIndex, 1);
        pIndex->Rebuild();
        return *pIndex;
    }
};

// Counts the beeps of refused actions while it lives.
class CBeepCounter {
public:
    CBeepCounter()
    {
        m_old = SetUserFeedbackHooks({nullptr, nullptr, [this] { ++beeps; }});
    }
    ~CBeepCounter() { SetUserFeedbackHooks(m_old); }
    int beeps = 0;

private:
    CUserFeedbackHooks m_old;
};

// A top-level window that owns popups and hears their answers.
class CPopupOwner : public CWnd {
public:
    int accepted = 0;
    int cancelled = 0;
    LPARAM lastEntry = -1;
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                        nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_POPUP_ACCEPTED) {
            ++accepted;
            lastEntry = lParam;
            return 0;
        }
        if (message == WM_POPUP_CANCELLED) {
            ++cancelled;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A parent that counts the selection changes its list tells it of.
class CSelChangeCounter : public CWnd {
public:
    int changes = 0;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        if (reinterpret_cast<const NMHDR*>(lParam)->code == LWN_SELCHANGE)
            ++changes;
        *pResult = 0;
        return TRUE;
    }
};
