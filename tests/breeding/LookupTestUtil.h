// Shared by the lookup database tests: a fresh data folder per test with no program-wide
// instances open, a chooser that answers from a script, and file bytes.
#pragma once

#include "platform/base/File.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/StringUtil.h"

#include "breeding/BreedDoc.h"
#include "breeding/LookupChooser.h"
#include "breeding/TitleDoc.h"

#include "tests/registers/RegTestDoc.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// Answers set and option questions from queues: a set position (-1 cancels) and a list of
// option positions (an empty list cancels); with the queue empty, the first set and every
// option. Counts the questions.
class CScriptedChooser : public CLookupChooser {
public:
    CScriptedChooser() { m_pPrevious = SetLookupChooser(this); }
    ~CScriptedChooser() override { SetLookupChooser(m_pPrevious); }

    int ChooseOne(const CString&, const CStringArray& names) override
    {
        ++m_nOneAsked;
        if (m_sets.empty())
            return names.GetSize() > 0 ? 0 : -1;
        const int n = m_sets.front();
        m_sets.pop_front();
        return n;
    }
    BOOL ChooseSeveral(const CString& caption, const CString&, const CStringArray& items,
                       CDWordArray& selected) override
    {
        ++m_nSeveralAsked;
        m_strCaption = caption;
        m_items.Copy(items);
        selected.RemoveAll();
        if (m_options.empty()) {
            for (INT_PTR i = 0; i < items.GetSize(); ++i)
                selected.Add(DWORD(i));
            return TRUE;
        }
        for (int i : m_options.front())
            selected.Add(DWORD(i));
        m_options.pop_front();
        return selected.GetSize() > 0;
    }

    std::deque<int> m_sets;
    std::deque<std::vector<int>> m_options;
    int m_nOneAsked = 0;
    int m_nSeveralAsked = 0;
    CString m_strCaption;
    CStringArray m_items;

private:
    CLookupChooser* m_pPrevious = nullptr;
};

// Each test starts in an empty data folder of its own with no lookup database open.
class LookupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_folder = std::string(std::getenv("TMPDIR")) + "/data_" + name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        SetDataFolderOverride(m_folder.c_str());
        DeleteBreedDatabase();
        DeleteTitleDatabase();
    }
    void TearDown() override
    {
        DeleteBreedDatabase();
        DeleteTitleDatabase();
        SetDataFolderOverride("");
    }

    CString DataPath(const char* name) const { return CString((m_folder + "/" + name).c_str()); }

    std::string m_folder;
};

// The texts of the boxes a script answered.
inline std::vector<std::string> AskedTexts(const CMessageBoxScript& script)
{
    std::vector<std::string> texts;
    for (const auto& a : script.GetAsked())
        texts.emplace_back(a.text.GetString());
    return texts;
}
