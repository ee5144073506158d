// A database shown in the register pane's record views, with the search results' index, for
// driving the record view's commands as the menus send them.
#pragma once

#include "database/RegDocSettings.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"

#include "tests/registers/window/RecordViewCmdFixture.h"

#include <gtest/gtest.h>

class CRegViewCmdDoc : public CNamedRecordsDoc {
public:
    CRegViewCmdDoc() { SetSettings(new CRegDocSettings); }
};

class RegViewCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        CRegIndex& main = m_doc.AddNameIndex("", {TK_NAME});
        main.m_strTitle = "Main";
        m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
        CRegIndex& subset = m_doc.AddNameIndex("subset", {TK_NAME});
        subset.m_matchData.m_nMode = 0;  // lists nothing until a search runs
        subset.Rebuild();
        MakeRegisterPane(m_doc, m_frame, m_manager);
    }
    void TearDown() override
    {
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    CRegView& View() { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(0)); }
    CReg& Reg() { return m_doc.Reg(); }
    // The command as its menu entry sends it: run only when enabled.
    BOOL Send(UINT nID) { return View().OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    BOOL IsEnabled(UINT nID)
    {
        std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(View(), nID);
        return pCmd && pCmd->IsEnabled();
    }
    void Select(int nEntry) { ASSERT_TRUE(View().GetList().SelectEnt(nEntry)); }
    CString Name(int nEntry) { return Reg().GetEnt(nEntry)->GetTextOrDefault(TK_NAME, ""); }

    CRegViewCmdDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna, Bert; by name: Anna, Bert, Smith, Tom
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};
