// The search results sheet: its three pages edit copies, which OK takes back and Cancel drops;
// without the criteria editors it says so.
#include "platform/base/MessageBox.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/ResourceData.h"

#include "fields/TextFieldVal.h"
#include "registers/window/RegIndexDataSheet.h"

#include "ui/MyDialog.h"

#include "tests/registers/window/RecordListFixture.h"

#include <gtest/gtest.h>

namespace {

// A page that changes what it edits when it saves.
class CStandInPage : public CMyPropertyPage {
public:
    CStandInPage(CDialogTemplateData& t, const CString& title, std::function<void()> onSave)
        : CMyPropertyPage(t.Get(), title), m_onSave(std::move(onSave))
    {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyPropertyPage::DoDataExchange(pDX);
        if (pDX->m_bSaveAndValidate)
            m_onSave();
    }
    std::function<void()> m_onSave;
};

class ResultsSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kind offers the name and the count as columns.
        m_savedColumns.Copy(GetTestKindConfig().m_columns);
        GetTestKindConfig().m_columns.SetFields(TK_NAME, TK_COUNT, 0);
        m_template = CDialogTemplateData("", DS_CONTROL | WS_CHILD | WS_CAPTION, 0, 0, 200, 100);
        RegIndexDataPageMakers().match = [this](CReg&, CEntMatchData& match, const CString& title) {
            titles.push_back(title);
            return new CStandInPage(m_template, title, [&match] { match.m_nMode = 1; });
        };
        RegIndexDataPageMakers().sort = [this](CReg& reg, CEntCompareData& order, const CString& title) {
            titles.push_back(title);
            return new CStandInPage(m_template, title,
                                    [&order, &reg] { order.AddKey(reg.NewFieldCompareData(TK_COUNT, 0)); });
        };
    }
    void TearDown() override
    {
        RegIndexDataPageMakers() = CRegIndexDataPageMakers();
        GetTestKindConfig().m_columns.Copy(m_savedColumns);
    }
    // Shows every page, then presses the button.
    INT_PTR Run(CRegIndexDataPropertySheet& sheet, int button)
    {
        const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
            auto& s = dynamic_cast<CPropertySheet&>(w);
            for (int i = s.GetPageCount() - 1; i >= 0; --i)
                s.SetActivePage(i);
            s.PressButton(button);
        });
        const INT_PTR result = sheet.DoModal();
        SetMyDialogInitHook(before);
        return result;
    }

    CNamedRecordsDoc m_doc;
    CDialogTemplateData m_template;
    std::vector<CString> titles;
    CFieldArray m_savedColumns;
};

}  // namespace

TEST_F(ResultsSheetTest, OkTakesThePagesCopiesBackAndCancelKeepsTheSheetsOwn)
{
    {
        CRegIndexDataPropertySheet sheet(&m_doc.Reg(), "Find");
        sheet.m_columns.AppendFields(TK_NAME, 0);
        EXPECT_EQ(Run(sheet, PSBTN_CANCEL), IDCANCEL);
        EXPECT_EQ(sheet.m_match.m_nMode, 0);
        EXPECT_EQ(sheet.m_order.GetKeyCount(), 0);
    }
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], CString("Find - Match Conditions"));
    EXPECT_EQ(titles[1], CString("Find - Results Sort Order"));

    CRegIndexDataPropertySheet sheet(&m_doc.Reg(), "Find");
    sheet.m_columns.AppendFields(TK_NAME, 0);
    EXPECT_EQ(Run(sheet, PSBTN_OK), IDOK);
    EXPECT_EQ(sheet.m_match.m_nMode, 1);
    EXPECT_EQ(sheet.m_order.GetKeyCount(), 1);
    ASSERT_EQ(sheet.m_columns.GetSize(), 1);
    EXPECT_EQ(sheet.m_columns[0].m_field, TK_NAME);
    EXPECT_EQ(sheet.GetPage(2)->m_strCaption, CString("Find - Results Columns"));
}

// The program installs the criteria editors at start (its start checks them); without them the
// sheet does not open and tells of no missing part.
TEST_F(ResultsSheetTest, WithoutTheCriteriaEditorsTheSheetDoesNotOpen)
{
    RegIndexDataPageMakers() = CRegIndexDataPageMakers();
    CMessageBoxScript boxes;
    CRegIndexDataPropertySheet sheet(&m_doc.Reg(), "Find");
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(boxes.GetAsked().empty());
}
