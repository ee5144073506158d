// A main window's register pane with the record views of a two-register database (the tests'
// record kind, with per-database settings), for driving the view's menu commands.
#pragma once

#include "platform/window/Frame.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocSettings.h"
#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "tests/registers/window/RecordListFixture.h"

#include <gtest/gtest.h>

// A database of two registers: the list's records and a second register of the given kind,
// with per-database settings.
class CTwoRegistersDoc : public CNamedRecordsDoc {
public:
    explicit CTwoRegistersDoc(CEntConfig& second = GetTestKindConfig())
    {
        SetSettings(new CRegDocSettings);
        auto* pReg = new CReg;
        pReg->Init(this, &second);
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
};

// Records a database's changes and view updates.
class CRecordViewCmdDoc : public CTwoRegistersDoc {
public:
    // As the program's document does: every record view updates.
    void UpdateAllViews(LPARAM lHint) override
    {
        hints.push_back(int(lHint));
        for (int n = 0; n < GetRegCount(); ++n)
            if (auto* pView = dynamic_cast<CView*>(FindRegView(n)))
                pView->OnUpdate(nullptr, lHint, nullptr);
    }
    std::vector<int> hints;
};

// A shown frame whose register pane holds the database's record views; the frame and the
// pane delete themselves with their windows.
inline void MakeRegisterPane(CRegDoc& doc, CFrameWnd*& pFrame, CRegDocViewManager*& pManager)
{
    InitToolkitGlobals();
    InstallRecordViews();
    pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Database", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    pFrame->ShowWindow(SW_SHOW);
    pManager = new CRegDocViewManager;
    ASSERT_TRUE(pManager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pFrame, 0xE900));
    ASSERT_TRUE(pManager->CreateRegViews(&doc));
}

class RecordViewCmdTest : public ::testing::Test {
protected:
    // Makes the views once the test has added its records and indexes.
    void MakeViews()
    {
        MakeRegisterPane(m_doc, m_frame, m_manager);
        if (HasFatalFailure())
            return;
        ClearModified();
    }
    void ClearModified()
    {
        m_doc.SetModifiedFlag(FALSE);
        for (int n = 0; n < m_doc.GetRegCount(); ++n)
            m_doc.GetReg(n)->SetModified(FALSE);
    }
    // An index by name that keeps its tag-matched records as the database's own indexes do.
    CRegIndex& AddIndex(LPCTSTR name)
    {
        CRegIndex& index = m_doc.AddNameIndex(name, {TK_NAME});
        index.m_bTagCachesEnabled = TRUE;
        return index;
    }
    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& View(int n = 0) { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(n)); }
    CRegDocSettings& Settings() { return *m_doc.GetSettings(); }

    // The command as the menu sends it; TRUE when the view took it.
    void Send(UINT nID, int n = 0) { View(n).SendMessage(WM_COMMAND, nID); }
    // The command's menu state as the view gives it.
    CCmdUIState State(UINT nID, int n = 0)
    {
        CCmdUIState ui;
        ui.m_nID = nID;
        EXPECT_TRUE(View(n).OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        return ui;
    }
    BOOL Enabled(UINT nID, int n = 0) { return State(nID, n).m_bEnabled; }
    // The records the list shows, in order.
    std::vector<int> Rows(int n = 0)
    {
        std::vector<int> rows;
        for (int r = 0; r < View(n).GetList().GetRowCount(); ++r)
            rows.push_back(View(n).GetList().GetRowEnt(r));
        return rows;
    }

    CRecordViewCmdDoc m_doc;
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};
