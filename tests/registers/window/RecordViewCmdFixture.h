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

// Records a database's changes and view updates.
class CRecordViewCmdDoc : public CNamedRecordsDoc {
public:
    CRecordViewCmdDoc()
    {
        SetSettings(new CRegDocSettings);
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestKindConfig());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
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

class RecordViewCmdTest : public ::testing::Test {
protected:
    // Makes the views once the test has added its records and indexes.
    void MakeViews()
    {
        InitToolkitGlobals();
        InstallRecordViews();
        m_frame = new CFrameWnd;  // deletes itself
        ASSERT_TRUE(m_frame->Create(nullptr, "Database", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_frame->ShowWindow(SW_SHOW);
        m_manager = new CRegDocViewManager;  // deletes itself with its window
        ASSERT_TRUE(m_manager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_frame, 0xE900));
        ASSERT_TRUE(m_manager->CreateRegViews(&m_doc));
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
